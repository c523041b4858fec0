#pragma once
// Scene-level scripts. The scene calls these steps in creation order:
// Awake and OnEnable when the object first becomes active, Start before the
// first Update, then Update / LateUpdate / FixedUpdate every frame while the
// behaviour is enabled and its object active; OnDisable and OnDestroy at the end.
#include <type_traits>
#include <typeinfo>

#include "engine/scene/component.h"

namespace redline {

class Behaviour : public Component {
 public:
  bool enabled() const { return enabled_; }
  void SetEnabled(bool enabled);
  // Enabled and on an object that is active in the hierarchy.
  bool isActiveAndEnabled() const;

  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void Start() {}
  virtual void Update() {}
  virtual void LateUpdate() {}
  virtual void FixedUpdate() {}
  virtual void OnDisable() {}
  virtual void OnDestroy() {}

  Behaviour* AsBehaviour() final { return this; }

  // The per-frame steps a behaviour type overrides. The scene visits a
  // behaviour only in the passes of those steps; a no-op step is not seen.
  enum Step : unsigned { kFixedUpdateStep = 1u, kUpdateStep = 2u, kLateUpdateStep = 4u, kAllSteps = 7u };

 protected:
  Behaviour() = default;
  Behaviour(const Behaviour& other) : Component(other), enabled_(other.enabled_) {}
  // Every step unless the type tells otherwise (BehaviourOf does).
  virtual unsigned OverriddenSteps() const { return kAllSteps; }

 private:
  friend class Scene;
  friend class GameObject;
  bool enabled_ = true;
  bool awoken_ = false;
  bool started_ = false;
  bool enabledCalled_ = false;  // OnEnable has run without a matching OnDisable
  bool destroyed_ = false;
  bool startQueued_ = false;  // in the scene's list of starts to run
  // Creation order in the scene: starts run in this order.
  unsigned long long creationIndex_ = 0;
};

namespace behaviour_detail {

// `&T::Update` names Behaviour's own function exactly when no class between
// T and Behaviour overrides it. A name that cannot be taken here (a
// non-public override, overloads) counts as overridden.
template <class T>
constexpr unsigned StepsOverriddenBy() {
  using Inherited = void (Behaviour::*)();
  unsigned steps = 0;
  if constexpr (!requires { requires std::is_same_v<decltype(&T::FixedUpdate), Inherited>; })
    steps |= Behaviour::kFixedUpdateStep;
  if constexpr (!requires { requires std::is_same_v<decltype(&T::Update), Inherited>; })
    steps |= Behaviour::kUpdateStep;
  if constexpr (!requires { requires std::is_same_v<decltype(&T::LateUpdate), Inherited>; })
    steps |= Behaviour::kLateUpdateStep;
  return steps;
}

}  // namespace behaviour_detail

// Base for concrete behaviours (and of bases such as GraphicOf): Clone()
// plus the steps Derived overrides, found at compile time.
template <class Derived, class Base = Behaviour>
class BehaviourOf : public ComponentOf<Derived, Base> {
 protected:
  unsigned OverriddenSteps() const override {
    // A class derived from Derived may override more than Derived shows.
    if (typeid(*this) != typeid(Derived)) return Behaviour::kAllSteps;
    return behaviour_detail::StepsOverriddenBy<Derived>();
  }
};

}  // namespace redline
