#pragma once
// The entity world: entities, one pool per component type and the cached
// filters. Single-threaded.
//
// Components are plain value structs; Get adds a value-initialised T{}, so give
// component structs no default member initialisers if "all fields zero, false or
// empty" is to hold. A reference returned by Get/TryGet stays valid until that
// component is removed (Del, DestroyEntity, Destroy); it survives adding or
// removing any other component. Game code should still not keep one across frames.
//
// Operations on a destroyed world throw std::logic_error; operations that need a
// live entity (Get, DestroyEntity) throw std::invalid_argument for a null or
// stale handle, while queries (IsAlive, Has, TryGet) just answer false/nullptr.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <type_traits>
#include <vector>

#include "engine/ecs/ecs_entity.h"
#include "engine/ecs/ecs_entity_table.h"
#include "engine/ecs/ecs_filter.h"
#include "engine/ecs/ecs_pool.h"
#include "engine/ecs/ecs_type_id.h"

namespace redline {

class EcsWorld {
 public:
  EcsWorld() = default;
  ~EcsWorld() = default;
  // Filters and pools refer to the world's members, so the world stays put.
  EcsWorld(const EcsWorld&) = delete;
  EcsWorld& operator=(const EcsWorld&) = delete;

  // A new entity without components; it lives until destroyed or until Del removes its last component.
  EcsEntity NewEntity() {
    CheckUsable("NewEntity");
    return entities_.Create();
  }
  bool IsAlive(EcsEntity entity) const {
    CheckUsable("IsAlive");
    return entities_.IsAlive(entity);
  }
  // Removes all components and recycles the handle (the old handle stops being alive).
  void DestroyEntity(EcsEntity entity);

  // The entity's T, adding a value-initialised one when it has none.
  template <class T>
  T& Get(EcsEntity entity);
  template <class T>
  T* TryGet(EcsEntity entity);
  template <class T>
  bool Has(EcsEntity entity) const;
  // Removes the entity's T if it has one; an entity left without components is destroyed.
  template <class T>
  void Del(EcsEntity entity);

  // The filter over entities carrying all of Inc, created on first use and then kept up to date.
  template <class... Inc>
  EcsFilter<Inc...>& Filter();

  std::size_t AliveCount() const {
    CheckUsable("AliveCount");
    return entities_.AliveCount();
  }

  // Ends the world: destroys every entity. Any later use, including a second
  // Destroy, throws std::logic_error. Filters already handed out stay valid (and empty).
  void Destroy();
  bool IsDestroyed() const { return destroyed_; }

 private:
  template <class T>
  static constexpr void CheckComponentType() {
    static_assert(std::is_same_v<T, std::remove_cvref_t<T>>,
                  "component types are plain, non-const value types");
    static_assert(std::is_destructible_v<T> && std::is_default_constructible_v<T>,
                  "component types must be default-constructible and destructible");
  }

  void CheckUsable(const char* operation) const {
    if (destroyed_) [[unlikely]]
      ThrowDestroyed(operation);
  }
  void CheckLive(EcsEntity entity, const char* operation) const {
    CheckUsable(operation);
    if (!entities_.IsAlive(entity)) [[unlikely]]
      ThrowNotAlive(entity, operation);
  }
  [[noreturn]] static void ThrowDestroyed(const char* operation);
  [[noreturn]] static void ThrowNotAlive(EcsEntity entity, const char* operation);

  template <class T>
  EcsPool<T>* FindPool() const {
    const std::uint32_t id = EcsTypeId<T>();
    return id < pools_.size() ? static_cast<EcsPool<T>*>(pools_[id].get()) : nullptr;
  }
  template <class T>
  EcsPool<T>& PoolFor() {
    if (EcsPool<T>* pool = FindPool<T>()) [[likely]]
      return *pool;
    auto pool = std::make_unique<EcsPool<T>>(EcsTypeId<T>());
    EcsPool<T>& result = *pool;
    AdoptPool(std::move(pool));
    return result;
  }
  void AdoptPool(std::unique_ptr<IEcsPool> pool);
  void AdoptFilter(std::uint32_t filterId, std::unique_ptr<EcsFilterBase> filter, std::vector<IEcsPool*> pools);

  static void NotifyAdded(const IEcsPool& pool, std::uint32_t entityIndex) {
    for (EcsFilterBase* filter : pool.Filters()) filter->OnComponentAdded(entityIndex);
  }
  static void NotifyRemoved(const IEcsPool& pool, std::uint32_t entityIndex) {
    for (EcsFilterBase* filter : pool.Filters()) filter->OnComponentRemoved(entityIndex);
  }
  // Removes one component of a live entity and tells the filters; does not
  // recycle the entity. With an EcsPool<T> (a final class) the removal is a
  // direct call; with an IEcsPool it is virtual.
  template <class Pool>
  void RemoveComponent(Pool& pool, std::uint32_t entityIndex) {
    pool.Remove(entityIndex);
    entities_.RemoveComponent(entityIndex);
    NotifyRemoved(pool, entityIndex);
  }

  EcsEntityTable entities_;
  std::vector<std::unique_ptr<IEcsPool>> pools_;            // by component type id; null where unused
  std::vector<IEcsPool*> poolsInOrder_;                     // the non-null pools, for DestroyEntity's sweep
  std::vector<std::unique_ptr<EcsFilterBase>> filters_;     // by type id of the EcsFilter<...> type
  bool destroyed_ = false;
};

template <class T>
T& EcsWorld::Get(EcsEntity entity) {
  CheckComponentType<T>();
  CheckLive(entity, "Get");
  EcsPool<T>& pool = PoolFor<T>();
  if (T* existing = pool.TryGet(entity.index)) return *existing;
  T& added = pool.Add(entity.index);
  entities_.AddComponent(entity.index);
  NotifyAdded(pool, entity.index);
  return added;
}

template <class T>
T* EcsWorld::TryGet(EcsEntity entity) {
  CheckComponentType<T>();
  CheckUsable("TryGet");
  EcsPool<T>* pool = FindPool<T>();
  return pool != nullptr && entities_.IsAlive(entity) ? pool->TryGet(entity.index) : nullptr;
}

template <class T>
bool EcsWorld::Has(EcsEntity entity) const {
  CheckComponentType<T>();
  CheckUsable("Has");
  const EcsPool<T>* pool = FindPool<T>();
  return pool != nullptr && entities_.IsAlive(entity) && pool->Has(entity.index);
}

template <class T>
void EcsWorld::Del(EcsEntity entity) {
  CheckComponentType<T>();
  CheckUsable("Del");
  EcsPool<T>* pool = FindPool<T>();
  if (pool == nullptr || !entities_.IsAlive(entity) || !pool->Has(entity.index)) return;
  RemoveComponent(*pool, entity.index);
  if (entities_.ComponentCount(entity.index) == 0) entities_.Recycle(entity.index);
}

template <class... Inc>
EcsFilter<Inc...>& EcsWorld::Filter() {
  (CheckComponentType<Inc>(), ...);
  CheckUsable("Filter");
  const std::uint32_t filterId = EcsTypeId<EcsFilter<Inc...>>();
  if (filterId < filters_.size() && filters_[filterId] != nullptr) [[likely]]
    return static_cast<EcsFilter<Inc...>&>(*filters_[filterId]);
  // The constructor is private to keep filters owned by the world, hence no make_unique.
  std::unique_ptr<EcsFilter<Inc...>> filter(new EcsFilter<Inc...>(entities_, &PoolFor<Inc>()...));
  EcsFilter<Inc...>& result = *filter;
  AdoptFilter(filterId, std::move(filter), {&PoolFor<Inc>()...});
  return result;
}

}  // namespace redline
