#include "app/script_context.h"

#include "engine/runtime/engine.h"

namespace redline::app {

void ScriptContext::RunFrames(std::int64_t count) {
  for (std::int64_t i = 0; i < count; ++i) engine_.Frame(kScriptFrameSeconds);
}

void ScriptContext::Print(std::string_view line) {
  out_ << line << '\n';
  out_.flush();  // keep output in step with stderr messages and with a killed process
}

}  // namespace redline::app
