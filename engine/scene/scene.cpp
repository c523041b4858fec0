#include "engine/scene/scene.h"

#include <algorithm>
#include <exception>

#include "engine/core/log.h"

namespace redline {

Scene::Scene(std::string name) : name_(std::move(name)) {}

Scene::~Scene() {
  tearingDown_ = true;
  while (!roots_.empty()) {
    auto root = roots_.back();
    DestroyNow(*root);
  }
}

void Scene::Guarded(const std::string& source, const std::function<void()>& step) {
  try {
    step();
  } catch (const std::exception& error) {
    log::Error("{}: {}", source, error.what());
  }
}

GameObject& Scene::CreateObject(std::string name, GameObject* parent) {
  auto object = std::make_shared<GameObject>(*this, std::move(name));
  object->parent_ = parent;
  object->siblings().push_back(object);
  return *object;
}

namespace {

// Copies the tree without running any behaviour step, so that Awake of the
// copy sees the whole copied hierarchy.
GameObject& CloneTree(Scene& scene, const GameObject& original, GameObject* parent, std::string name,
                      std::vector<GameObject*>& created) {
  GameObject& copy = scene.CreateObject(std::move(name), parent);
  created.push_back(&copy);
  copy.transform().localPosition = original.transform().localPosition;
  copy.transform().localRotation = original.transform().localRotation;
  copy.transform().localScale = original.transform().localScale;
  for (const auto& child : original.children()) CloneTree(scene, *child, &copy, child->name(), created);
  return copy;
}

}  // namespace

GameObject& Scene::Instantiate(const GameObject& original, GameObject* parent) {
  std::vector<GameObject*> created;
  // Built inactive so that no step runs before every component is in place.
  GameObject& copy = CloneTree(*this, original, parent, original.name() + "(Clone)", created);
  copy.activeSelf_ = false;
  std::vector<const GameObject*> originals;
  std::function<void(const GameObject&)> collect = [&](const GameObject& o) {
    originals.push_back(&o);
    for (const auto& child : o.children()) collect(*child);
  };
  collect(original);
  for (std::size_t i = 0; i < created.size(); ++i) {
    created[i]->activeSelf_ = i == 0 ? false : originals[i]->activeSelf_;
    for (const auto& component : originals[i]->components()) created[i]->AddClonedComponent(*component);
  }
  if (original.activeSelf_) copy.SetActive(true);
  return copy;
}

void Scene::Destroy(GameObject& object, float delaySeconds) {
  if (delaySeconds <= 0.0f) object.destroyPending_ = true;
  pendingDestroys_.push_back({object.weak_from_this(), {}, delaySeconds});
}

void Scene::Destroy(Component& component, float delaySeconds) {
  pendingDestroys_.push_back({{}, component.weak_from_this(), delaySeconds});
}

GameObject* Scene::Find(std::string_view name, bool includeInactive) const {
  for (const auto& root : roots_)
    if (GameObject* found = root->FindInChildren(name, includeInactive)) return found;
  return nullptr;
}

void Scene::Register(GameObject& owner, const std::shared_ptr<Component>& component) {
  auto behaviour = std::dynamic_pointer_cast<Behaviour>(component);
  if (!behaviour) return;
  behaviours_.push_back(behaviour);
  if (owner.activeInHierarchy()) Activate(*behaviour);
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
    Guarded(source, [&] { behaviour.OnEnable(); });
  }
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
    if (auto* behaviour = dynamic_cast<Behaviour*>(component.get())) DestroyBehaviour(*behaviour);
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
void Scene::ForEachLiveBehaviour(Step step) {
  // Behaviours added during this pass wait for the next one.
  const std::size_t count = behaviours_.size();
  for (std::size_t i = 0; i < count; ++i) {
    auto behaviour = behaviours_[i].lock();
    if (behaviour && behaviour->isActiveAndEnabled()) step(*behaviour);
  }
}

void Scene::RunStarts() {
  ForEachLiveBehaviour([](Behaviour& b) {
    if (b.started_) return;
    b.started_ = true;
    Guarded(b.gameObject().name(), [&] { b.Start(); });
  });
}

void Scene::RunFixedUpdate() {
  ForEachLiveBehaviour([](Behaviour& b) {
    if (b.started_) Guarded(b.gameObject().name(), [&] { b.FixedUpdate(); });
  });
}

void Scene::RunUpdate() {
  ForEachLiveBehaviour([](Behaviour& b) {
    if (b.started_) Guarded(b.gameObject().name(), [&] { b.Update(); });
  });
}

void Scene::RunLateUpdate() {
  ForEachLiveBehaviour([](Behaviour& b) {
    if (b.started_) Guarded(b.gameObject().name(), [&] { b.LateUpdate(); });
  });
}

void Scene::ProcessDestroys(float deltaTime) {
  std::vector<PendingDestroy> due;
  auto& pending = pendingDestroys_;
  // A small tolerance, so that a delay of 0.5 s ends after five 0.1 s frames
  // despite float rounding.
  constexpr float kTolerance = 1e-5f;
  for (auto& entry : pending) entry.delay -= entry.delay > 0.0f ? deltaTime : 0.0f;
  auto split = std::stable_partition(pending.begin(), pending.end(),
                                     [](const PendingDestroy& p) { return p.delay > kTolerance; });
  due.assign(std::make_move_iterator(split), std::make_move_iterator(pending.end()));
  pending.erase(split, pending.end());
  // Objects leave their parents' lists together at the end (one pass per
  // list), but each tree is destroyed in request order.
  std::vector<std::shared_ptr<GameObject>> destroyed;
  for (auto& entry : due) {
    if (auto object = entry.object.lock()) {
      if (object->destroyed_) continue;
      DestroyTree(*object);
      destroyed.push_back(std::move(object));
    } else if (auto component = entry.component.lock()) {
      if (component->IsAttached()) component->gameObject().RemoveComponent(*component);
    }
  }
  std::vector<std::vector<std::shared_ptr<GameObject>>*> lists;
  lists.reserve(destroyed.size());
  for (const auto& object : destroyed) lists.push_back(&object->siblings());
  std::sort(lists.begin(), lists.end());
  lists.erase(std::unique(lists.begin(), lists.end()), lists.end());
  for (auto* list : lists) DropDestroyed(*list);
  // Forget behaviours that are gone.
  std::erase_if(behaviours_, [](const std::weak_ptr<Behaviour>& b) { return b.expired(); });
}

}  // namespace redline
