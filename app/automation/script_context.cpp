#include "app/automation/script_context.h"

#include "app/automation/script_error.h"
#include "engine/runtime/engine.h"

namespace redline::app {

void ScriptContext::RunFrames(std::int64_t count) {
  for (std::int64_t i = 0; i < count; ++i) {
    if (engine_.quitRequested()) return;  // the game quit: no frame runs after that
    engine_.Frame(kScriptFrameSeconds);
    if (abandonReason)
      if (std::optional<std::string> reason = abandonReason()) throw RunAbandoned(std::move(*reason));
  }
}

toolkit::local::LocalServices& ScriptContext::services() {
  if (!services_) throw ScriptError("this run has no local ad network or analytics services");
  return *services_;
}

void ScriptContext::Print(std::string_view line) {
  out_ << line << '\n';
  out_.flush();  // keep output in step with stderr messages and with a killed process
}

}  // namespace redline::app
