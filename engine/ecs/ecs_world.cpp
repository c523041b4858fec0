/*
 * Does the world's type-independent work: tearing down entities, ending the world, and registering
 * the pools and filters that the header's templates create. World teardown runs through entity
 * teardown, so filters hear of each component removed. Adopted filters join their pools'
 * notification lists here.
 */
#include "engine/ecs/ecs_world.h"

#include <fmt/format.h>

#include <stdexcept>

namespace redline {

void EcsWorld::ThrowDestroyed(const char* operation) {
  throw std::logic_error(fmt::format("EcsWorld::{}: the world has been destroyed", operation));
}

void EcsWorld::ThrowNotAlive(EcsEntity entity, const char* operation) {
  throw std::invalid_argument(fmt::format("EcsWorld::{}: {} is not alive", operation, ToString(entity)));
}

void EcsWorld::DestroyEntity(EcsEntity entity) {
  CheckLive(entity, "DestroyEntity");
  for (IEcsPool* pool : poolsInOrder_) {
    // An entity with two components leaves the loop after the second removal, however many pools
    // remain.
    if (entities_.ComponentCount(entity.index) == 0) break;
    if (pool->Has(entity.index)) RemoveComponent(*pool, entity.index);
  }
  entities_.Recycle(entity.index);
}

void EcsWorld::Destroy() {
  CheckUsable("Destroy");
  for (const auto& filter : filters_) {
    if (filter != nullptr && filter->IsIterating()) {
      throw std::logic_error("EcsWorld::Destroy: called while a filter is being iterated");
    }
  }
  for (std::uint32_t index = 0; index < entities_.SlotCount(); ++index) {
    const EcsEntity entity = entities_.HandleAt(index);
    if (!entity.IsNull()) DestroyEntity(entity);
  }
  // Set last, because DestroyEntity throws once the world counts as destroyed.
  destroyed_ = true;
}

void EcsWorld::AdoptPool(std::unique_ptr<IEcsPool> pool) {
  const std::uint32_t id = pool->TypeId();
  if (id >= pools_.size()) pools_.resize(id + 1);
  poolsInOrder_.push_back(pool.get());
  pools_[id] = std::move(pool);
}

void EcsWorld::AdoptFilter(std::uint32_t filterId, std::unique_ptr<EcsFilterBase> filter,
                           std::vector<IEcsPool*> pools) {
  // Filled before registration, so if this throws, no pool keeps a pointer to the freed filter.
  filter->Populate();
  for (IEcsPool* pool : pools) pool->AddFilter(filter.get());
  if (filterId >= filters_.size()) filters_.resize(filterId + 1);
  filters_[filterId] = std::move(filter);
}

}  // namespace redline
