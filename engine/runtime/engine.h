#pragma once
// The frame loop and the services every scene object uses: time, input,
// random numbers, tweens, routines, the main-thread queue and the current
// scene. One frame, in this order:
//   1. main-thread work posted since the last frame
//   2. input sampled (pointer events queued since the last frame), then the
//      UI's pointer handling (uiInput: a button's click runs here)
//   3. Start of behaviours that have not started
//   4. fixed steps at 50 Hz from an accumulator: fixed tweens, FixedUpdate
//   5. Update of behaviours (the game controller runs the systems here)
//   6. routines and delayed calls that are due
//   7. normal tweens
//   8. LateUpdate of behaviours
//   9. deferred destroys
//  10. render (when a renderer is attached)
//  11. routines waiting for the end of the frame
//  12. a scene load requested during the frame
// A quit asked for during step 2 (a button's click) ends the frame there.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/input.h"
#include "engine/core/main_thread_queue.h"
#include "engine/core/random.h"
#include "engine/core/routines.h"
#include "engine/core/time.h"
#include "engine/runtime/burst_reservation.h"
#include "engine/scene/scene.h"
#include "engine/tween/tween_manager.h"

namespace redline {

struct EngineConfig {
  bool headless = true;
  std::uint64_t seed = 1;
  // Applied to every scene as it loads, the small-block room once its first
  // frame has been drawn (see burst_reservation.h).
  BurstReservation burst{};
};

// The UI's handling of the pointer, run in the frame's input step. The UI
// layer (engine/ui's EventSystem) installs one; without one no press
// reaches a UI control.
class UiInput {
 public:
  virtual ~UiInput() = default;
  virtual void ProcessPointer() = 0;
};

class Engine {
 public:
  explicit Engine(EngineConfig config = {});
  ~Engine();
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;

  // The running engine. Exactly one exists at a time.
  static Engine& Instance();
  static bool HasInstance();

  const EngineConfig& config() const { return config_; }
  Time& time() { return time_; }
  Input& input() { return input_; }
  // The one seeded generator of the process, seeded by this engine.
  Random& random() { return Random::Global(); }
  tween::TweenManager& tweens() { return tweens_; }
  RoutineRunner& routines() { return routines_; }
  MainThreadQueue& mainThread() { return MainThreadQueue::Global(); }
  // Game time in double precision (what routines and delayed calls count in).
  double clock() const { return clock_; }
  // Unscaled time since the engine started, in double precision.
  double unscaledClock() const { return unscaledClock_; }
  Scene& scene() { return *scene_; }
  bool HasScene() const { return scene_ != nullptr; }
  // A scene switch was asked for this frame: the current scene is about to go.
  bool SceneSwitchPending() const { return pendingScene_ != nullptr; }

  // Replaces the current scene with a new one built by `build`. Requested
  // during a frame, the switch happens at the end of that frame; outside a
  // frame, at once.
  void LoadScene(std::string name, std::function<void(Scene&)> build);

  // Runs one frame of `deltaTime` seconds (unscaled).
  void Frame(float deltaTime);

  // Hooks for the platform layer. serviceUpdates run first in a frame, after
  // the clocks advanced and before posted main-thread work is drained
  // (outside services' stand-ins move their timers there).
  std::vector<std::function<void()>> serviceUpdates;
  std::shared_ptr<UiInput> uiInput;
  std::function<void()> render;
  // Run on every new scene right after the game built it: the platform adds
  // its own objects (the advert overlay) to each scene this way.
  std::vector<std::function<void(Scene&)>> sceneLoaded;

  // Global audio pause (the sound button mutes through it).
  bool audioPaused = false;

  // Asks the application to quit: the frame loops run no further frame.
  // Asked during the input step (a button's click), the rest of that frame
  // is skipped too, so nothing the scene does after the click (the wallet
  // saving itself on the release) can write progress the click removed.
  void Quit() { quitRequested_ = true; }
  bool quitRequested() const { return quitRequested_; }

 private:
  void SwitchScene();

  EngineConfig config_;
  Time time_;
  Input input_;
  tween::TweenManager tweens_;
  RoutineRunner routines_;
  std::unique_ptr<Scene> scene_;
  std::string pendingSceneName_;
  std::function<void(Scene&)> pendingScene_;
  double clock_ = 0.0;  // game time in double, so long sessions do not drift
  double unscaledClock_ = 0.0;
  double fixedAccumulator_ = 0.0;
  bool inFrame_ = false;
  bool smallBlocksPending_ = false;  // the loaded scene's small-block room is still to take
  bool quitRequested_ = false;
};

// Shortcuts for game code.
inline Time& GameTime() {
  return Engine::Instance().time();
}
inline Input& GameInput() {
  return Engine::Instance().input();
}

// Routines and delayed calls owned by a component: they end with it.
RoutineId StartRoutine(Component& owner, Routine routine);
RoutineId Invoke(Component& owner, std::function<void()> action, float delay, float repeatRate = 0.0f);
void CancelInvoke(Component& owner);
void StopAllRoutines(Component& owner);

}  // namespace redline
