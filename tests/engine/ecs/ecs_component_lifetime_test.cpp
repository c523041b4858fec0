#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <memory>
#include <ostream>
#include <stdexcept>
#include <vector>

#include "engine/ecs/ecs.h"
#include "tests/engine/ecs/ecs_test_components.h"

namespace redline {
namespace {

using ecs_test::Mixed;
using ecs_test::Position;

struct Removal {
  const char* name;
  std::function<void(EcsWorld&, EcsEntity)> remove;
  friend void PrintTo(const Removal& removal, std::ostream* out) { *out << removal.name; }
};

class EcsComponentRemovalTest : public ::testing::TestWithParam<Removal> {};

// Non-trivial members must really be destroyed (shared owners released, heap
// memory freed: the ASan build reports leaks).
TEST_P(EcsComponentRemovalTest, ReleasesNonTrivialMembers) {
  auto shared = std::make_shared<int>(42);
  {
    EcsWorld world;
    const EcsEntity entity = world.NewEntity();
    world.Get<Position>(entity);  // so the entity outlives a Del of Mixed
    Mixed& mixed = world.Get<Mixed>(entity);
    mixed.shared = shared;
    mixed.list.assign(1000, 7);
    mixed.text = std::string(200, 'x');
    ASSERT_EQ(shared.use_count(), 2);
    GetParam().remove(world, entity);
    EXPECT_EQ(shared.use_count(), 1) << GetParam().name << " kept the component alive";
  }
  EXPECT_EQ(shared.use_count(), 1);
}

INSTANTIATE_TEST_SUITE_P(
    Ways, EcsComponentRemovalTest,
    ::testing::Values(Removal{"Del", [](EcsWorld& w, EcsEntity e) { w.Del<Mixed>(e); }},
                      Removal{"DestroyEntity", [](EcsWorld& w, EcsEntity e) { w.DestroyEntity(e); }},
                      Removal{"WorldDestroy", [](EcsWorld& w, EcsEntity) { w.Destroy(); }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(EcsComponentLifetimeTest, WorldDestructorFreesComponentsLeftAlive) {
  auto shared = std::make_shared<int>(1);
  {
    EcsWorld world;
    for (int i = 0; i < 100; ++i) world.Get<Mixed>(world.NewEntity()).shared = shared;
  }
  EXPECT_EQ(shared.use_count(), 1);
}

TEST(EcsComponentLifetimeTest, ReusedSlotStartsFromAFreshValue) {
  EcsWorld world;
  const EcsEntity first = world.NewEntity();
  Mixed& old = world.Get<Mixed>(first);
  old.count = 5;
  old.list = {1, 2, 3};
  old.text = "left over";
  world.DestroyEntity(first);

  const Mixed& fresh = world.Get<Mixed>(world.NewEntity());
  EXPECT_EQ(fresh.count, 0);
  EXPECT_TRUE(fresh.list.empty());
  EXPECT_TRUE(fresh.text.empty());
}

TEST(EcsComponentLifetimeTest, ReferenceSurvivesOtherComponentsOfItsTypeComingAndGoing) {
  EcsWorld world;
  const EcsEntity kept = world.NewEntity();
  Mixed& component = world.Get<Mixed>(kept);
  component.text = "kept";
  component.list = {4, 5};

  std::vector<EcsEntity> others;
  for (int i = 0; i < 5000; ++i) {
    others.push_back(world.NewEntity());
    world.Get<Mixed>(others.back()).count = i;
  }
  // Removing from the front and middle would move the last element in a swap-remove pool.
  for (std::size_t i = 0; i < others.size(); i += 2) world.DestroyEntity(others[i]);

  EXPECT_EQ(&world.Get<Mixed>(kept), &component);
  EXPECT_EQ(component.text, "kept");
  EXPECT_EQ(component.list, (std::vector<int>{4, 5}));
  for (std::size_t i = 1; i < others.size(); i += 2) {
    ASSERT_EQ(world.Get<Mixed>(others[i]).count, static_cast<int>(i)) << "entity " << i << " lost its value";
  }
}

// Freed slots are chained through their own bytes, so components smaller
// than the chain's link (tags), over-aligned ones and plain ones must all
// come back as distinct, aligned, value-initialised slots, last freed first.
template <class T>
void CheckSlotReuse() {
  EcsWorld world;
  std::vector<EcsEntity> entities;
  std::vector<const T*> addresses;
  for (int i = 0; i < 3000; ++i) {
    entities.push_back(world.NewEntity());
    addresses.push_back(&world.Get<T>(entities.back()));
    ASSERT_EQ(reinterpret_cast<std::uintptr_t>(addresses.back()) % alignof(T), 0u);
  }
  // Free every third, then the last freed comes back first.
  std::vector<const T*> freed;
  for (std::size_t i = 0; i < entities.size(); i += 3) {
    world.DestroyEntity(entities[i]);
    freed.push_back(addresses[i]);
  }
  std::vector<const T*> live;
  for (std::size_t i = 0; i < entities.size(); ++i)
    if (i % 3 != 0) live.push_back(addresses[i]);
  for (auto slot = freed.rbegin(); slot != freed.rend(); ++slot) {
    const T& reused = world.Get<T>(world.NewEntity());
    ASSERT_EQ(&reused, *slot);
    EXPECT_TRUE(reused == T{}) << "a reused slot kept bytes of the free list";
    live.push_back(&reused);
  }
  // And the next one is new: no slot is handed out twice.
  live.push_back(&world.Get<T>(world.NewEntity()));
  std::sort(live.begin(), live.end());
  EXPECT_EQ(std::adjacent_find(live.begin(), live.end()), live.end());
}

struct TinyTag {
  friend bool operator==(const TinyTag&, const TinyTag&) = default;
};
struct alignas(64) WideAligned {
  int value;
  friend bool operator==(const WideAligned&, const WideAligned&) = default;
};
struct Plain {
  std::uint32_t a, b, c;
  friend bool operator==(const Plain&, const Plain&) = default;
};

TEST(EcsComponentLifetimeTest, FreedSlotsComeBackLastFirstForEveryKindOfComponent) {
  CheckSlotReuse<TinyTag>();
  CheckSlotReuse<WideAligned>();
  CheckSlotReuse<Plain>();
}

struct ThrowsOnConstruction {
  static inline bool fail = false;
  int value;
  ThrowsOnConstruction() : value(0) {
    if (fail) throw std::runtime_error("cannot make one");
  }
};

// A component whose construction fails leaves the pool as it was: the freed
// slot it would have taken is still free, and is taken next.
TEST(EcsComponentLifetimeTest, AFailedConstructionKeepsTheFreeSlot) {
  EcsWorld world;
  const EcsEntity first = world.NewEntity();
  const ThrowsOnConstruction* slot = &world.Get<ThrowsOnConstruction>(first);
  world.Get<Plain>(world.NewEntity());  // keeps a live entity around
  world.DestroyEntity(first);
  const EcsEntity second = world.NewEntity();
  world.Get<Plain>(second);
  ThrowsOnConstruction::fail = true;
  EXPECT_THROW(world.Get<ThrowsOnConstruction>(second), std::runtime_error);
  ThrowsOnConstruction::fail = false;
  EXPECT_FALSE(world.Has<ThrowsOnConstruction>(second));
  EXPECT_EQ(&world.Get<ThrowsOnConstruction>(second), slot);
  EXPECT_EQ(&world.Get<ThrowsOnConstruction>(world.NewEntity()), slot + 1) << "a slot handed out twice or lost";
}

}  // namespace
}  // namespace redline
