#include "engine/ecs/ecs_filter.h"

#include <fmt/format.h>

#include <algorithm>
#include <stdexcept>

namespace redline {

EcsEntity EcsFilterBase::GetEntity(std::size_t i) const {
  if (i >= dense_.size()) {
    throw std::out_of_range(
        fmt::format("EcsFilter::GetEntity: index {} is past the count {}", i, dense_.size()));
  }
  return EntityAt(i);
}

void EcsFilterBase::ThrowUnusable(std::size_t i) const {
  if (i >= dense_.size()) {
    throw std::out_of_range(fmt::format("EcsFilter::Get: index {} is past the count {}", i, dense_.size()));
  }
  throw std::logic_error(fmt::format(
      "EcsFilter::Get: entry {} ({}) was destroyed or lost a component during the running iteration", i,
      ToString(EntityAt(i))));
}

void EcsFilterBase::Populate() {
  // Sized exactly first: grown entry by entry, a filter made over a full world would hold up to
  // twice the room its entries take.
  std::size_t matching = 0;
  std::size_t indexEnd = 0;
  for (std::uint32_t index = 0; index < entities_.SlotCount(); ++index) {
    if (entities_.HandleAt(index).IsNull() || !Matches(index)) continue;
    ++matching;
    indexEnd = index + std::size_t{1};
  }
  dense_.reserve(matching);
  sparse_.reserve(indexEnd);
  for (std::uint32_t index = 0; index < indexEnd; ++index) {
    const EcsEntity entity = entities_.HandleAt(index);
    if (!entity.IsNull() && Matches(index)) AppendEntity(index);
  }
}

void EcsFilterBase::Unlock() {
  if (--lockCount_ > 0) return;
  // Marks off first: reconciling moves entries, and with them their sparse values.
  for (const std::uint32_t entityIndex : pending_) {
    if (entityIndex < sparse_.size()) sparse_[entityIndex] &= ~kTouched;
  }
  if (anyTouched_) std::fill(touchedBits_.begin(), touchedBits_.end(), std::uint64_t{0});
  anyTouched_ = false;
  // Reconciling is idempotent, so repeated indices and add-then-remove sequences need no special care.
  for (const std::uint32_t entityIndex : pending_) Reconcile(entityIndex);
  pending_.clear();
}

EcsFilterIterator::Run EcsFilterIterator::FindRun(const EcsFilterBase& filter, std::size_t position,
                                                  std::size_t end) {
  for (; position < end; ++position) {
    if (!filter.IsTouched(position)) return {position, filter.CleanRunEnd(position, end), filter.changes_};
    // Handed out, but read through the pools.
    if (filter.IsVisitable(position)) return {position, position, filter.changes_};
  }
  return {end, end, filter.changes_};
}

void EcsFilterBase::Reconcile(std::uint32_t entityIndex) {
  const EcsEntity current = entities_.HandleAt(entityIndex);
  const bool belongs = !current.IsNull() && Matches(entityIndex);
  if (Contains(entityIndex)) {
    // An entry that still belongs stays: it names its slot's entity now, even one that
    // replaced the entity it had.
    if (!belongs) RemoveEntity(entityIndex);
  } else if (belongs) {
    AppendEntity(entityIndex);
  }
}

}  // namespace redline
