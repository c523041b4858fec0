#include "engine/core/small_blocks.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <memory>
#include <thread>
#include <vector>

namespace redline {
namespace {

bool Aligned(const void* p, std::size_t alignment) {
  return reinterpret_cast<std::uintptr_t>(p) % alignment == 0;
}

struct Block {
  void* memory;
  std::size_t bytes;
  unsigned char fill;
};

// Live blocks of mixed sizes, in and beyond the pooled range, must never
// overlap: each keeps its own fill through frees and reuse of the others.
TEST(SmallBlocks, LiveBlocksOfMixedSizesNeverOverlapAcrossReuse) {
  std::vector<Block> blocks;
  for (int round = 0; round < 3; ++round) {
    for (std::size_t i = 0; i < 600; ++i) {
      const std::size_t bytes = 1 + (i * 37) % 700;
      const auto fill = static_cast<unsigned char>(blocks.size());
      void* memory = AllocateSmallBlock(bytes);
      ASSERT_TRUE(Aligned(memory, alignof(std::max_align_t))) << bytes << " bytes";
      std::memset(memory, fill, bytes);
      blocks.push_back({memory, bytes, fill});
    }
    // Free every other block, so the next round reuses them among live ones.
    std::vector<Block> kept;
    for (std::size_t i = 0; i < blocks.size(); ++i) {
      const Block& b = blocks[i];
      for (std::size_t k = 0; k < b.bytes; ++k)
        ASSERT_EQ(static_cast<const unsigned char*>(b.memory)[k], b.fill)
            << "block " << i << " was overwritten";
      if (i % 2 == 0)
        DeallocateSmallBlock(b.memory, b.bytes);
      else
        kept.push_back(b);
    }
    blocks = kept;
  }
  for (const Block& b : blocks) DeallocateSmallBlock(b.memory, b.bytes);
}

struct Small {
  int value = 0;
  explicit Small(int v) : value(v) {}
};
struct alignas(64) OverAligned {
  char bytes[64] = {};
};
struct Large {
  char bytes[4096] = {};
};

TEST(SmallBlocks, SharedObjectsOfAnySizeOrAlignmentWork) {
  std::vector<std::shared_ptr<Small>> small;
  for (int i = 0; i < 1000; ++i)
    small.push_back(std::allocate_shared<Small>(SmallBlockAllocator<Small>{}, i));
  small.erase(small.begin(), small.begin() + 500);
  for (int i = 0; i < 500; ++i)
    small.push_back(std::allocate_shared<Small>(SmallBlockAllocator<Small>{}, -i));
  for (int i = 0; i < 500; ++i) {
    EXPECT_EQ(small[std::size_t(i)]->value, 500 + i);
    EXPECT_EQ(small[std::size_t(500 + i)]->value, -i);
  }
  const auto aligned = std::allocate_shared<OverAligned>(SmallBlockAllocator<OverAligned>{});
  EXPECT_TRUE(Aligned(aligned.get(), 64));
  const auto large = std::allocate_shared<Large>(SmallBlockAllocator<Large>{});
  large->bytes[4095] = 1;
  EXPECT_EQ(large->bytes[4095], 1);
}

// A block freed on another thread joins that thread's lists; both threads
// go on allocating safely.
TEST(SmallBlocks, BlocksFreedOnAnotherThreadStayUsable) {
  std::vector<std::shared_ptr<Small>> made;
  for (int i = 0; i < 100; ++i) made.push_back(std::allocate_shared<Small>(SmallBlockAllocator<Small>{}, i));
  std::thread([&] {
    made.clear();
    for (int i = 0; i < 100; ++i)
      made.push_back(std::allocate_shared<Small>(SmallBlockAllocator<Small>{}, i));
  }).join();
  for (int i = 0; i < 100; ++i) EXPECT_EQ(made[std::size_t(i)]->value, i);
  made.clear();
  const auto again = std::allocate_shared<Small>(SmallBlockAllocator<Small>{}, 7);
  EXPECT_EQ(again->value, 7);
}

// A reservation is a floor on what the lists have taken, not an addition:
// blocks that fit come out of it, and asking again (every scene load does)
// takes nothing more. Run on a fresh thread, whose lists start empty.
TEST(SmallBlocks, AReservationIsTakenOnceAndServesTheBlocksThatFit) {
  std::thread([] {
    // Room for a slab in each of the pools used below.
    constexpr std::size_t kReserved = 512 * 1024;
    ReserveSmallBlocks(kReserved);
    const std::size_t taken = SmallBlockBytesTaken();
    if (taken == 0) return;  // sanitizer builds use the plain heap
    EXPECT_GE(taken, kReserved);
    EXPECT_LT(taken, kReserved + 64 * 1024);
    ReserveSmallBlocks(kReserved);
    EXPECT_EQ(SmallBlockBytesTaken(), taken);
    // Well inside the reservation: mixed types and sizes take nothing new.
    std::vector<std::shared_ptr<Small>> objects;
    std::vector<Block> arrays;
    for (int i = 0; i < 500; ++i) {
      objects.push_back(std::allocate_shared<Small>(SmallBlockAllocator<Small>{}, i));
      const std::size_t bytes = 16 + std::size_t(i % 8) * 24;
      void* memory = AllocateSmallBlock(bytes);
      std::memset(memory, i & 0xff, bytes);
      arrays.push_back({memory, bytes, static_cast<unsigned char>(i & 0xff)});
    }
    EXPECT_EQ(SmallBlockBytesTaken(), taken);
    for (int i = 0; i < 500; ++i) EXPECT_EQ(objects[std::size_t(i)]->value, i);
    for (const Block& b : arrays) {
      EXPECT_EQ(static_cast<const unsigned char*>(b.memory)[b.bytes - 1], b.fill);
      DeallocateSmallBlock(b.memory, b.bytes);
    }
    // A larger reservation tops up to the new floor.
    ReserveSmallBlocks(2 * kReserved);
    EXPECT_GE(SmallBlockBytesTaken(), 2 * kReserved);
    EXPECT_LT(SmallBlockBytesTaken(), 2 * kReserved + 64 * 1024);
  }).join();
}

}  // namespace
}  // namespace redline
