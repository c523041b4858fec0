#pragma once
// What a script command can reach while it runs: the engine (time, input,
// scene) and the output stream that `print` lines go to.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>

namespace redline {
class Engine;
}
namespace redline::toolkit::local {
class LocalServices;
}

namespace redline::app {

// Headless frames are always this long, so a script's timing is exact.
inline constexpr float kScriptFrameSeconds = 1.0f / 60.0f;

class ScriptContext {
 public:
  ScriptContext(Engine& engine, std::ostream& out, toolkit::local::LocalServices* services = nullptr)
      : engine_(engine), out_(out), services_(services) {}

  Engine& engine() { return engine_; }
  // The outside services' stand-ins of this run; throws ScriptError when the
  // run has none.
  toolkit::local::LocalServices& services();
  std::ostream& out() { return out_; }

  // Runs `count` frames of kScriptFrameSeconds each, fewer once the game
  // has asked to quit. Throws RunAbandoned after the first frame at which
  // abandonReason gives a reason.
  void RunFrames(std::int64_t count);
  // One line of script output.
  void Print(std::string_view line);

  // Saves a picture of the current frame; empty when the run has no window.
  std::function<void(const std::filesystem::path&)> screenshot;
  // Asked after every frame: a reason why the run cannot usefully go on
  // (progress is no longer being saved); empty: no such check.
  std::function<std::optional<std::string>()> abandonReason;

 private:
  Engine& engine_;
  std::ostream& out_;
  toolkit::local::LocalServices* services_;
};

}  // namespace redline::app
