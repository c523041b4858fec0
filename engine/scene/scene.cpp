#include "engine/scene/scene.h"

#include <algorithm>
#include <exception>

#include "engine/core/log.h"
#include "engine/core/reserve_written.h"

namespace redline {

Scene::Scene(std::string name) : name_(std::move(name)) {}

Scene::~Scene() {
  tearingDown_ = true;
  while (!roots_.empty()) {
    auto root = roots_.back();
    DestroyNow(*root);
  }
}

void Scene::ReportError(const std::string& source, const std::exception& error) {
  log::Error("{}: {}", source, error.what());
}

GameObject& Scene::CreateObject(std::string name, GameObject* parent) {
  auto object = std::allocate_shared<GameObject>(SmallBlockAllocator<GameObject>{}, *this, std::move(name));
  object->parent_ = parent;
  GameObject& created = *object;
  created.siblings().push_back(std::move(object));
  return created;
}

namespace {

struct ClonedObject {
  GameObject* copy;
  const GameObject* original;
};
// Most templates are one object or a few: a list from the recycled small
// blocks instead of the heap, as effects instantiate thousands at once.
using CloneList = std::vector<ClonedObject, SmallBlockAllocator<ClonedObject>>;

// Copies the tree without running any behaviour step, so that Awake of the
// copy sees the whole copied hierarchy. `created` receives each copy with
// its original, depth first.
GameObject& CloneTree(Scene& scene, const GameObject& original, GameObject* parent, std::string name,
                      CloneList& created) {
  GameObject& copy = scene.CreateObject(std::move(name), parent);
  created.push_back({&copy, &original});
  copy.transform().localPosition = original.transform().localPosition;
  copy.transform().localRotation = original.transform().localRotation;
  copy.transform().localScale = original.transform().localScale;
  for (const auto& child : original.children()) CloneTree(scene, *child, &copy, child->name(), created);
  return copy;
}

}  // namespace

GameObject& Scene::Instantiate(const GameObject& original, GameObject* parent) {
  CloneList created;
  created.reserve(4);
  // Built inactive so that no step runs before every component is in place.
  GameObject& copy = CloneTree(*this, original, parent, original.name() + "(Clone)", created);
  copy.activeSelf_ = false;
  for (std::size_t i = 0; i < created.size(); ++i) {
    GameObject& object = *created[i].copy;
    const GameObject& source = *created[i].original;
    object.activeSelf_ = i == 0 ? false : source.activeSelf_;
    object.components_.reserve(source.components().size());
    for (const auto& component : source.components()) object.AddClonedComponent(*component);
  }
  if (original.activeSelf_) copy.SetActive(true);
  return copy;
}

void Scene::Destroy(GameObject& object, float delaySeconds) {
  if (delaySeconds <= 0.0f) object.destroyPending_ = true;
  pendingDestroys_.push_back({object.weak_from_this(), delaySeconds, false});
}

void Scene::Destroy(Component& component, float delaySeconds) {
  pendingDestroys_.push_back({component.weak_from_this(), delaySeconds, true});
}

GameObject* Scene::Find(std::string_view name, bool includeInactive) const {
  for (const auto& root : roots_)
    if (GameObject* found = root->FindInChildren(name, includeInactive)) return found;
  return nullptr;
}

void Scene::Register(GameObject& owner, const std::shared_ptr<Component>& component) {
  Behaviour* typed = component->AsBehaviour();
  if (!typed) return;
  const std::shared_ptr<Behaviour> behaviour(component, typed);
  typed->creationIndex_ = ++createdBehaviours_;
  const unsigned steps = typed->OverriddenSteps();
  if (steps & Behaviour::kFixedUpdateStep) fixedUpdates_.push_back({typed, behaviour});
  if (steps & Behaviour::kUpdateStep) updates_.push_back({typed, behaviour});
  if (steps & Behaviour::kLateUpdateStep) lateUpdates_.push_back({typed, behaviour});
  if (owner.activeInHierarchy()) Activate(*typed);
}

void Scene::Activate(Behaviour& behaviour) {
  if (behaviour.destroyed_) return;
  const std::string& source = behaviour.gameObject().name();
  if (!behaviour.awoken_) {
    behaviour.awoken_ = true;
    Guarded(source, [&] { behaviour.Awake(); });
  }
  if (behaviour.enabled_ && !behaviour.enabledCalled_ && behaviour.IsAttached() &&
      behaviour.gameObject().activeInHierarchy()) {
    behaviour.enabledCalled_ = true;
    QueueStart(behaviour);
    Guarded(source, [&] { behaviour.OnEnable(); });
  }
}

void Scene::QueueStart(Behaviour& behaviour) {
  if (behaviour.started_ || behaviour.startQueued_) return;
  behaviour.startQueued_ = true;
  const unsigned long long index = behaviour.creationIndex_;
  // Mostly appended: behaviours are usually enabled in the order they are made.
  auto at = pendingStarts_.end();
  while (at != pendingStarts_.begin() && std::prev(at)->creationIndex > index) --at;
  pendingStarts_.insert(at, {index, std::static_pointer_cast<Behaviour>(behaviour.shared_from_this())});
}

void Scene::Deactivate(Behaviour& behaviour) {
  if (!behaviour.enabledCalled_) return;
  behaviour.enabledCalled_ = false;
  Guarded(behaviour.gameObject().name(), [&] { behaviour.OnDisable(); });
}

void Scene::DestroyBehaviour(Behaviour& behaviour) {
  if (behaviour.destroyed_) return;
  Deactivate(behaviour);
  behaviour.destroyed_ = true;
  if (behaviour.awoken_) Guarded(behaviour.gameObject().name(), [&] { behaviour.OnDestroy(); });
}

void Scene::DestroyNow(GameObject& object) {
  auto keepAlive = object.shared_from_this();
  DestroyTree(object);
  object.DetachFromParent();
}

void Scene::DestroyTree(GameObject& object) {
  if (object.destroyed_) return;
  object.destroyed_ = true;
  object.destroyPending_ = true;
  // Children go with their parent; their steps run parent first.
  for (auto& component : std::vector(object.components_))
    if (auto* behaviour = component->AsBehaviour()) DestroyBehaviour(*behaviour);
  for (auto& child : std::vector(object.children_)) DestroyTree(*child);
  DropDestroyed(object.children_);
}

void Scene::DropDestroyed(std::vector<std::shared_ptr<GameObject>>& list) {
  std::erase_if(list, [](const std::shared_ptr<GameObject>& o) {
    if (!o->destroyed_) return false;
    o->parent_ = nullptr;
    return true;
  });
}

template <class Step>
void Scene::ForEachLiveBehaviour(const BehaviourList& list, Step step) {
  // Behaviours added during this pass wait for the next one.
  const std::size_t count = list.size();
  for (std::size_t i = 0; i < count; ++i) {
    const ListedBehaviour& entry = list[i];
    if (entry.weak.expired() || !entry.behaviour->isActiveAndEnabled()) continue;
    // Held through its step: the step may remove its own component.
    const auto held = entry.weak.lock();
    if (held) step(*held);
  }
}

void Scene::RunStarts() {
  if (pendingStarts_.empty()) return;
  // In creation order, over the behaviours made before this pass; a Start
  // may enable one made earlier but later in the order, which then starts
  // in this pass too. The list may grow during the pass, so each next entry
  // is looked up again by its creation index.
  const unsigned long long madeBefore = createdBehaviours_;
  unsigned long long visited = 0;
  for (;;) {
    const auto next = std::upper_bound(
        pendingStarts_.begin(), pendingStarts_.end(), visited,
        [](unsigned long long index, const PendingStart& entry) { return index < entry.creationIndex; });
    if (next == pendingStarts_.end() || next->creationIndex > madeBefore) break;
    visited = next->creationIndex;
    const auto b = next->behaviour.lock();
    if (!b || b->started_ || !b->isActiveAndEnabled()) continue;
    b->started_ = true;
    Guarded(b->gameObject().name(), [&] { b->Start(); });
  }
  // Started, destroyed and no longer enabled ones leave the list (enabling
  // one again queues it again); those made during the pass stay.
  std::erase_if(pendingStarts_, [](const PendingStart& entry) {
    const auto b = entry.behaviour.lock();
    if (!b) return true;
    if (!b->started_ && !b->destroyed_ && b->enabledCalled_) return false;
    b->startQueued_ = false;
    return true;
  });
}

void Scene::RunFixedUpdate() {
  ForEachLiveBehaviour(fixedUpdates_, [](Behaviour& b) {
    if (b.started_) Guarded(b.gameObject().name(), [&] { b.FixedUpdate(); });
  });
}

void Scene::RunUpdate() {
  ForEachLiveBehaviour(updates_, [](Behaviour& b) {
    if (b.started_) Guarded(b.gameObject().name(), [&] { b.Update(); });
  });
}

void Scene::RunLateUpdate() {
  ForEachLiveBehaviour(lateUpdates_, [](Behaviour& b) {
    if (b.started_) Guarded(b.gameObject().name(), [&] { b.LateUpdate(); });
  });
}

void Scene::ReserveDestroys(std::size_t count) {
  ReserveWritten(pendingDestroys_, count);
  ReserveWritten(dueDestroys_, count);
  ReserveWritten(destroyedObjects_, count);
  ReserveWritten(touchedLists_, count);
}

void Scene::ReserveBehaviours(std::size_t count) {
  ReserveWritten(pendingStarts_, count);
}

void Scene::ProcessDestroys(float deltaTime) {
  std::vector<PendingDestroy>& due = dueDestroys_;
  auto& pending = pendingDestroys_;
  // A small tolerance, so that a delay of 0.5 s ends after five 0.1 s frames
  // despite float rounding.
  constexpr float kTolerance = 1e-5f;
  // One pass: due entries move out in request order, the rest close up.
  std::size_t kept = 0;
  for (std::size_t i = 0; i < pending.size(); ++i) {
    PendingDestroy& entry = pending[i];
    entry.delay -= entry.delay > 0.0f ? deltaTime : 0.0f;
    if (!(entry.delay > kTolerance)) {
      due.push_back(std::move(entry));
    } else {
      if (kept != i) pending[kept] = std::move(entry);
      ++kept;
    }
  }
  pending.resize(kept);
  // Objects leave their parents' lists together at the end (one pass per
  // list), but each tree is destroyed in request order.
  std::vector<std::shared_ptr<GameObject>>& destroyed = destroyedObjects_;
  for (auto& entry : due) {
    const std::shared_ptr<void> target = entry.target.lock();
    if (!target) continue;
    if (entry.isComponent) {
      auto& component = *static_cast<Component*>(target.get());
      if (component.IsAttached()) component.gameObject().RemoveComponent(component);
      continue;
    }
    auto object = std::static_pointer_cast<GameObject>(target);
    if (object->destroyed_) continue;
    DestroyTree(*object);
    destroyed.push_back(std::move(object));
  }
  due.clear();
  std::vector<std::vector<std::shared_ptr<GameObject>>*>& lists = touchedLists_;
  for (const auto& object : destroyed) lists.push_back(&object->siblings());
  std::sort(lists.begin(), lists.end());
  lists.erase(std::unique(lists.begin(), lists.end()), lists.end());
  for (auto* list : lists) DropDestroyed(*list);
  lists.clear();
  // Forget behaviours that are gone (the pending starts go in RunStarts).
  for (BehaviourList* list : {&fixedUpdates_, &updates_, &lateUpdates_})
    std::erase_if(*list, [](const ListedBehaviour& b) { return b.weak.expired(); });
  // The destroyed objects are freed here, at the very end.
  destroyed.clear();
}

}  // namespace redline
