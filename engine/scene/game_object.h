#pragma once
// Scene objects: a name, an active flag, ordered children, a transform and
// components found by type. Objects are owned by their parent (roots by the
// scene); everything else holds weak references (Ref<T>).
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/core/small_blocks.h"
#include "engine/scene/behaviour.h"
#include "engine/scene/component.h"
#include "engine/scene/component_cast.h"
#include "engine/scene/transform.h"

namespace redline {

class Scene;

// From the recycled small blocks: every object has a short list, and
// effects copy thousands of objects at once.
using ComponentList =
    std::vector<std::shared_ptr<Component>, SmallBlockAllocator<std::shared_ptr<Component>>>;

class GameObject : public std::enable_shared_from_this<GameObject> {
 public:
  // Use Scene::CreateObject or GameObject::CreateChild; objects always belong to a scene.
  GameObject(Scene& scene, std::string name);
  ~GameObject();
  GameObject(const GameObject&) = delete;
  GameObject& operator=(const GameObject&) = delete;

  const std::string& name() const { return name_; }
  void SetName(std::string name) { name_ = std::move(name); }
  Scene& scene() const { return *scene_; }
  Transform& transform() { return transform_; }
  const Transform& transform() const { return transform_; }
  Ref<GameObject> ref() { return Ref<GameObject>(shared_from_this()); }

  bool activeSelf() const { return activeSelf_; }
  bool activeInHierarchy() const;
  void SetActive(bool active);

  GameObject* parent() const { return parent_; }
  const std::vector<std::shared_ptr<GameObject>>& children() const { return children_; }
  GameObject& CreateChild(std::string name);
  // Moves this object under `parent` (nullptr: to the scene's roots). With
  // keepWorld the world position, rotation and scale stay as they were.
  void SetParent(GameObject* parent, bool keepWorld = true);
  int GetSiblingIndex() const;
  void SetSiblingIndex(int index);
  void SetAsLastSibling() { SetSiblingIndex(int(siblings().size()) - 1); }
  // A descendant by name, searched depth first (this object included), or nullptr.
  GameObject* FindInChildren(std::string_view name, bool includeInactive = true);

  template <class T, class... Args>
  T& AddComponent(Args&&... args) {
    static_assert(std::is_base_of_v<Component, T>);
    auto component = std::allocate_shared<T>(SmallBlockAllocator<T>{}, std::forward<Args>(args)...);
    T& result = *component;
    Attach(std::move(component));
    return result;
  }
  void AddClonedComponent(const Component& original) { Attach(original.Clone()); }

  template <class T>
  T* GetComponent() const {
    for (const auto& component : components_)
      if (auto* typed = ComponentCast<T>(component.get())) return typed;
    return nullptr;
  }
  template <class T>
  std::vector<T*> GetComponents() const {
    std::vector<T*> found;
    for (const auto& component : components_)
      if (auto* typed = ComponentCast<T>(component.get())) found.push_back(typed);
    return found;
  }
  // Depth first, this object first. Inactive objects are skipped unless asked for.
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const {
    if (!includeInactive && !activeInHierarchy()) return nullptr;
    if (T* own = GetComponent<T>()) return own;
    for (const auto& child : children_)
      if (T* found = child->template GetComponentInChildren<T>(includeInactive)) return found;
    return nullptr;
  }
  template <class T>
  std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
    std::vector<T*> found;
    CollectInChildren<T>(found, includeInactive);
    return found;
  }
  const ComponentList& components() const { return components_; }
  // Removes at once (no destroy steps beyond OnDisable/OnDestroy of a behaviour).
  void RemoveComponent(Component& component);

  bool IsDestroyPending() const { return destroyPending_; }

 private:
  friend class Scene;
  friend class Transform;
  template <class T>
  void CollectInChildren(std::vector<T*>& found, bool includeInactive) const {
    if (!includeInactive && !activeInHierarchy()) return;
    for (T* own : GetComponents<T>()) found.push_back(own);
    for (const auto& child : children_) child->template CollectInChildren<T>(found, includeInactive);
  }
  void Attach(std::shared_ptr<Component> component);
  std::vector<std::shared_ptr<GameObject>>& siblings() const;
  void DetachFromParent();
  void PropagateActivation(bool wasActive);

  Scene* scene_;
  std::string name_;
  bool activeSelf_ = true;
  bool destroyPending_ = false;
  bool destroyed_ = false;  // its tree is destroyed; it may still sit in its parent's list
  GameObject* parent_ = nullptr;
  std::vector<std::shared_ptr<GameObject>> children_;
  ComponentList components_;
  Transform transform_;
};

inline Transform& Component::transform() const {
  return gameObject_->transform();
}

}  // namespace redline
