#pragma once
// Internal: recycled memory for the tween engine's many small, short-lived
// objects (nodes, their status, sequence items). A burst of effects makes
// and drops tens of thousands of them within a second; taking them from
// per-size free lists instead of the general heap makes both cheap, and the
// memory stays mapped for the next burst instead of going back to the
// system in between.
//
// Each thread has its own lists, so a block freed on another thread simply
// joins that thread's lists. Memory taken for the lists is kept for the
// life of the process. Sanitizer builds use the plain heap, so use after
// free stays detectable.
#include <cstddef>
#include <new>

namespace redline::tween::detail {

void* AllocateSmall(std::size_t bytes);
void DeallocateSmall(void* block, std::size_t bytes) noexcept;

// For std::allocate_shared and containers.
template <class T>
struct SmallBlockAllocator {
  using value_type = T;
  SmallBlockAllocator() = default;
  template <class U>
  SmallBlockAllocator(const SmallBlockAllocator<U>&) noexcept {}

  T* allocate(std::size_t n) {
    static_assert(alignof(T) <= alignof(std::max_align_t));
    return static_cast<T*>(AllocateSmall(n * sizeof(T)));
  }
  void deallocate(T* block, std::size_t n) noexcept { DeallocateSmall(block, n * sizeof(T)); }

  template <class U>
  bool operator==(const SmallBlockAllocator<U>&) const noexcept {
    return true;
  }
};

}  // namespace redline::tween::detail
