#pragma once
// Components live on scene objects and are found by type. Each component type
// can copy itself, which is what Instantiate uses to deep-copy templates.
#include <memory>

#include "engine/core/small_blocks.h"
#include "engine/scene/ref.h"

namespace redline {

class Behaviour;
class GameObject;
class Transform;

class Component : public std::enable_shared_from_this<Component> {
 public:
  virtual ~Component() = default;

  GameObject& gameObject() const { return *gameObject_; }
  Transform& transform() const;
  bool IsAttached() const { return gameObject_ != nullptr; }

  virtual std::shared_ptr<Component> Clone() const = 0;
  // This component as a behaviour, or nullptr; cheaper than a dynamic_cast
  // on the paths every object takes (activation, registration, destroy).
  virtual Behaviour* AsBehaviour() { return nullptr; }

  template <class T>
  Ref<T> RefAs() {
    return Ref<T>(std::static_pointer_cast<T>(shared_from_this()));
  }

 protected:
  Component() = default;
  Component(const Component&) = default;  // copies data; the copy is attached anew
  Component& operator=(const Component&) = default;

 private:
  friend class GameObject;
  GameObject* gameObject_ = nullptr;
};

// Base for concrete components: provides Clone() through the copy constructor.
template <class Derived, class Base = Component>
class ComponentOf : public Base {
 public:
  std::shared_ptr<Component> Clone() const override {
    return std::allocate_shared<Derived>(SmallBlockAllocator<Derived>{}, static_cast<const Derived&>(*this));
  }
  Ref<Derived> ref() { return this->template RefAs<Derived>(); }
};

}  // namespace redline
