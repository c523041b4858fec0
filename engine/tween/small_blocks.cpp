#include "engine/tween/small_blocks.h"

namespace redline::tween::detail {
namespace {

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
constexpr std::size_t kSlabBytes = 64 * 1024;

struct FreeBlock {
  FreeBlock* next;
};

// Plain data, so the thread-local needs no constructor or destructor (and
// never frees its slabs: blocks freed late still land somewhere valid).
struct Lists {
  FreeBlock* free[kClasses];
  std::byte* slab;
  std::size_t slabLeft;
};
thread_local Lists lists{};

std::size_t ClassOf(std::size_t bytes) {
  return (bytes + kGranule - 1) / kGranule;
}

}  // namespace

void* AllocateSmall(std::size_t bytes) {
  if (!kPooled || bytes == 0 || bytes > kLargestBlock) return ::operator new(bytes);
  const std::size_t cls = ClassOf(bytes);
  if (FreeBlock* block = lists.free[cls]) {
    lists.free[cls] = block->next;
    return block;
  }
  const std::size_t size = cls * kGranule;
  if (lists.slabLeft < size) {
    // The rest of the old slab is too small for this class; it goes unused.
    lists.slab = static_cast<std::byte*>(::operator new(kSlabBytes));
    lists.slabLeft = kSlabBytes;
  }
  void* block = lists.slab;
  lists.slab += size;
  lists.slabLeft -= size;
  return block;
}

void DeallocateSmall(void* block, std::size_t bytes) noexcept {
  if (!block) return;
  if (!kPooled || bytes == 0 || bytes > kLargestBlock) {
    ::operator delete(block);
    return;
  }
  auto* freed = static_cast<FreeBlock*>(block);
  const std::size_t cls = ClassOf(bytes);
  freed->next = lists.free[cls];
  lists.free[cls] = freed;
}

}  // namespace redline::tween::detail
