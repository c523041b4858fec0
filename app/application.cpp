#include "app/application.h"

#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <system_error>
#include <utility>

#include "app/adverts/ad_overlay.h"
#include "app/automation/script.h"
#include "app/automation/script_error.h"
#include "app/automation/script_runner.h"
#include "app/automation/standard_commands.h"
#include "app/cheats/cheat_panel_hook.h"
#include "app/data_directory.h"
#include "app/data_directory_lock.h"
#include "app/demo_run.h"
#include "app/exit_status.h"
#include "app/game_window.h"
#include "app/headless_loop.h"
#include "app/prompts/prompt_dialogs.h"
#include "app/save_notice.h"
#include "app/window_loop.h"
#include "engine/core/log.h"
#include "engine/runtime/engine.h"
#include "engine/store/preference_store.h"
#include "engine/ui/event_system.h"
#include "game/fx/fx_burst.h"
#include "game/scenes/bike_design_loader.h"
#include "game/scenes/loader_scene.h"
#include "game/world/game_settings_loader.h"
#include "render/gl/render_error.h"
#include "toolkit/services/local/local_services.h"
#include "toolkit/services/toolkit_clock.h"

namespace redline::app {
namespace {

// A phase that cannot go on: the message (without "redline: ") and the exit status.
struct StartFailure {
  int status;
  std::string message;
};

[[noreturn]] void Refuse(std::string message, int status = kExitStartupError) {
  throw StartFailure{status, std::move(message)};
}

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

// Everything one run is made of, filled in phase by phase. The engine (whose
// scene may still save progress as it goes) is gone before the services, the
// store and the log it uses; the window lets go of the engine first.
struct Session {
  // A demo given no data directory plays on a temporary one, removed last.
  std::optional<DemoDataDirectory> demoDir;
  std::optional<Script> script;
  std::filesystem::path dataDir;
  std::unique_ptr<DataDirectoryLock> lock;
  std::unique_ptr<PreferenceStore> store;
  GameSettings settings;
  std::optional<toolkit::local::LocalServices> outside;
  std::unique_ptr<GameWindow> window;
  std::ofstream frameTimes;
  std::optional<Engine> engine;
  std::optional<ToolkitClockFromEngine> toolkitClock;
  // Only a player's own session in the window runs on the real calendar and
  // closes adverts by hand; everything measured or scripted repeats exactly.
  bool realTime = false;
  // --cheats: every game scene has the debug overlay.
  bool cheats = false;

  // No script and no window: the demo player plays.
  bool PlaysDemo() const { return !script && !window; }

  ~Session() {
    if (window) window->Detach();
    if (cheats) app::cheats::RemoveCheatPanel();
    toolkitClock.reset();
    engine.reset();
    window.reset();
    outside.reset();
    if (store) PreferenceStore::Install(nullptr);
    log::SetFile({});
  }

  // Why progress is not being saved, if it is not.
  std::optional<std::string> SaveFailure() const {
    if (store && store->writeFailure()) return std::string(store->writeFailure()->what());
    return std::nullopt;
  }
};

std::uint64_t ClockSeed() {
  return std::uint64_t(std::chrono::system_clock::now().time_since_epoch().count());
}

// Before anything else, so a bad script changes no file.
void ParseScriptFile(Session& session, const Options& options) {
  if (!options.script) return;
  try {
    session.script = LoadScript(*options.script, StandardCommands());
  } catch (const ScriptError& error) {
    Refuse(error.what(), kExitScriptError);
  }
}

void OpenDataDirectory(Session& session, const Options& options) {
  if (options.dataDir) {
    session.dataDir = *options.dataDir;
  } else if (session.PlaysDemo()) {
    try {
      session.dataDir = session.demoDir.emplace().path();
    } catch (const std::filesystem::filesystem_error& error) {
      Refuse(error.what());
    }
  } else if (auto fallback = DefaultDataDirectory(ProcessEnvironment)) {
    session.dataDir = *fallback;
  } else {
    Refuse("no data directory: pass --data-dir, or set XDG_DATA_HOME or HOME");
  }
  const std::string name = session.dataDir.string();
  if (const std::string failure = CreatePrivateDirectory(session.dataDir); !failure.empty())
    Refuse("cannot create the data directory " + name + ": " + failure);
  if (access(session.dataDir.c_str(), W_OK | X_OK) != 0)
    Refuse("the data directory " + name + " is not writable: " + std::strerror(errno));
  // Held until the process ends: a second game on this directory refuses to start.
  try {
    session.lock = DataDirectoryLock::Acquire(session.dataDir);
  } catch (const DataDirectoryLockError& error) {
    Refuse(error.what());
  }
}

void OpenStore(Session& session) {
  try {
    session.store = PreferenceStore::Open(session.dataDir / "save.db");
  } catch (const StoreError& error) {
    Refuse(std::string("cannot use the save file: ") + error.what());
  }
  // A save that fails mid-session is reported, not thrown every frame.
  session.store->SetWriteFailurePolicy(WriteFailurePolicy::Record);
  PreferenceStore::Install(session.store.get());
  log::SetFile(session.dataDir / "redline.log");
  // A player may walk away or the system may end the game from here on.
  if (session.window) session.window->onFocusLost = [&store = *session.store] { store.Flush(); };
}

// The designer's data from the assets; a broken asset stops the start.
void LoadGameData(Session& session) {
  try {
    session.settings = LoadGameSettingsAsset();
    ShippedBikeDesigns();  // the whole bike catalogue, read and checked before anything is built
  } catch (const SettingsError& error) {
    Refuse(error.what());
  }
}

// The outside services' stand-ins keep their event log in the save file, so
// they come after the store.
void StartServices(Session& session) {
  session.outside.emplace(
      toolkit::local::LocalServicesConfig{session.dataDir, {}, toolkit::DependencyStatus::Available});
  session.outside->Install();
}

void PrintNotices(const Options& options, bool windowed, std::ostream& errors) {
  if (!windowed && options.screenshot)
    errors << "redline: no screenshot can be taken without a window; " << options.screenshot->string()
           << " is not written\n";
  if (!windowed && options.frameTimes)
    errors << "redline: frame times are measured only with a window; " << options.frameTimes->string()
           << " is not written\n";
}

void OpenFrameTimes(Session& session, const Options& options) {
  if (!session.window || !options.frameTimes) return;
  errno = 0;
  session.frameTimes.open(*options.frameTimes);
  if (!session.frameTimes) {
    Refuse("cannot write the frame times to " + options.frameTimes->string() +
           (errno ? std::string(": ") + std::strerror(errno) : std::string()));
  }
  session.window->onFrameTime = [&frameTimes = session.frameTimes](double ms) { frameTimes << ms << '\n'; };
}

// The game window unless the run is headless; without a display the game
// says why and runs headless. Before the data directory is chosen, so a run
// that turns out to play the demo knows it in time to keep off the save; the
// window shows only once the engine is attached.
void OpenWindow(Session& session, const Options& options, std::ostream& errors) {
  const bool scripted = session.script.has_value();
  if (!options.headless) {
    std::string why;
    // Measured and scripted runs take their frames as fast as they come.
    const bool measured = scripted || options.frames;
    GameWindowOptions windowOptions{
        .vsync = !measured, .acceptInput = !scripted, .sound = !measured || options.sound, .overlay = options.cheats};
    if (options.windowSize) {
      windowOptions.width = options.windowSize->width;
      windowOptions.height = options.windowSize->height;
    }
    session.window = GameWindow::Open(windowOptions, &why);
    if (!session.window) errors << "redline: no game window (" << why << "); running headless instead\n";
  }
  PrintNotices(options, session.window != nullptr, errors);
  OpenFrameTimes(session, options);
  session.realTime = session.window && !scripted && !options.frames;
}

void BuildEngine(Session& session, const Options& options) {
  Engine& engine = session.engine.emplace(
      EngineConfig{session.window == nullptr, ResolveSeed(options, ClockSeed()), kCoinBurstReservation});
  if (!session.realTime) session.toolkitClock.emplace(engine);
  toolkit::local::LocalServices& outside = *session.outside;
  engine.serviceUpdates.push_back([&outside] { outside.Update(); });
  EventSystem::Install(engine);  // pointer presses reach the UI's buttons
  // Every scene gets the prompt dialogs, the advert overlay and banner above
  // them and the notice that progress is not being saved on top. A player in
  // the window closes adverts with the close button and answers the prompts;
  // scripted and headless runs keep adverts closing by themselves and answer
  // prompts with the preset answer, so their outcome is the same.
  if (session.realTime) {
    outside.AdNetwork().SetAdvertsCloseByThemselves(false);
    outside.PlatformPrompts().SetAnswersAtOnce(false);
  }
  const PreferenceStore& store = *session.store;
  engine.sceneLoaded.push_back(
      [&outside](Scene& scene) { BuildPromptDialogs(scene, outside.PlatformPrompts()); });
  engine.sceneLoaded.push_back([&outside](Scene& scene) { BuildAdOverlay(scene, outside.AdNetwork()); });
  engine.sceneLoaded.push_back([&store](Scene& scene) { BuildSaveNotice(scene, store); });
  // The debug overlay over all of them, in game scenes only.
  session.cheats = options.cheats;
  if (session.cheats) cheats::AddCheatPanelToGameScenes(engine, &outside.AdNetwork());
  if (session.window) session.window->Attach(engine);
  engine.LoadScene(kLoaderSceneName,
                   [&settings = session.settings](Scene& scene) { BuildLoaderScene(scene, settings); });
}

int RunScriptSession(Session& session, std::ostream& out, std::ostream& errors) {
  ScriptContext context(*session.engine, out, &*session.outside);
  if (GameWindow* window = session.window.get())
    context.screenshot = [window](const std::filesystem::path& file) {
      try {
        window->SaveScreenshot(file);
      } catch (const render::RenderError& error) {
        throw ScriptError(error.what());
      }
    };
  // A script checks progress; once it is not being saved the check is void.
  context.abandonReason = [&session] { return session.SaveFailure(); };
  return RunScript(*session.script, context, errors);
}

// The script, the player's window, or the demo without a window, as fast
// as frames come, until its end, --frames or a stop.
int Run(Session& session, const Options& options, std::ostream& out, std::ostream& errors) {
  if (session.script) return RunScriptSession(session, out, errors);
  StopOnSignals signals;
  if (session.window) {
    // The player plays on with the notice on screen.
    RunWindowLoop(*session.engine, *session.window, options.frames,
                  {[&signals] { return signals.Requested(); }});
    return kExitOk;
  }
  RunDemo(*session.engine, options.frames, [&] { return signals.Requested() || session.SaveFailure().has_value(); },
          out);
  return kExitOk;
}

// What is left to write at the end: the journal, the frame times, the
// screenshot; and whether progress was saved.
int Finish(Session& session, const Options& options, int status, std::ostream& errors) {
  auto fail = [&status, &errors](const std::string& message) {
    errors << "redline: " << message << '\n';
    if (status == kExitOk) status = kExitStartupError;
  };
  session.store->Flush();
  if (session.frameTimes.is_open() && !session.frameTimes.flush())
    fail("the frame times could not all be written to " + options.frameTimes->string());
  if (session.window && options.screenshot) {
    try {
      session.window->SaveScreenshot(*options.screenshot);
    } catch (const render::RenderError& error) {
      fail(error.what());
    }
  }
  if (auto failure = session.SaveFailure(); failure && status == kExitOk)
    fail("progress was not saved: " + *failure);
  return status;
}

}  // namespace

int RunApplication(const Options& options, std::ostream& out, std::ostream& errors) {
  try {
    Session session;
    ParseScriptFile(session, options);
    OpenWindow(session, options, errors);
    OpenDataDirectory(session, options);
    OpenStore(session);
    LoadGameData(session);
    StartServices(session);
    BuildEngine(session, options);
    const int status = Run(session, options, out, errors);
    return Finish(session, options, status, errors);
  } catch (const StartFailure& failure) {
    errors << "redline: " << failure.message << '\n';
    return failure.status;
  }
}

}  // namespace redline::app
