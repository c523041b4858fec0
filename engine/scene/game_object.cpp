/*
 * Keeps the object tree and turns changes of flag, parent or component list into behaviour steps
 * run by the scene. SetActive and SetParent note the effective active state, make their change,
 * then let PropagateActivation compare and walk down. Parents own children through shared_ptr
 * lists while parent_ is a plain back pointer, so both sides must change together.
 */
#include "engine/scene/game_object.h"

#include <algorithm>
#include <stdexcept>

#include "engine/scene/scene.h"

namespace redline {

GameObject::GameObject(Scene& scene, std::string name)
    : scene_(&scene), name_(std::move(name)), transform_(*this) {}

// Children and components can outlive this object through other shared_ptrs, so their raw back
// pointers are cleared.
GameObject::~GameObject() {
  for (auto& child : children_) child->parent_ = nullptr;
  for (auto& component : components_) component->gameObject_ = nullptr;
}

bool GameObject::activeInHierarchy() const {
  for (const GameObject* o = this; o; o = o->parent_)
    if (!o->activeSelf_) return false;
  return true;
}

void GameObject::SetActive(bool active) {
  if (activeSelf_ == active) return;
  const bool wasActive = activeInHierarchy();
  activeSelf_ = active;
  PropagateActivation(wasActive);
}

void GameObject::PropagateActivation(bool wasActive) {
  const bool isActive = activeInHierarchy();
  if (isActive == wasActive) return;
  // Snapshots, as a step may add or remove components or children. Only
  // behaviours have steps, so only they are kept; the lists come from the
  // recycled small blocks because every activated copy takes one.
  std::vector<std::shared_ptr<Behaviour>, SmallBlockAllocator<std::shared_ptr<Behaviour>>> behaviours;
  // The aliasing shared_ptr keeps the component alive even if an earlier step removes it.
  for (const auto& component : components_)
    if (Behaviour* behaviour = component->AsBehaviour()) behaviours.emplace_back(component, behaviour);
  for (const auto& behaviour : behaviours) {
    if (isActive)
      scene_->Activate(*behaviour);
    else
      scene_->Deactivate(*behaviour);
  }
  if (children_.empty()) return;
  std::vector<std::shared_ptr<GameObject>, SmallBlockAllocator<std::shared_ptr<GameObject>>> children(
      children_.begin(), children_.end());
  // A child whose own flag is on shares its parent's effective state, so wasActive holds for it
  // too; one that is off stays inactive either way.
  for (const auto& child : children)
    if (child->activeSelf_) child->PropagateActivation(wasActive);
}

GameObject& GameObject::CreateChild(std::string name) {
  return scene_->CreateObject(std::move(name), this);
}

std::vector<std::shared_ptr<GameObject>>& GameObject::siblings() const {
  return parent_ ? parent_->children_ : scene_->roots_;
}

void GameObject::DetachFromParent() {
  auto& list = siblings();
  auto it = std::find_if(list.begin(), list.end(), [this](const auto& o) { return o.get() == this; });
  if (it != list.end()) list.erase(it);
  parent_ = nullptr;
}

void GameObject::SetParent(GameObject* parent, bool keepWorld) {
  if (parent == parent_) return;
  for (GameObject* p = parent; p; p = p->parent_)
    if (p == this)
      throw std::invalid_argument("\"" + name_ + "\" cannot become a child of its own descendant");
  const Vector3 worldPosition = transform_.position();
  const Quaternion worldRotation = transform_.rotation();
  const Vector3 worldScale = transform_.lossyScale();
  const bool wasActive = activeInHierarchy();

  // Detaching erases the owning pointer from the old list, so self keeps the object alive; parent_
  // changes only afterwards because siblings() picks the list by it.
  auto self = shared_from_this();
  DetachFromParent();
  parent_ = parent;
  siblings().push_back(self);

  if (keepWorld) {
    transform_.SetPosition(worldPosition);
    transform_.SetRotation(worldRotation);
    // World scale 2 under a parent scale of 4 gives local 0.5; the floor avoids dividing by a zero
    // parent scale.
    const Vector3 parentScale = parent ? parent->transform_.lossyScale() : Vector3(1.0f);
    transform_.localScale = worldScale / glm::max(parentScale, Vector3(1e-6f));
  }
  PropagateActivation(wasActive);
}

int GameObject::GetSiblingIndex() const {
  const auto& list = siblings();
  for (std::size_t i = 0; i < list.size(); ++i)
    if (list[i].get() == this) return int(i);
  return -1;
}

void GameObject::SetSiblingIndex(int index) {
  auto& list = siblings();
  auto self = shared_from_this();
  const int current = GetSiblingIndex();
  if (current < 0) return;
  list.erase(list.begin() + current);
  // The index counts positions after removal: with A, B, C, moving A to 2 leaves B, C and appends
  // A; larger values clamp to the same end.
  index = std::clamp(index, 0, int(list.size()));
  list.insert(list.begin() + index, self);
}

GameObject* GameObject::FindInChildren(std::string_view name, bool includeInactive) {
  if (!includeInactive && !activeInHierarchy()) return nullptr;
  if (name_ == name) return this;
  for (auto& child : children_)
    if (GameObject* found = child->FindInChildren(name, includeInactive)) return found;
  return nullptr;
}

void GameObject::Attach(std::shared_ptr<Component> component) {
  // Set first, since Register may run Awake and OnEnable at once, and the scene reads the owner
  // there.
  component->gameObject_ = this;
  components_.push_back(std::move(component));
  // Register reads the pointer before any step it runs can grow the list.
  scene_->Register(*this, components_.back());
}

void GameObject::RemoveComponent(Component& component) {
  auto it = std::find_if(components_.begin(), components_.end(),
                         [&](const auto& c) { return c.get() == &component; });
  if (it == components_.end()) return;
  auto keepAlive = *it;
  // OnDisable and OnDestroy run while the component is still attached, as the scene needs its
  // object's name.
  if (auto* behaviour = keepAlive->AsBehaviour()) scene_->DestroyBehaviour(*behaviour);
  components_.erase(it);
  keepAlive->gameObject_ = nullptr;
}

}  // namespace redline
