/*
 * Runs the game frame by frame around a single current engine, which the free functions at the end
 * look up to start or cancel a component's routines. Frame turns one unscaled delta into scaled
 * and fixed time, then takes it through input, the scene, routines and tweens. LoadScene stores a
 * builder that SwitchScene uses at once or, during a frame, after its last step, so running steps
 * keep their scene.
 */
#include "engine/runtime/engine.h"

#include <stdexcept>

#include "engine/core/small_blocks.h"
#include "engine/graphics/sound_cues.h"

namespace redline {
namespace {
Engine* current = nullptr;
}

Engine::Engine(EngineConfig config) : config_(config) {
  // Checked before seeding, so a refused second engine leaves the running one's random sequence
  // alone.
  if (current) throw std::logic_error("an Engine already exists; only one may run at a time");
  Random::Global().Seed(config.seed);
  current = this;
}

Engine::~Engine() {
  scene_.reset();  // OnDestroy steps may still use the engine
  if (current == this) current = nullptr;
}

Engine& Engine::Instance() {
  if (!current) throw std::logic_error("no Engine is running");
  return *current;
}

bool Engine::HasInstance() {
  return current != nullptr;
}

void Engine::LoadScene(std::string name, std::function<void(Scene&)> build) {
  pendingSceneName_ = std::move(name);
  pendingScene_ = std::move(build);
  // Inside a frame the request waits, and a later one in the same frame replaces it.
  if (!inFrame_) SwitchScene();
}

void Engine::SwitchScene() {
  auto build = std::move(pendingScene_);
  // A moved-from function has no guaranteed state; clearing it makes SceneSwitchPending false
  // while the new scene is built.
  pendingScene_ = nullptr;
  scene_.reset();
  // Comes after the old scene is gone, so tweens started by its OnDestroy steps end too.
  tweens_.KillAll();
  scene_ = std::make_unique<Scene>(pendingSceneName_);
  // The small-block room is taken after the scene's first frame is drawn
  // (see Frame): writing it takes milliseconds the first picture need not wait for.
  smallBlocksPending_ = true;
  tweens_.Reserve(config_.burst.tweens);
  scene_->ReserveDestroys(config_.burst.destroys);
  scene_->ReserveBehaviours(config_.burst.behaviours);
  if (build) build(*scene_);
  for (auto& added : sceneLoaded) added(*scene_);
}

void Engine::Frame(float deltaTime) {
  inFrame_ = true;
  time_.unscaledDeltaTime = deltaTime;
  time_.deltaTime = deltaTime * time_.timeScale;
  clock_ += time_.deltaTime;
  unscaledClock_ += deltaTime;
  time_.time = float(clock_);
  time_.unscaledTime = float(unscaledClock_);
  ++time_.frameCount;

  // Services advance their own timers first, so what they post this frame
  // is delivered in this frame's drain.
  for (auto& update : serviceUpdates) Scene::Guarded("services", update);
  MainThreadQueue::Global().Drain();
  input_.BeginFrame();
  // Kept alive through its own handling, which may take it off the engine.
  if (const std::shared_ptr<UiInput> handler = uiInput) Scene::Guarded("input", [&handler] { handler->ProcessPointer(); });
  if (quitRequested_) {
    inFrame_ = false;
    return;
  }

  if (scene_) scene_->RunStarts();

  fixedAccumulator_ += time_.deltaTime;
  const double fixedStep = time_.fixedDeltaTime;
  const float frameDelta = time_.deltaTime;
  // With a step of 0.02, a 0.05 s frame runs two steps and carries 0.01 over; the 1e-7 keeps
  // rounding from delaying a step that is due.
  while (fixedAccumulator_ + 1e-7 >= fixedStep) {
    fixedAccumulator_ -= fixedStep;
    time_.inFixedStep = true;
    time_.deltaTime = time_.fixedDeltaTime;
    time_.fixedTime += time_.fixedDeltaTime;
    tweens_.Update(tween::UpdateType::Fixed, time_.fixedDeltaTime);
    if (scene_) scene_->RunFixedUpdate();
  }
  time_.inFixedStep = false;
  // Update and the steps after it must see the frame's delta again, not the fixed one.
  time_.deltaTime = frameDelta;

  if (scene_) scene_->RunUpdate();
  routines_.Step(clock_);
  tweens_.Update(tween::UpdateType::Normal, time_.deltaTime);
  if (scene_) {
    scene_->RunLateUpdate();
    scene_->ProcessDestroys(time_.deltaTime);
  }
  SoundCues::Global().EndFrame();  // before the render takes this frame's sounds
  if (render) Scene::Guarded("render", render);
  routines_.EndOfFrame(clock_);
  inFrame_ = false;
  // A switch goes before the reservation, which then follows the new scene's first frame.
  if (pendingScene_) {
    SwitchScene();
  } else if (smallBlocksPending_) {
    smallBlocksPending_ = false;
    ReserveSmallBlocks(config_.burst.smallBlockBytes);
  }
}

namespace {
std::weak_ptr<const void> OwnerToken(Component& owner) {
  return owner.weak_from_this();
}
}  // namespace

RoutineId StartRoutine(Component& owner, Routine routine) {
  Engine& engine = Engine::Instance();
  return engine.routines().Start(OwnerToken(owner), std::move(routine), engine.clock());
}

RoutineId Invoke(Component& owner, std::function<void()> action, float delay, float repeatRate) {
  Engine& engine = Engine::Instance();
  // The clock is scaled: at timeScale 0.5, a delay of 1 lasts two real seconds.
  return engine.routines().Invoke(OwnerToken(owner), std::move(action), engine.clock(), delay, repeatRate);
}

void CancelInvoke(Component& owner) {
  Engine::Instance().routines().CancelInvoke(&owner);
}
void StopAllRoutines(Component& owner) {
  Engine::Instance().routines().StopAll(&owner);
}

}  // namespace redline
