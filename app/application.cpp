#include "app/application.h"

#include <cerrno>
#include <chrono>
#include <cstring>
#include <fstream>
#include <memory>
#include <system_error>

#include "app/adverts/ad_overlay.h"
#include "app/data_directory.h"
#include "app/exit_status.h"
#include "app/game_window.h"
#include "app/headless_loop.h"
#include "app/script.h"
#include "app/script_error.h"
#include "app/script_runner.h"
#include "app/standard_commands.h"
#include "app/window_loop.h"
#include "engine/core/log.h"
#include "engine/runtime/engine.h"
#include "engine/store/preference_store.h"
#include "engine/ui/event_system.h"
#include "game/fx/fx_burst.h"
#include "game/scenes/loader_scene.h"
#include "game/world/game_settings_loader.h"
#include "render/gl/render_error.h"
#include "toolkit/services/local/local_services.h"
#include "toolkit/services/toolkit_clock.h"

namespace redline::app {
namespace {

// Uninstalls the store and closes the log file on every way out, after the
// engine (whose scene may still write progress as it goes) is gone.
struct ProcessServices {
  std::unique_ptr<PreferenceStore> store;
  ~ProcessServices() {
    if (store) PreferenceStore::Install(nullptr);
    log::SetFile({});
  }
};

// Headless runs date the toolkit's clock from a fixed moment plus game time,
// so ad pacing and the stand-in services' timings repeat exactly.
constexpr std::chrono::sys_days kHeadlessEpoch{std::chrono::year{2026} / 1 / 1};

struct ToolkitClockFromEngine {
  explicit ToolkitClockFromEngine(const Engine& engine) {
    toolkit::ToolkitClock::SetSource([&engine] {
      return toolkit::ToolkitClock::TimePoint(kHeadlessEpoch) +
             std::chrono::duration_cast<toolkit::ToolkitClock::TimePoint::duration>(
                 std::chrono::duration<double>(engine.unscaledClock()));
    });
  }
  ~ToolkitClockFromEngine() { toolkit::ToolkitClock::SetSource({}); }
};

std::uint64_t ClockSeed() {
  return std::uint64_t(std::chrono::system_clock::now().time_since_epoch().count());
}

void PrintNotices(const Options& options, bool windowed, std::ostream& errors) {
  if (!windowed && options.screenshot)
    errors << "redline: no screenshot can be taken without a window; " << options.screenshot->string()
           << " is not written\n";
  if (!windowed && options.frameTimes)
    errors << "redline: frame times are measured only with a window; " << options.frameTimes->string()
           << " is not written\n";
  if (options.cheats) errors << "redline: the cheat panel is not built yet; --cheats is ignored\n";
}

// The game window unless the run is headless; without a display the game
// says why and runs headless.
std::unique_ptr<GameWindow> OpenWindow(const Options& options, bool scripted, std::ostream& errors) {
  if (options.headless) return nullptr;
  std::string why;
  // Measured and scripted runs take their frames as fast as they come.
  const bool measured = scripted || options.frames;
  auto window = GameWindow::Open({.vsync = !measured, .acceptInput = !scripted, .sound = !measured}, &why);
  if (!window) errors << "redline: no game window (" << why << "); running headless instead\n";
  return window;
}

}  // namespace

int RunApplication(const Options& options, std::ostream& out, std::ostream& errors) {
  // Parse the script before touching anything, so a bad script changes no file.
  std::optional<Script> script;
  if (options.script) {
    try {
      script = LoadScript(*options.script, StandardCommands());
    } catch (const ScriptError& error) {
      errors << "redline: " << error.what() << '\n';
      return kExitScriptError;
    }
  }
  std::filesystem::path dataDir;
  if (options.dataDir) {
    dataDir = *options.dataDir;
  } else if (auto fallback = DefaultDataDirectory(ProcessEnvironment)) {
    dataDir = *fallback;
  } else {
    errors << "redline: no data directory: pass --data-dir, or set XDG_DATA_HOME or HOME\n";
    return kExitStartupError;
  }
  std::error_code failure;
  std::filesystem::create_directories(dataDir, failure);
  if (failure) {
    errors << "redline: cannot create the data directory " << dataDir.string() << ": " << failure.message()
           << '\n';
    return kExitStartupError;
  }

  ProcessServices services;
  try {
    services.store = PreferenceStore::Open(dataDir / "save.db");
  } catch (const StoreError& error) {
    errors << "redline: cannot use the save file: " << error.what() << '\n';
    return kExitStartupError;
  }
  PreferenceStore::Install(services.store.get());
  log::SetFile(dataDir / "redline.log");

  GameSettings settings;
  try {
    settings = LoadGameSettingsAsset();
  } catch (const SettingsError& error) {
    errors << "redline: " << error.what() << '\n';
    return kExitStartupError;
  }

  // The outside services' stand-ins keep their event log in the save file,
  // so they come after the store and go before it.
  toolkit::local::LocalServices outside({dataDir, {}, toolkit::DependencyStatus::Available});
  outside.Install();

  std::unique_ptr<GameWindow> window = OpenWindow(options, script.has_value(), errors);
  PrintNotices(options, window != nullptr, errors);
  std::ofstream frameTimes;
  if (window && options.frameTimes) {
    errno = 0;
    frameTimes.open(*options.frameTimes);
    if (!frameTimes) {
      errors << "redline: cannot write the frame times to " << options.frameTimes->string()
             << (errno ? std::string(": ") + std::strerror(errno) : std::string()) << '\n';
      return kExitStartupError;
    }
    window->onFrameTime = [&frameTimes](double ms) { frameTimes << ms << '\n'; };
  }

  Engine engine(EngineConfig{window == nullptr, ResolveSeed(options, ClockSeed()), kCoinBurstReservation});
  // Only a player's own session in the window runs on the real calendar;
  // everything measured or scripted repeats exactly.
  const bool realTime = window && !script && !options.frames;
  std::optional<ToolkitClockFromEngine> toolkitClock;
  if (!realTime) toolkitClock.emplace(engine);
  engine.serviceUpdates.push_back([&outside] { outside.Update(); });
  EventSystem::Install(engine);  // pointer presses reach the UI's buttons
  // Every scene gets the advert overlay and the banner on top. A player in
  // the window closes adverts with the close button; scripted and headless
  // runs keep them closing by themselves so their outcome is the same.
  if (realTime) outside.AdNetwork().SetAdvertsCloseByThemselves(false);
  engine.sceneLoaded.push_back([&outside](Scene& scene) { BuildAdOverlay(scene, outside.AdNetwork()); });
  if (window) window->Attach(engine);
  // The engine goes before the window: the window lets go of it first.
  struct DetachWindow {
    GameWindow* window;
    ~DetachWindow() {
      if (window) window->Detach();
    }
  } detachWindow{window.get()};
  engine.LoadScene(kLoaderSceneName, [&settings](Scene& scene) { BuildLoaderScene(scene, settings); });

  int status = kExitOk;
  if (script) {
    ScriptContext context(engine, out, &outside);
    if (window)
      context.screenshot = [&window](const std::filesystem::path& file) {
        try {
          window->SaveScreenshot(file);
        } catch (const render::RenderError& error) {
          throw ScriptError(error.what());
        }
      };
    status = RunScript(*script, context, errors);
  } else if (window) {
    StopOnSignals signals;
    WindowLoopHooks hooks{[&signals] { return signals.Requested(); }};
    RunWindowLoop(engine, *window, options.frames, hooks);
  } else {
    StopOnSignals signals;
    RealTimePacer pacer;
    HeadlessLoopHooks hooks{[&signals] { return signals.Requested(); }, {}};
    // With a frame count the run is a measurement or a smoke test: no pacing.
    if (!options.frames) hooks.pace = [&pacer] { pacer.WaitForNextFrame(); };
    RunHeadlessLoop(engine, options.frames, hooks);
  }

  if (frameTimes.is_open() && !frameTimes.flush()) {
    errors << "redline: the frame times could not all be written to " << options.frameTimes->string() << '\n';
    if (status == kExitOk) status = kExitStartupError;
  }
  if (window && options.screenshot) {
    try {
      window->SaveScreenshot(*options.screenshot);
    } catch (const render::RenderError& error) {
      errors << "redline: " << error.what() << '\n';
      if (status == kExitOk) status = kExitStartupError;
    }
  }
  return status;
}

}  // namespace redline::app
