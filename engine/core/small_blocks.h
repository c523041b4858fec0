#pragma once
// Recycled memory for the engine's many small, short-lived objects: scene
// objects and their components, tween nodes and their status. A burst of
// effects makes and drops tens of thousands of them within a second; taking
// them from free lists (per type, see below) instead of the general heap
// makes both cheap, and the memory stays mapped for the next burst instead
// of going back to the system (and faulting in again) in between.
//
// Each thread has its own lists, so a block freed on another thread simply
// joins that thread's lists. Memory taken for the lists is kept for the
// life of the process. Sanitizer builds use the plain heap, so use after
// free stays detectable.
#include <cstddef>
#include <new>

namespace redline {

// By size, for arrays and anything without a list of its own.
void* AllocateSmallBlock(std::size_t bytes);
void DeallocateSmallBlock(void* block, std::size_t bytes) noexcept;

// Makes sure this thread's lists have taken at least `bytes` from the system
// in all (slabs in use count too, so calling it again at every scene load
// adds nothing) and have written to it, so the first burst that fits faults
// in no fresh pages. Does nothing in sanitizer builds.
void ReserveSmallBlocks(std::size_t bytes);
// What this thread's lists have taken from the system so far, in bytes.
std::size_t SmallBlockBytesTaken() noexcept;

namespace small_blocks {

struct FreeBlock {
  FreeBlock* next;
};
struct Pool {
  FreeBlock* free;
  std::byte* slab;
  std::size_t slabLeft;
};
// Single objects have a pool per type, not per size: kinds that share a
// size but die at different times would interleave in one list, and each
// new burst would then be spread over ever more memory (every object on
// its own page after a few bursts). Per type, objects of one kind made
// together lie together, and a burst freed in order comes back in order,
// so passes over many objects of a kind stay dense.
template <class T>
inline thread_local Pool pool{};

// A block from the pool's list, or a fresh one cut from its slab.
void* Take(Pool& pool, std::size_t bytes);
void Give(Pool& pool, void* block, std::size_t bytes) noexcept;

}  // namespace small_blocks

// For std::allocate_shared and containers.
template <class T>
struct SmallBlockAllocator {
  using value_type = T;
  SmallBlockAllocator() = default;
  template <class U>
  SmallBlockAllocator(const SmallBlockAllocator<U>&) noexcept {}

  T* allocate(std::size_t n) {
    // Blocks keep max_align_t alignment; a type that needs more uses the heap.
    if constexpr (alignof(T) > alignof(std::max_align_t))
      return static_cast<T*>(::operator new(n * sizeof(T), std::align_val_t(alignof(T))));
    else if (n == 1)
      return static_cast<T*>(small_blocks::Take(small_blocks::pool<T>, sizeof(T)));
    else
      return static_cast<T*>(AllocateSmallBlock(n * sizeof(T)));
  }
  void deallocate(T* block, std::size_t n) noexcept {
    if constexpr (alignof(T) > alignof(std::max_align_t))
      ::operator delete(block, std::align_val_t(alignof(T)));
    else if (n == 1)
      small_blocks::Give(small_blocks::pool<T>, block, sizeof(T));
    else
      DeallocateSmallBlock(block, n * sizeof(T));
  }

  template <class U>
  bool operator==(const SmallBlockAllocator<U>&) const noexcept {
    return true;
  }
};

}  // namespace redline
