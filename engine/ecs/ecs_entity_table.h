#pragma once
// The world's record of entity slots: which are alive, their generation and how
// many components each carries. Freed slots are reused last-in first-out, with
// the generation bumped so old handles to the slot stop being alive.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/ecs/ecs_entity.h"

namespace redline {

class EcsEntityTable {
 public:
  EcsEntity Create() {
    if (!freeIndices_.empty()) {
      const std::uint32_t index = freeIndices_.back();
      freeIndices_.pop_back();
      records_[index].componentCount = kAlive;
      ++aliveCount_;
      return {index, records_[index].generation};
    }
    records_.push_back(Record{1, kAlive});
    ++aliveCount_;
    return {static_cast<std::uint32_t>(records_.size() - 1), 1};
  }

  // The entity must be alive and carry no components any more.
  void Recycle(std::uint32_t index) {
    Record& record = records_[index];
    record.componentCount = 0;
    // Skip 0 on wrap-around: it is the null handle's generation.
    record.generation = record.generation == UINT32_MAX ? 1 : record.generation + 1;
    --aliveCount_;
    freeIndices_.push_back(index);
  }

  bool IsAlive(EcsEntity entity) const {
    return entity.index < records_.size() && records_[entity.index].IsAlive() &&
           records_[entity.index].generation == entity.generation;
  }

  // The live entity in slot `index`, or the null handle when the slot is free.
  EcsEntity HandleAt(std::uint32_t index) const {
    if (index >= records_.size() || !records_[index].IsAlive()) return {};
    return {index, records_[index].generation};
  }

  // The generation of slot `index` (the live entity's, or the next one's when the slot is free).
  std::uint32_t GenerationAt(std::uint32_t index) const { return records_[index].generation; }

  std::uint32_t ComponentCount(std::uint32_t index) const { return records_[index].componentCount & ~kAlive; }
  void AddComponent(std::uint32_t index) { ++records_[index].componentCount; }
  void RemoveComponent(std::uint32_t index) { --records_[index].componentCount; }

  std::size_t SlotCount() const { return records_.size(); }
  std::size_t AliveCount() const { return aliveCount_; }

 private:
  // The top bit of the count says the slot is alive: eight bytes a record.
  static constexpr std::uint32_t kAlive = 0x8000'0000u;
  struct Record {
    std::uint32_t generation;
    std::uint32_t componentCount;
    bool IsAlive() const { return (componentCount & kAlive) != 0; }
  };
  std::vector<Record> records_;
  std::vector<std::uint32_t> freeIndices_;
  std::size_t aliveCount_ = 0;
};

}  // namespace redline
