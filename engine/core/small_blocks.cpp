#include "engine/core/small_blocks.h"

#include <cstring>

namespace redline {
namespace {

using small_blocks::FreeBlock;
using small_blocks::Pool;

#if defined(__SANITIZE_ADDRESS__)
constexpr bool kPooled = false;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool kPooled = false;
#else
constexpr bool kPooled = true;
#endif
#else
constexpr bool kPooled = true;
#endif

constexpr std::size_t kGranule = alignof(std::max_align_t);  // every block keeps this alignment
constexpr std::size_t kLargestBlock = 512;                   // larger requests use the heap
constexpr std::size_t kClasses = kLargestBlock / kGranule + 1;
constexpr std::size_t kSlabBytes = 32 * 1024;

// Plain data, so the thread-locals need no constructor or destructor (and
// never free their slabs: blocks freed late still land somewhere valid).
// One pool per size for arrays; the pools per type live in the header.
thread_local Pool sized[kClasses]{};
// Slabs taken ahead by ReserveSmallBlocks, each linked through its first bytes.
thread_local FreeBlock* spareSlabs = nullptr;
thread_local std::size_t slabBytesTaken = 0;

std::size_t RoundedSize(std::size_t bytes) {
  return (bytes + kGranule - 1) / kGranule * kGranule;
}

bool Pooled(std::size_t bytes) {
  return kPooled && bytes != 0 && bytes <= kLargestBlock;
}

void* CutFromSlab(Pool& pool, std::size_t bytes) {
  const std::size_t size = RoundedSize(bytes);
  if (pool.slabLeft < size) {
    // The rest of the old slab is too small for this block; it goes unused.
    if (spareSlabs) {
      pool.slab = reinterpret_cast<std::byte*>(spareSlabs);
      spareSlabs = spareSlabs->next;
    } else {
      pool.slab = static_cast<std::byte*>(::operator new(kSlabBytes));
      slabBytesTaken += kSlabBytes;
    }
    pool.slabLeft = kSlabBytes;
  }
  void* block = pool.slab;
  pool.slab += size;
  pool.slabLeft -= size;
  return block;
}

void* Pop(FreeBlock*& list) {
  FreeBlock* block = list;
  list = block->next;
  // Freed blocks may be cold; fetching the next one now keeps the following
  // allocation from this list from waiting on memory.
  __builtin_prefetch(list, 1);
  return block;
}

void Push(FreeBlock*& list, void* block) {
  auto* freed = static_cast<FreeBlock*>(block);
  freed->next = list;
  list = freed;
}

}  // namespace

void* small_blocks::Take(Pool& pool, std::size_t bytes) {
  if (!Pooled(bytes)) return ::operator new(bytes);
  return pool.free ? Pop(pool.free) : CutFromSlab(pool, bytes);
}

void small_blocks::Give(Pool& pool, void* block, std::size_t bytes) noexcept {
  if (!block) return;
  if (!Pooled(bytes)) {
    ::operator delete(block);
    return;
  }
  Push(pool.free, block);
}

void ReserveSmallBlocks(std::size_t bytes) {
  if (!kPooled) return;
  while (slabBytesTaken < bytes) {
    void* slab = ::operator new(kSlabBytes);
    // Written now, so its pages are faulted in here and not during a burst.
    std::memset(slab, 0, kSlabBytes);
    slabBytesTaken += kSlabBytes;
    Push(spareSlabs, slab);
  }
}

std::size_t SmallBlockBytesTaken() noexcept {
  return slabBytesTaken;
}

void* AllocateSmallBlock(std::size_t bytes) {
  if (!Pooled(bytes)) return ::operator new(bytes);
  return small_blocks::Take(sized[RoundedSize(bytes) / kGranule], bytes);
}

void DeallocateSmallBlock(void* block, std::size_t bytes) noexcept {
  if (!Pooled(bytes)) {
    ::operator delete(block);
    return;
  }
  small_blocks::Give(sized[RoundedSize(bytes) / kGranule], block, bytes);
}

}  // namespace redline
