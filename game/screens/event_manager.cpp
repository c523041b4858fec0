#include "game/screens/event_manager.h"

#include "engine/ecs/ecs_world.h"
#include "game/world/event_components.h"
#include "game/world/global_manager.h"

namespace redline {

void EventManager::Awake() {
  GlobalManager::OnWorldLoaded += [self = ref()](EcsWorld& world) {
    if (self) self->LoadWorld(world);
  };
}

void EventManager::LoadWorld(EcsWorld& world) {
  _world = &world;
}

template <class T>
void EventManager::Raise(const T& request) {
  // The world lives as long as the scene's controller, and so as long as the
  // buttons that call here; it is only missing before the scene starts.
  if (_world == nullptr || _world->IsDestroyed()) return;
  _world->Get<T>(_world->NewEntity()) = request;
}

void EventManager::Upgrade(int type) {
  Raise(Ecs::UpgradeEvent{.type = static_cast<UpgradeType>(type), .state = 0});
}

void EventManager::Upgrade(Transform& logo) {
  Raise(Ecs::FXEvent{.transform = logo.ref(), .timer = kButtonShakeSeconds, .type = FXType::ButtonShake});
}

void EventManager::Tune(int type) {
  Raise(Ecs::TuningEvent{.type = static_cast<PartType>(type), .isRust = false});
}

void EventManager::ChangeBike(bool isPlus) {
  Raise(Ecs::ChangeBikeEvent{.isPlus = isPlus});
}

}  // namespace redline
