#pragma once
// Storage of one component type: a sparse map from entity index to a slot in
// paged storage. Pages never move, so a component's address is stable until
// that component itself is removed; adding or removing other components (of
// any type) never invalidates a reference obtained earlier. Freed slots are
// reused, so short-lived event components cost no allocation once warm, and
// the list of them lives in the freed slots themselves.
#include <algorithm>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <new>
#include <vector>

namespace redline {

class EcsFilterBase;

class IEcsPool {
 public:
  explicit IEcsPool(std::uint32_t typeId) : typeId_(typeId) {}
  virtual ~IEcsPool() = default;
  IEcsPool(const IEcsPool&) = delete;
  IEcsPool& operator=(const IEcsPool&) = delete;

  // Not virtual: the world asks every pool when it destroys an entity.
  bool Has(std::uint32_t entityIndex) const {
    return entityIndex < sparse_.size() && sparse_[entityIndex] != 0;
  }
  // Destroys the entity's component; the entity must have one.
  virtual void Remove(std::uint32_t entityIndex) = 0;
  virtual std::size_t Size() const = 0;
  std::uint32_t TypeId() const { return typeId_; }
  // The filters that include this type, told of every add and removal.
  const std::vector<EcsFilterBase*>& Filters() const { return filters_; }
  void AddFilter(EcsFilterBase* filter) { filters_.push_back(filter); }

 protected:
  std::vector<std::uint32_t> sparse_;  // entity index -> slot + 1; 0 means absent

 private:
  std::uint32_t typeId_;
  std::vector<EcsFilterBase*> filters_;
};

template <class T>
class EcsPool final : public IEcsPool {
 public:
  explicit EcsPool(std::uint32_t typeId) : IEcsPool(typeId) {}

  ~EcsPool() override {
    for (const std::uint32_t slot : sparse_) {
      if (slot != 0) std::destroy_at(SlotAddress(slot - 1));
    }
  }

  T* TryGet(std::uint32_t entityIndex) {
    return Has(entityIndex) ? SlotAddress(sparse_[entityIndex] - 1) : nullptr;
  }

  // The entity must have a T.
  T& At(std::uint32_t entityIndex) { return *SlotAddress(sparse_[entityIndex] - 1); }

  // Adds a value-initialised T{}; the entity must not have one yet.
  T& Add(std::uint32_t entityIndex) {
    if (entityIndex >= sparse_.size()) sparse_.resize(entityIndex + 1, 0);
    if (freeHead_ == kNoSlot) GrowOneSlot();
    const std::uint32_t slot = freeHead_;
    const std::uint32_t next = NextFree(slot);
    // Construct before touching the bookkeeping, so a throwing T{} leaves the pool unchanged.
    T* component;
    try {
      component = ::new (RawAddress(slot)) T{};
    } catch (...) {
      SetNextFree(slot, next);
      throw;
    }
    freeHead_ = next;
    sparse_[entityIndex] = slot + 1;
    ++size_;
    return *component;
  }

  void Remove(std::uint32_t entityIndex) override {
    const std::uint32_t slot = sparse_[entityIndex] - 1;
    sparse_[entityIndex] = 0;
    --size_;
    std::destroy_at(SlotAddress(slot));
    SetNextFree(slot, freeHead_);  // reused last-in first-out
    freeHead_ = slot;
  }

  std::size_t Size() const override { return size_; }

 private:
  static constexpr std::uint32_t kNoSlot = UINT32_MAX;

  // A free slot holds the index of the next free one in its own bytes, so
  // the free list costs no memory of its own; hence at least four bytes.
  struct alignas(std::max(alignof(T), alignof(std::uint32_t))) Slot {
    std::byte bytes[std::max(sizeof(T), sizeof(std::uint32_t))];
  };
  // About 16 KiB a page, a power of two so slot arithmetic is shifts and masks.
  static constexpr std::size_t kSlotsPerPage =
      std::bit_floor(std::max<std::size_t>(1, 16384 / sizeof(Slot)));

  void* RawAddress(std::uint32_t slot) const { return &pages_[slot / kSlotsPerPage][slot % kSlotsPerPage]; }

  // Only for slots that hold a live component.
  T* SlotAddress(std::uint32_t slot) const { return std::launder(static_cast<T*>(RawAddress(slot))); }

  std::uint32_t NextFree(std::uint32_t slot) const {
    std::uint32_t next;
    std::memcpy(&next, RawAddress(slot), sizeof next);
    return next;
  }
  void SetNextFree(std::uint32_t slot, std::uint32_t next) { std::memcpy(RawAddress(slot), &next, sizeof next); }

  void GrowOneSlot() {
    const std::uint32_t slot = slotCount_;
    if (slot % kSlotsPerPage == 0) pages_.emplace_back(new Slot[kSlotsPerPage]);
    ++slotCount_;
    SetNextFree(slot, freeHead_);
    freeHead_ = slot;
  }

  std::vector<std::unique_ptr<Slot[]>> pages_;
  std::uint32_t slotCount_ = 0;
  std::uint32_t freeHead_ = kNoSlot;  // first of the free slots, linked through their bytes
  std::size_t size_ = 0;
};

}  // namespace redline
