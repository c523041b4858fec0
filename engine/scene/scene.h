#pragma once
// A scene: the root objects, the behaviours in creation order, and the
// deferred destroys. Destroy() never removes anything at once: objects go at
// the end of the frame (or after their delay), so references taken during a
// frame stay usable until the frame ends.
#include <exception>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/scene/game_object.h"

namespace redline {

class Scene {
 public:
  explicit Scene(std::string name = "Scene");
  ~Scene();  // destroys every object, calling OnDisable/OnDestroy
  Scene(const Scene&) = delete;
  Scene& operator=(const Scene&) = delete;

  const std::string& name() const { return name_; }

  GameObject& CreateObject(std::string name, GameObject* parent = nullptr);
  // Deep copy of `original` with its components and children, placed under
  // `parent` (nullptr: a root) with the original's local transform values.
  GameObject& Instantiate(const GameObject& original, GameObject* parent = nullptr);

  void Destroy(GameObject& object, float delaySeconds = 0.0f);
  void Destroy(Component& component, float delaySeconds = 0.0f);
  // Room for `count` deferred destroys pending and coming due at once, with
  // its memory already written to.
  void ReserveDestroys(std::size_t count);
  // Room for `count` behaviours made in one frame, likewise.
  void ReserveBehaviours(std::size_t count);

  const std::vector<std::shared_ptr<GameObject>>& roots() const { return roots_; }
  // The first object with this name, depth first over the roots, or nullptr.
  GameObject* Find(std::string_view name, bool includeInactive = true) const;
  template <class T>
  T* FindComponent(bool includeInactive = false) const {
    for (const auto& root : roots_)
      if (T* found = root->template GetComponentInChildren<T>(includeInactive)) return found;
    return nullptr;
  }
  template <class T>
  std::vector<T*> FindComponents(bool includeInactive = false) const {
    std::vector<T*> all;
    for (const auto& root : roots_)
      for (T* found : root->template GetComponentsInChildren<T>(includeInactive)) all.push_back(found);
    return all;
  }

  // Frame steps, called by the engine's frame loop. Errors thrown by a
  // behaviour are reported to the log and do not stop the other behaviours.
  void RunStarts();
  void RunFixedUpdate();
  void RunUpdate();
  void RunLateUpdate();
  // Carries out destroys whose delay has run out; `deltaTime` counts delays down.
  void ProcessDestroys(float deltaTime);

  // Run `step` and report what it throws as an engine error naming `source`.
  // A template, so the behaviour passes wrap no std::function per call.
  template <class Step>
  static void Guarded(const std::string& source, Step&& step) {
    try {
      step();
    } catch (const std::exception& error) {
      ReportError(source, error);
    }
  }

 private:
  friend class GameObject;
  friend class Behaviour;
  // An object or a component, told apart by the flag: one pointer, not two,
  // as a burst of effects schedules destroys by the thousand.
  struct PendingDestroy {
    std::weak_ptr<void> target;
    float delay;
    bool isComponent;
  };
  static void ReportError(const std::string& source, const std::exception& error);
  // The pointer is read only while `weak` has not expired, so the frame's
  // steps can pass over an inactive behaviour without touching its counts.
  struct ListedBehaviour {
    Behaviour* behaviour;
    std::weak_ptr<Behaviour> weak;
  };
  using BehaviourList = std::vector<ListedBehaviour>;
  void Register(GameObject& owner, const std::shared_ptr<Component>& component);
  // Puts a behaviour that has become active and enabled, and has not
  // started, in the list of starts, in creation order.
  void QueueStart(Behaviour& behaviour);
  void Activate(Behaviour& behaviour);
  void Deactivate(Behaviour& behaviour);
  void DestroyNow(GameObject& object);
  // Destroys the object's components and subtree but leaves it in its
  // parent's list; DropDestroyed() then takes every such object out of a list
  // in one pass, so destroying many siblings at once stays linear.
  void DestroyTree(GameObject& object);
  static void DropDestroyed(std::vector<std::shared_ptr<GameObject>>& list);
  void DestroyBehaviour(Behaviour& behaviour);
  template <class Step>
  static void ForEachLiveBehaviour(const BehaviourList& list, Step step);

  std::string name_;
  std::vector<std::shared_ptr<GameObject>> roots_;
  // Behaviours not started yet that have become active and enabled, in
  // creation order (an inactive pooled copy is not walked every frame).
  struct PendingStart {
    unsigned long long creationIndex;
    std::weak_ptr<Behaviour> behaviour;
  };
  std::vector<PendingStart> pendingStarts_;
  unsigned long long createdBehaviours_ = 0;
  // Each in creation order: those taking part in each per-frame step (see
  // Behaviour::OverriddenSteps).
  BehaviourList fixedUpdates_;
  BehaviourList updates_;
  BehaviourList lateUpdates_;
  std::vector<PendingDestroy> pendingDestroys_;
  // ProcessDestroys' working lists, kept between frames for their capacity.
  std::vector<PendingDestroy> dueDestroys_;
  std::vector<std::shared_ptr<GameObject>> destroyedObjects_;
  std::vector<std::vector<std::shared_ptr<GameObject>>*> touchedLists_;
  bool tearingDown_ = false;
};

}  // namespace redline
