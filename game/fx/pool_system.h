#pragma once
// A keyed pool of idle component instances, one first-in-first-out queue per
// key. The pool only keeps idle instances; one taken out belongs to the
// caller until it is handed back, and the pool never destroys any. The scene
// owns the objects, so the queues hold weak references: an idle instance
// whose object was destroyed meanwhile reads as none when taken.
#include <deque>
#include <stdexcept>
#include <string>
#include <unordered_map>

#include "engine/runtime/engine.h"
#include "engine/scene/behaviour.h"
#include "engine/scene/game_object.h"

namespace redline::CorvoGames::Helpers::PoolSystem {

template <class T>
class PoolSystem : public Behaviour {
 public:
  PoolSystem() = default;
  // A copy starts with an empty pool: the instances stay with the original.
  PoolSystem(const PoolSystem& other) : Behaviour(other) {}

  // The oldest idle instance under `key`, or none when the key has no idle
  // instance. Never creates one.
  Ref<T> GetIntanceFromPool(const std::string& key) {
    auto queue = _pool.find(key);
    if (queue == _pool.end() || queue->second.empty()) return {};
    Ref<T> instance = std::move(queue->second.front());
    queue->second.pop_front();
    return instance;
  }

  // A fresh root copy of the template at the template's own world position
  // and rotation.
  T& CreateInstance(const T& original) {
    const Transform& source = original.transform();
    GameObject& copy = Engine::Instance().scene().Instantiate(original.gameObject());
    copy.transform().SetPosition(source.position());
    copy.transform().SetRotation(source.rotation());
    T* instance = copy.template GetComponent<T>();
    if (!instance)
      throw std::logic_error("PoolSystem: the copy of \"" + copy.name() + "\" lost its component");
    return *instance;
  }

  void ReturnInstanceToPool(const std::string& key, T& instance) {
    _pool[key].push_back(instance.template RefAs<T>());
  }

  // Idle instances under `key` (0 for an unknown key).
  std::size_t IdleCount(const std::string& key) const {
    auto queue = _pool.find(key);
    return queue == _pool.end() ? 0 : queue->second.size();
  }

 protected:
  std::unordered_map<std::string, std::deque<Ref<T>>> _pool;
};

}  // namespace redline::CorvoGames::Helpers::PoolSystem
