#pragma once
// The scene object through which the game's buttons reach the entity world:
// each operation turns a press into a request entity for the systems. The
// world arrives through GlobalManager::OnWorldLoaded; a press before that
// (or after the world is gone) raises nothing.
#include "engine/scene/behaviour.h"
#include "engine/scene/transform.h"

namespace redline {

class EcsWorld;

class EventManager : public BehaviourOf<EventManager> {
 public:
  // How long a pressed upgrade button's logo shakes, in seconds.
  static constexpr float kButtonShakeSeconds = 0.25f;

  void Awake() override;

  void LoadWorld(EcsWorld& world);

  // An upgrade button calls both: the request to buy (UpgradeType value)...
  void Upgrade(int type);
  // ...and the shake of its logo, which the purchase check withdraws when the
  // wallet falls short.
  void Upgrade(Transform& logo);
  // A part button: the PartType value of the part it sells.
  void Tune(int type);
  // The paging buttons: true for the next bike, false for the previous one.
  void ChangeBike(bool isPlus);

 private:
  template <class T>
  void Raise(const T& request);

  EcsWorld* _world = nullptr;
};

}  // namespace redline
