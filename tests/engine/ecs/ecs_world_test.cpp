/*
 * Exercises the entity world directly: handles, components added on first access, filters that
 * follow component changes, reuse of slots, and the end of the world itself. A handle pairs a slot
 * index with a generation, so a handle to a destroyed entity stays distinct from the one for the
 * slot's next occupant. Each test builds its own world, so nothing carries over between them.
 * Where the error text matters, a table of callables is run and every message is matched against
 * the operation it came from.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>

#include "engine/ecs/ecs.h"
#include "tests/engine/ecs/ecs_test_components.h"

namespace redline {
namespace {

using ecs_test::Event;
using ecs_test::Mixed;
using ecs_test::Position;
using ecs_test::Velocity;
using ::testing::HasSubstr;

TEST(EcsEntityTest, DefaultHandleIsNullAndNeverAlive) {
  EcsWorld world;
  const EcsEntity null;
  EXPECT_TRUE(null.IsNull());
  EXPECT_FALSE(world.IsAlive(null));
  // Even once slot 0 is taken, the null handle must not name its occupant.
  const EcsEntity first = world.NewEntity();
  EXPECT_EQ(first.index, 0u);
  EXPECT_FALSE(first.IsNull());
  EXPECT_NE(first, null);
  EXPECT_FALSE(world.IsAlive(null));
}

// Get adds the component when it is absent, so the first call yields a value with all fields zero,
// false or empty, and later calls lead to that same object.
TEST(EcsWorldTest, GetOnMissingComponentAddsZeroedValueOnce) {
  EcsWorld world;
  const EcsEntity entity = world.NewEntity();
  Mixed& mixed = world.Get<Mixed>(entity);
  EXPECT_EQ(mixed.count, 0);
  EXPECT_EQ(mixed.timer, 0.0f);
  EXPECT_FALSE(mixed.isRace);
  EXPECT_TRUE(mixed.list.empty());
  EXPECT_TRUE(mixed.text.empty());
  EXPECT_EQ(mixed.shared, nullptr);
  EXPECT_TRUE(mixed.weak.expired());

  mixed.count = 7;
  mixed.list.push_back(3);
  // A second Get must return the stored value, not add a fresh one.
  EXPECT_EQ(&world.Get<Mixed>(entity), &mixed);
  EXPECT_EQ(world.Get<Mixed>(entity).count, 7);
  EXPECT_TRUE(world.Has<Mixed>(entity));
}

TEST(EcsWorldTest, GetOnMissingComponentMakesEntityEnterMatchingFilters) {
  EcsWorld world;
  // Held by reference across the changes below, so its count shows the filter being updated in
  // place rather than built afresh.
  auto& before = world.Filter<Position, Velocity>();  // exists before the components arrive
  const EcsEntity entity = world.NewEntity();
  world.Get<Position>(entity);
  EXPECT_EQ(before.Count(), 0u) << "one of two components must not be enough";
  world.Get<Velocity>(entity);
  ASSERT_EQ(before.Count(), 1u);
  EXPECT_EQ(before.GetEntity(0), entity);
  // A filter made afterwards finds entities that already match.
  auto& after = world.Filter<Velocity>();
  ASSERT_EQ(after.Count(), 1u);
  EXPECT_EQ(after.GetEntity(0), entity);
}

TEST(EcsWorldTest, TryGetAndHasNeverAdd) {
  EcsWorld world;
  auto& filter = world.Filter<Event>();
  const EcsEntity entity = world.NewEntity();
  world.Get<Position>(entity);
  EXPECT_EQ(world.TryGet<Event>(entity), nullptr);
  EXPECT_FALSE(world.Has<Event>(entity));
  // Had TryGet or Has added an Event, the entity would now be listed here.
  EXPECT_EQ(filter.Count(), 0u);
  world.Get<Event>(entity).value = 5;
  ASSERT_NE(world.TryGet<Event>(entity), nullptr);
  EXPECT_EQ(world.TryGet<Event>(entity)->value, 5);
}

TEST(EcsWorldTest, FilterIsCachedPerComponentSet) {
  EcsWorld world;
  auto* first = &world.Filter<Position, Velocity>();
  auto* second = &world.Filter<Position, Velocity>();
  EXPECT_EQ(first, second);
  // The casts to void* let the addresses of filters for different component sets be compared.
  EXPECT_NE(static_cast<void*>(&world.Filter<Position>()), static_cast<void*>(&world.Filter<Velocity>()));
}

// An entity lives while at least one component remains: with two, the first Del leaves it alive
// and the second ends it.
TEST(EcsWorldTest, DelOfLastComponentDestroysEntity) {
  EcsWorld world;
  const EcsEntity entity = world.NewEntity();
  world.Get<Position>(entity);
  world.Get<Velocity>(entity);
  world.Del<Position>(entity);
  EXPECT_TRUE(world.IsAlive(entity));
  EXPECT_FALSE(world.Has<Position>(entity));
  world.Del<Position>(entity);  // absent: nothing happens
  EXPECT_TRUE(world.IsAlive(entity));
  world.Del<Velocity>(entity);
  EXPECT_FALSE(world.IsAlive(entity));
  EXPECT_EQ(world.AliveCount(), 0u);
}

TEST(EcsWorldTest, DestroyEntityLeavesNothingForTheNextOccupantOfTheSlot) {
  EcsWorld world;
  auto& filter = world.Filter<Position>();
  const EcsEntity old = world.NewEntity();
  // The values 4 and 9 are deliberately non-zero: if the Event survived into the reused slot, the
  // last check would read 9 instead of 0.
  world.Get<Position>(old).x = 4;
  world.Get<Event>(old).value = 9;
  world.DestroyEntity(old);
  EXPECT_EQ(filter.Count(), 0u);

  const EcsEntity reused = world.NewEntity();
  // Asserted, not merely expected, because the checks below prove nothing unless the new entity
  // sits in the same slot.
  ASSERT_EQ(reused.index, old.index) << "freed slots are expected to be reused";
  EXPECT_FALSE(world.Has<Position>(reused));
  EXPECT_FALSE(world.Has<Event>(reused));
  EXPECT_EQ(world.Get<Event>(reused).value, 0);
}

TEST(EcsWorldTest, StaleHandleIsDeadAfterItsSlotIsReused) {
  EcsWorld world;
  const EcsEntity stale = world.NewEntity();
  world.Get<Event>(stale);
  world.DestroyEntity(stale);
  const EcsEntity fresh = world.NewEntity();
  world.Get<Event>(fresh).value = 1;
  ASSERT_EQ(fresh.index, stale.index);
  // The index is equal, so the generation alone separates the two handles.
  EXPECT_NE(fresh.generation, stale.generation);
  EXPECT_NE(fresh, stale);

  EXPECT_FALSE(world.IsAlive(stale));
  EXPECT_TRUE(world.IsAlive(fresh));
  // Queries and removals through the stale handle must not reach the new occupant.
  EXPECT_FALSE(world.Has<Event>(stale));
  EXPECT_EQ(world.TryGet<Event>(stale), nullptr);
  // Del through a dead handle is silently ignored, whereas DestroyEntity through the same handle
  // throws.
  world.Del<Event>(stale);
  EXPECT_TRUE(world.Has<Event>(fresh));
  EXPECT_THROW(world.DestroyEntity(stale), std::invalid_argument);
  EXPECT_TRUE(world.IsAlive(fresh));
  EXPECT_EQ(world.AliveCount(), 1u);
}

TEST(EcsWorldTest, OperationsNeedingALiveEntityNameItInTheError) {
  EcsWorld world;
  const EcsEntity entity = world.NewEntity();
  world.DestroyEntity(entity);
  // The entity is the first in a new world, hence index 0 and generation 1. The text must give the
  // generation of the handle passed in, and a default handle is described as "null entity" instead
  // of by number.
  const struct {
    const char* operation;
    const char* entityText;
    std::function<void()> call;
  } cases[] = {
      {"Get", "entity 0 (generation 1)", [&] { world.Get<Position>(entity); }},
      {"DestroyEntity", "entity 0 (generation 1)", [&] { world.DestroyEntity(entity); }},
      {"Get", "null entity", [&] { world.Get<Position>(EcsEntity{}); }},
  };
  for (const auto& c : cases) {
    try {
      c.call();
      // Does not leave the function, so the remaining rows are still tried.
      ADD_FAILURE() << c.operation << " on " << c.entityText << " did not throw";
    } catch (const std::invalid_argument& error) {
      EXPECT_THAT(error.what(), HasSubstr(c.operation));
      EXPECT_THAT(error.what(), HasSubstr(c.entityText));
      EXPECT_THAT(error.what(), HasSubstr("not alive"));
    }
  }
}

TEST(EcsWorldTest, AliveCountFollowsCreationAndDestruction) {
  EcsWorld world;
  EcsEntity entities[4];
  for (auto& entity : entities) entity = world.NewEntity();
  EXPECT_EQ(world.AliveCount(), 4u);
  world.DestroyEntity(entities[1]);
  // Losing its last component destroys this entity, so the count goes 4, then 3 after the explicit
  // destroy, then 2. The entities at 0 and 3 never had a component and still count: being empty
  // from the start does not end an entity.
  world.Get<ecs_test::Tag>(entities[2]);
  world.Del<ecs_test::Tag>(entities[2]);
  EXPECT_EQ(world.AliveCount(), 2u);
}

TEST(EcsWorldTest, DestroyEndsEveryEntityAndRefusesFurtherUse) {
  EcsWorld world;
  auto& filter = world.Filter<Position>();
  const EcsEntity entity = world.NewEntity();
  world.Get<Position>(entity);
  // Serves as a probe: the component's copy raises the use count to 2, and it falls back to 1 only
  // once the component is really destructed.
  auto shared = std::make_shared<int>(1);
  world.Get<Mixed>(world.NewEntity()).shared = shared;
  world.NewEntity();  // an empty one counts too

  world.Destroy();
  EXPECT_TRUE(world.IsDestroyed());
  EXPECT_EQ(shared.use_count(), 1) << "components must be destroyed with the world";
  // The filter reference obtained earlier must stay usable after Destroy and simply be empty.
  EXPECT_EQ(filter.Count(), 0u);
  for (EcsEntity e : filter) ADD_FAILURE() << "destroyed world still lists " << ToString(e);

  // Every operation is refused, including queries such as IsAlive and a second Destroy.
  const struct {
    const char* operation;
    std::function<void()> call;
  } uses[] = {
      {"NewEntity", [&] { world.NewEntity(); }},
      {"IsAlive", [&] { world.IsAlive(entity); }},
      {"DestroyEntity", [&] { world.DestroyEntity(entity); }},
      {"Get", [&] { world.Get<Position>(entity); }},
      {"TryGet", [&] { world.TryGet<Position>(entity); }},
      {"Has", [&] { world.Has<Position>(entity); }},
      {"Del", [&] { world.Del<Position>(entity); }},
      {"Filter", [&] { world.Filter<Velocity>(); }},
      {"AliveCount", [&] { world.AliveCount(); }},
      {"Destroy", [&] { world.Destroy(); }},
  };
  for (const auto& use : uses) {
    try {
      use.call();
      ADD_FAILURE() << use.operation << " after Destroy did not throw";
    } catch (const std::logic_error& error) {
      // The type alone would not be enough, because std::invalid_argument, thrown for dead
      // entities, is also a std::logic_error. The word "destroyed" tells the two apart.
      EXPECT_THAT(error.what(), HasSubstr(use.operation));
      EXPECT_THAT(error.what(), HasSubstr("destroyed"));
    }
  }
}

TEST(EcsWorldTest, DestroyDuringIterationIsRefused) {
  EcsWorld world;
  // One matching entity is needed, or the loop body and its check would never run.
  world.Get<ecs_test::Tag>(world.NewEntity());
  for (EcsEntity entity : world.Filter<ecs_test::Tag>()) {
    (void)entity;
    EXPECT_THROW(world.Destroy(), std::logic_error);
  }
  // The refused call must leave the world as it was, not half torn down.
  EXPECT_FALSE(world.IsDestroyed());
}

}  // namespace
}  // namespace redline
