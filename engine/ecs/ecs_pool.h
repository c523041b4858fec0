#pragma once
// Storage of one component type: a sparse map from entity index to a slot in
// paged storage. Pages never move, so a component's address is stable until
// that component itself is removed; adding or removing other components (of
// any type) never invalidates a reference obtained earlier. Freed slots are
// reused, so short-lived event components cost no allocation once warm.
#include <algorithm>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <new>
#include <vector>

namespace redline {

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

 protected:
  std::vector<std::uint32_t> sparse_;  // entity index -> slot + 1; 0 means absent

 private:
  std::uint32_t typeId_;
};

template <class T>
class EcsPool final : public IEcsPool {
 public:
  explicit EcsPool(std::uint32_t typeId) : IEcsPool(typeId) {}

  ~EcsPool() override {
    for (std::uint32_t slot = 0; slot < owners_.size(); ++slot) {
      if (owners_[slot] != kFreeSlot) std::destroy_at(SlotAddress(slot));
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
    if (freeSlots_.empty()) GrowOneSlot();
    const std::uint32_t slot = freeSlots_.back();
    // Construct before touching the bookkeeping, so a throwing T{} leaves the pool unchanged.
    T* component = ::new (RawAddress(slot)) T{};
    freeSlots_.pop_back();
    owners_[slot] = entityIndex;
    sparse_[entityIndex] = slot + 1;
    ++size_;
    return *component;
  }

  void Remove(std::uint32_t entityIndex) override {
    const std::uint32_t slot = sparse_[entityIndex] - 1;
    sparse_[entityIndex] = 0;
    owners_[slot] = kFreeSlot;
    --size_;
    freeSlots_.push_back(slot);  // never reallocates: capacity is reserved in GrowOneSlot
    std::destroy_at(SlotAddress(slot));
  }

  std::size_t Size() const override { return size_; }

 private:
  static constexpr std::uint32_t kFreeSlot = UINT32_MAX;
  // About 16 KiB a page, a power of two so slot arithmetic is shifts and masks.
  static constexpr std::size_t kSlotsPerPage = std::bit_floor(std::max<std::size_t>(1, 16384 / sizeof(T)));

  struct alignas(T) Slot {
    std::byte bytes[sizeof(T)];
  };

  void* RawAddress(std::uint32_t slot) const { return &pages_[slot / kSlotsPerPage][slot % kSlotsPerPage]; }

  // Only for slots that hold a live component.
  T* SlotAddress(std::uint32_t slot) const { return std::launder(static_cast<T*>(RawAddress(slot))); }

  void GrowOneSlot() {
    const std::size_t slot = owners_.size();
    if (slot % kSlotsPerPage == 0) pages_.emplace_back(new Slot[kSlotsPerPage]);
    owners_.push_back(kFreeSlot);
    freeSlots_.reserve(owners_.capacity());
    freeSlots_.push_back(static_cast<std::uint32_t>(slot));
  }

  std::vector<std::unique_ptr<Slot[]>> pages_;
  std::vector<std::uint32_t> owners_;     // slot -> entity index, or kFreeSlot
  std::vector<std::uint32_t> freeSlots_;  // reused last-in first-out
  std::size_t size_ = 0;
};

}  // namespace redline
