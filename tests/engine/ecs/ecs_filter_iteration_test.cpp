/*
 * Checks what an EcsFilter hands out when the world changes in the middle of a loop over it. The
 * fixture fills a world with five matching entities; the tests create, destroy or alter entities
 * from the loop body, then compare the visits, counts and component addresses with the world. The
 * rule they pin down is that a filter's own entries and count stay fixed until the outermost
 * iteration over it ends, while entries that stopped matching are skipped and component reads
 * follow the world as it now is. World Get adds a component the entity lacks, so a bare Get call
 * is how an entity comes to match. Two parameterized suites run named changes through one loop
 * each, aimed at the visited entity or at one still ahead.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <ostream>
#include <stdexcept>
#include <vector>

#include "engine/ecs/ecs.h"
#include "tests/engine/ecs/ecs_test_components.h"

namespace redline {
namespace {

using ecs_test::Event;
using ecs_test::Position;
using ecs_test::Tag;
using ecs_test::Velocity;

// Five moving entities (Position + Velocity) and the filter over them.
class EcsFilterIterationTest : public ::testing::Test {
 protected:
  // The filter already exists here, so each entity joins it when its second component is added.
  // Position x holds the creation number, 0 to 4, which later tests use to tell the entities
  // apart.
  void SetUp() override {
    for (int i = 0; i < 5; ++i) {
      const EcsEntity entity = world_.NewEntity();
      world_.Get<Position>(entity).x = static_cast<float>(i);
      world_.Get<Velocity>(entity);
      moving_.push_back(entity);
    }
  }

  // Counts by slot index alone, so a new entity in a recycled slot adds to the count of the old
  // one. That turns a wrongly visited replacement into a count of 2.
  std::map<std::uint32_t, int> VisitCounts(std::vector<EcsEntity> visited) {
    std::map<std::uint32_t, int> counts;
    for (EcsEntity entity : visited) ++counts[entity.index];
    return counts;
  }

  // Must stay declared before filter_, whose initializer calls into it.
  EcsWorld world_;
  EcsFilter<Position, Velocity>& filter_ = world_.Filter<Position, Velocity>();
  // Handles in creation order; several tests also rely on this being the order in which the filter
  // visits them.
  std::vector<EcsEntity> moving_;
};

// One change that the loop body makes to the entity it is visiting.
struct CurrentEntityChange {
  const char* name;
  std::function<void(EcsWorld&, EcsEntity)> apply;
  std::size_t countAfter;  // of the Position+Velocity filter, after the iteration
  // GoogleTest finds this by argument-dependent lookup and prints the name in place of the raw
  // bytes of the struct.
  friend void PrintTo(const CurrentEntityChange& change, std::ostream* out) { *out << change.name; }
};

// The fixture already derives from ::testing::Test, so the parameter comes from
// WithParamInterface; TestWithParam would bring in a second Test base.
class EcsFilterChangeCurrentTest : public EcsFilterIterationTest,
                                   public ::testing::WithParamInterface<CurrentEntityChange> {};

TEST_P(EcsFilterChangeCurrentTest, KeepsItsPlaceAndVisitsEveryEntityOnce) {
  std::vector<EcsEntity> visited;
  // The loop variable is an EcsEntity copied from the entry, so it keeps naming the visited entity
  // whatever apply does to the world.
  for (EcsEntity entity : filter_) {
    visited.push_back(entity);
    GetParam().apply(world_, entity);
    EXPECT_EQ(filter_.Count(), moving_.size()) << "the count is fixed while iterating";
  }
  ASSERT_EQ(visited.size(), moving_.size());
  for (const auto& [index, count] : VisitCounts(visited)) EXPECT_EQ(count, 1) << "entity " << index;
  // Only now, with the loop over, have the held back changes reached the count.
  EXPECT_EQ(filter_.Count(), GetParam().countAfter);
}

INSTANTIATE_TEST_SUITE_P(
    Changes, EcsFilterChangeCurrentTest,
    ::testing::Values(
        CurrentEntityChange{"DestroyEntity", [](EcsWorld& w, EcsEntity e) { w.DestroyEntity(e); }, 0},
        CurrentEntityChange{"DelFilteredComponent", [](EcsWorld& w, EcsEntity e) { w.Del<Velocity>(e); }, 0},
        CurrentEntityChange{"DelBothComponents",
                            [](EcsWorld& w, EcsEntity e) {
                              w.Del<Velocity>(e);
                              // By this point the entity has already stopped matching; the second
                              // removal must not take it out of the filter twice.
                              w.Del<Position>(e);
                            },
                            0},
        CurrentEntityChange{"AddOtherComponent", [](EcsWorld& w, EcsEntity e) { w.Get<Tag>(e); }, 5},
        CurrentEntityChange{"DelAndReAdd",
                            [](EcsWorld& w, EcsEntity e) {
                              // The entity stops matching and matches again within one visit, so
                              // it must end up in the filter exactly once: 5 afterwards, neither 4
                              // nor 10.
                              w.Del<Velocity>(e);
                              w.Get<Velocity>(e);
                            },
                            5},
        CurrentEntityChange{"DestroyAndRecycleSlot",
                            [](EcsWorld& w, EcsEntity e) {
                              // Five entities go and five matching ones arrive, so the count
                              // returns to 5, but with new handles. A replacement must wait for
                              // the next loop although it matches at once.
                              w.DestroyEntity(e);
                              const EcsEntity next = w.NewEntity();
                              w.Get<Position>(next);
                              w.Get<Velocity>(next);
                            },
                            5}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(EcsFilterIterationTest, EntitiesCreatedDuringIterationAreNotVisitedButJoinAfterwards) {
  std::vector<EcsEntity> created;
  int visits = 0;
  for (EcsEntity entity : filter_) {
    ++visits;
    // On the n-th visit this holds the n - 1 entities spawned so far, so an early visit to one of
    // them shows up here.
    for (EcsEntity newer : created)
      EXPECT_NE(entity, newer) << "visited an entity created during the iteration";
    const EcsEntity spawned = world_.NewEntity();
    world_.Get<Position>(spawned);
    world_.Get<Velocity>(spawned);
    created.push_back(spawned);
    EXPECT_EQ(filter_.Count(), moving_.size());
  }
  EXPECT_EQ(visits, 5);
  EXPECT_EQ(filter_.Count(), 10u);
  int createdSeen = 0;
  // Adds 1 for each visited entity that is in created; five old entities add 0 and five new ones
  // add 1, giving 5.
  for (EcsEntity entity : filter_) createdSeen += std::count(created.begin(), created.end(), entity);
  EXPECT_EQ(createdSeen, 5);
}

// One change made to an entity that the loop has not reached yet.
struct LaterEntityChange {
  const char* name;
  std::function<void(EcsWorld&, EcsEntity)> apply;
  friend void PrintTo(const LaterEntityChange& change, std::ostream* out) { *out << change.name; }
};

class EcsFilterChangeLaterTest : public EcsFilterIterationTest,
                                 public ::testing::WithParamInterface<LaterEntityChange> {};

TEST_P(EcsFilterChangeLaterTest, NotYetVisitedEntityIsSkipped) {
  // Position 4 of 0 to 4, read before the loop starts, so the change is made as far ahead of the
  // first visit as it can be.
  const EcsEntity last = filter_.GetEntity(filter_.Count() - 1);
  std::vector<EcsEntity> visited;
  for (EcsEntity entity : filter_) {
    // visited is empty only during the first visit, which makes the change happen once.
    if (visited.empty()) GetParam().apply(world_, last);
    visited.push_back(entity);
    // Whatever is handed out must still carry the filter's components.
    EXPECT_TRUE(world_.Has<Position>(entity) && world_.Has<Velocity>(entity)) << ToString(entity);
  }
  EXPECT_EQ(visited.size(), 4u);
  EXPECT_EQ(std::count(visited.begin(), visited.end(), last), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Changes, EcsFilterChangeLaterTest,
    ::testing::Values(
        LaterEntityChange{"DestroyEntity", [](EcsWorld& w, EcsEntity e) { w.DestroyEntity(e); }},
        LaterEntityChange{"DelFilteredComponent", [](EcsWorld& w, EcsEntity e) { w.Del<Position>(e); }},
        // The slot comes back at once as a new matching entity: still not to be visited.
        LaterEntityChange{"DestroyAndRecycleSlot",
                          [](EcsWorld& w, EcsEntity e) {
                            w.DestroyEntity(e);
                            const EcsEntity next = w.NewEntity();
                            // Proves that the slot really was reused; otherwise this case would
                            // pass without testing a recycled index. ASSERT_EQ may be used here
                            // because the lambda returns void.
                            ASSERT_EQ(next.index, e.index);
                            w.Get<Position>(next);
                            w.Get<Velocity>(next);
                          }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(EcsFilterTest, TwoEntitiesWithTheSameEventAreBothSeenAndCounted) {
  EcsWorld world;
  auto& requests = world.Filter<Event>();
  world.Get<Event>(world.NewEntity()).value = 1;
  world.Get<Event>(world.NewEntity()).value = 2;

  std::vector<int> seen;
  // The count must read 2 on the second visit as well, after the first event has already been
  // destroyed.
  for (EcsEntity request : requests) {
    // A consumer that refuses duplicate requests reads the count and destroys each one.
    EXPECT_EQ(requests.Count(), 2u);
    seen.push_back(world.Get<Event>(request).value);
    world.DestroyEntity(request);
  }
  EXPECT_THAT(seen, ::testing::UnorderedElementsAre(1, 2));
  EXPECT_EQ(requests.Count(), 0u);
  EXPECT_EQ(world.AliveCount(), 0u);
}

TEST_F(EcsFilterIterationTest, NestedIterationAppliesChangesWhenTheOutermostEnds) {
  // The last entry, so the first inner loop meets it on its fifth visit and the outer loop has
  // still to reach it.
  const EcsEntity victim = filter_.GetEntity(filter_.Count() - 1);
  int outerVisits = 0;
  for (EcsEntity outer : filter_) {
    ++outerVisits;
    if (outerVisits == 1) {
      int innerVisits = 0;
      for (EcsEntity inner : filter_) {
        ++innerVisits;
        if (inner == victim) world_.DestroyEntity(inner);
      }
      EXPECT_EQ(innerVisits, 5);
      EXPECT_EQ(filter_.Count(), 5u) << "changes must wait for the outer iteration";
      // The victim's entry is still counted, since the outer loop is running, yet a fresh inner
      // loop must skip it: Count() says 5 while 4 are visited.
      int secondInner = 0;
      for (EcsEntity inner : filter_) {
        EXPECT_NE(inner, victim);
        ++secondInner;
      }
      EXPECT_EQ(secondInner, 4);
    }
    EXPECT_NE(outer, victim);
  }
  EXPECT_EQ(outerVisits, 4);
  EXPECT_EQ(filter_.Count(), 4u);
}

TEST_F(EcsFilterIterationTest, IterationLeftByExceptionStillAppliesItsChanges) {
  try {
    // The throw leaves on the first visit. Unwinding destroys the loop's hidden iterators, and
    // that alone has to close the iteration and apply the one removal, 5 to 4.
    for (EcsEntity entity : filter_) {
      world_.DestroyEntity(entity);
      throw std::runtime_error("system failed");
    }
  } catch (const std::runtime_error&) {
  }
  EXPECT_FALSE(filter_.IsIterating());
  EXPECT_EQ(filter_.Count(), 4u);
  // And the filter keeps tracking changes immediately afterwards.
  world_.DestroyEntity(filter_.GetEntity(0));
  EXPECT_EQ(filter_.Count(), 3u);
}

TEST_F(EcsFilterIterationTest, OtherFiltersChangeAtOnceWhileOneIsIterated) {
  auto& positions = world_.Filter<Position>();
  // Each pass takes one entity out of positions and puts one in, so 5 - 5 + 5 leaves 5. The
  // spawned ones lack Velocity, so filter_ drains to 0.
  for (EcsEntity entity : filter_) {
    world_.DestroyEntity(entity);
    const EcsEntity spawned = world_.NewEntity();
    world_.Get<Position>(spawned);
  }
  EXPECT_EQ(positions.Count(), 5u);
  EXPECT_EQ(filter_.Count(), 0u);
}

TEST_F(EcsFilterIterationTest, GetByIndexReadsComponentsAndRefusesBadEntries) {
  float sum = 0;
  for (std::size_t i = 0; i < filter_.Count(); ++i) sum += filter_.Get<Position>(i).x;
  EXPECT_EQ(sum, 0 + 1 + 2 + 3 + 4);
  filter_.Get<Velocity>(0).dx = 2;
  EXPECT_EQ(world_.Get<Velocity>(filter_.GetEntity(0)).dx, 2);

  // Positions run from 0 to 4, so 5 is the first one past the end.
  EXPECT_THROW(filter_.Get<Position>(5), std::out_of_range);
  EXPECT_THROW(filter_.GetEntity(5), std::out_of_range);
  for (auto it = filter_.begin(); it != filter_.end(); ++it) {
    // Destroys position 1 while position 0 is being visited, so the index must step from 0 to 2.
    // Reads by index must work for the entries still handed out.
    if (it.Index() == 0) world_.DestroyEntity(filter_.GetEntity(1));
    EXPECT_NE(it.Index(), 1u) << "destroyed entry handed out";
    EXPECT_NO_THROW(filter_.Get<Position>(it.Index()));
  }
}

TEST_F(EcsFilterIterationTest, GetByIndexFollowsAComponentReAddedElsewhere) {
  const EcsEntity moved = filter_.GetEntity(0);
  for (auto it = filter_.begin(); it != filter_.end(); ++it) {
    if (it.Index() != 0) continue;
    // Remove and re-add while another Velocity takes the freed pool slot.
    world_.Del<Velocity>(moved);
    // The other entity takes the pool slot just freed, so moved gets its Velocity back at a new
    // address. A read through the old address would give -1 instead of 8. The other entity has no
    // Position and does not join the filter.
    world_.Get<Velocity>(world_.NewEntity()).dx = -1;
    world_.Get<Velocity>(moved).dx = 8;
    EXPECT_EQ(filter_.Get<Velocity>(it.Index()).dx, 8) << "read through a stale component address";
  }
  // The entry may sit elsewhere once the changes are applied, so it is searched for. If it were
  // missing, GetEntity would throw past the last position and end the search.
  std::size_t position = 0;
  while (filter_.GetEntity(position) != moved) ++position;
  EXPECT_EQ(filter_.Get<Velocity>(position).dx, 8) << "cached address not refreshed after the iteration";
}

TEST_F(EcsFilterIterationTest, GetOnAnEntryDestroyedDuringIterationThrows) {
  for (EcsEntity entity : filter_) {
    world_.DestroyEntity(filter_.GetEntity(1));
    try {
      // Position 1 still lies within the fixed count, so this is not the out of range case: the
      // entry exists but its entity is gone, and the message has to name it.
      filter_.Get<Position>(1);
      ADD_FAILURE() << "no error for a destroyed entry";
    } catch (const std::logic_error& error) {
      EXPECT_THAT(error.what(), ::testing::HasSubstr("entry 1"));
    }
    (void)entity;
    break;
  }
}

}  // namespace
}  // namespace redline

namespace redline {
namespace {

TEST_F(EcsFilterIterationTest, EntriesGiveTheEntityAndItsComponents) {
  std::vector<EcsEntity> visited;
  for (auto entry : filter_) {
    visited.push_back(entry);  // converts to the entity
    // Comparing addresses shows that the entry gives the world's own component and not an equal
    // copy.
    EXPECT_EQ(&entry.Get<Position>(), &world_.Get<Position>(entry.entity()));
    entry.Get<Velocity>().dx = entry.Get<Position>().x * 2;
  }
  EXPECT_EQ(visited, moving_);
  for (int i = 0; i < 5; ++i) EXPECT_EQ(world_.Get<Velocity>(moving_[std::size_t(i)]).dx, float(i * 2));
}

// The entity an entry or the iterator names stays the one visited after the
// loop body destroyed it and gave its slot to a new entity.
TEST_F(EcsFilterIterationTest, TheVisitedEntityKeepsItsHandleAfterItsSlotIsReused) {
  for (auto entry : filter_) {
    const EcsEntity visited = entry;
    world_.DestroyEntity(visited);
    const EcsEntity next = world_.NewEntity();
    ASSERT_EQ(next.index, visited.index);
    world_.Get<Position>(next);
    world_.Get<Velocity>(next);
    EXPECT_EQ(EcsEntity(entry), visited);
    EXPECT_EQ(filter_.GetEntity(entry.index()), visited);
  }
  ASSERT_EQ(filter_.Count(), 5u);  // the new entities, once the iteration ended
  // An iterator held by hand keeps an iteration open until the test body ends, so the destroyed
  // entity's entry must still be there to name it.
  auto it = filter_.begin();
  const EcsEntity first = EcsEntity(*it);
  world_.DestroyEntity(first);
  world_.Get<Position>(world_.NewEntity());
  EXPECT_EQ(EcsEntity(*it), first);
}

// Only the entries changed during a sweep are looked up afresh; the others
// keep reading through the filter's pools, which must still be right for
// them, while a later entry that lost a component and got it back (in
// another pool slot) is visited with the new one.
TEST_F(EcsFilterIterationTest, AfterAChangeUntouchedEntriesReadTheirOwnComponents) {
  const EcsEntity restored = moving_[3];
  std::vector<EcsEntity> visited;
  for (auto entry : filter_) {
    if (visited.empty()) {
      world_.Del<Velocity>(restored);
      world_.Get<Velocity>(world_.NewEntity()).dx = -1;  // takes the freed slot
      // The Velocity now lies in a different pool slot than when the sweep began, so entry 3 has
      // to be looked up again while the other four read as before.
      world_.Get<Velocity>(restored).dx = 7;
    }
    visited.push_back(entry);
    EXPECT_EQ(&entry.Get<Position>(), &world_.Get<Position>(entry.entity())) << ToString(entry);
    EXPECT_EQ(&entry.Get<Velocity>(), &world_.Get<Velocity>(entry.entity())) << ToString(entry);
  }
  // Losing and regaining a component before its turn costs restored neither its visit nor its
  // place in the order.
  EXPECT_EQ(visited, moving_);
  for (auto entry : filter_) {
    if (entry.entity() == restored) {
      EXPECT_EQ(entry.Get<Velocity>().dx, 7);
    }
    EXPECT_EQ(&entry.Get<Velocity>(), &world_.Get<Velocity>(entry.entity())) << "cache not refreshed";
  }
}

// A change made in a nested iteration is still seen by the outer one after
// the inner ends, and the next sweep starts clean.
TEST_F(EcsFilterIterationTest, AChangeInANestedIterationHoldsUntilTheOutermostEnds) {
  const EcsEntity destroyed = moving_[3];
  const EcsEntity moved = moving_[4];
  std::vector<EcsEntity> outerVisits;
  for (auto outer : filter_) {
    // Runs the inner loop once, during the outer visit to position 0, so both changed entries
    // still lie ahead of the outer loop.
    if (outerVisits.empty()) {
      for (auto inner : filter_) {
        if (inner.entity() == destroyed) world_.DestroyEntity(inner);
        if (inner.entity() == moved) {
          world_.Del<Position>(inner);
          world_.Get<Position>(inner).x = 40;
        }
      }
    }
    outerVisits.push_back(outer);
    if (outer.entity() == moved) {
      EXPECT_EQ(outer.Get<Position>().x, 40);
    }
  }
  // Position 3 was destroyed in the inner loop and is skipped; position 4 got its Position back
  // and is still visited.
  EXPECT_EQ(outerVisits, std::vector<EcsEntity>({moving_[0], moving_[1], moving_[2], moved}));
  std::vector<EcsEntity> next;
  for (auto entry : filter_) {
    next.push_back(entry);
    EXPECT_EQ(&entry.Get<Position>(), &world_.Get<Position>(entry.entity()));
  }
  EXPECT_EQ(next.size(), 4u);
  EXPECT_EQ(std::count(next.begin(), next.end(), destroyed), 0);
}

// A sweep long enough for several runs of untouched entries. Changes land ahead
// inside the run being swept, on word and run boundaries, on the entry being
// visited and on the last entry; each changed entry is either destroyed or gets
// its Velocity back in another pool slot.
TEST(EcsFilterLongSweepTest, ChangedEntriesAnywhereAreSkippedOrReadAfresh) {
  constexpr std::size_t kCount = 600;
  EcsWorld world;
  auto& filter = world.Filter<Position, Velocity>();
  for (std::size_t i = 0; i < kCount; ++i) {
    const EcsEntity entity = world.NewEntity();
    world.Get<Position>(entity).x = static_cast<float>(i);
    world.Get<Velocity>(entity);
  }
  struct Change {
    std::size_t during;  // position whose visit makes the change
    std::size_t target;  // position changed
    bool destroy;
  };
  // Each target is at or after the position that changes it. Position 599 appears twice: at 300 it
  // gets a new Velocity, at 598 it is destroyed, so a restored entry must still be skipped if it
  // is lost later.
  const std::vector<Change> changes = {
      {0, 1, false},     {0, 63, false},    {0, 64, true},     {0, 255, false}, {0, 256, false},
      {0, 257, true},    {100, 101, false}, {100, 102, true},  {300, 300, false}, {300, 599, false},
      {598, 599, true}};
  // Taken before the sweep, because positions are only sure to stay put while it runs.
  std::vector<EcsEntity> byPosition;
  for (std::size_t i = 0; i < kCount; ++i) byPosition.push_back(filter.GetEntity(i));

  std::vector<std::size_t> visited;
  for (auto entry : filter) {
    const std::size_t position = entry.index();
    for (const Change& change : changes) {
      if (change.during != position) continue;
      const EcsEntity target = byPosition[change.target];
      if (change.destroy) {
        world.DestroyEntity(target);
        continue;
      }
      world.Del<Velocity>(target);
      world.Get<Velocity>(world.NewEntity());  // takes the freed slot
      // The value encodes the position, so position 300 ends with 1300.
      world.Get<Velocity>(target).dx = static_cast<float>(1000 + change.target);
    }
    visited.push_back(position);
    ASSERT_EQ(entry.entity(), byPosition[position]);
    EXPECT_EQ(entry.Get<Position>().x, static_cast<float>(position));
    EXPECT_EQ(&entry.Get<Velocity>(), world.TryGet<Velocity>(entry)) << "position " << position;
  }
  std::vector<std::size_t> expected;
  for (std::size_t i = 0; i < kCount; ++i) {
    // The four destroyed targets; every other changed entry got its Velocity back and is still
    // visited, leaving 596 visits.
    if (i != 64 && i != 257 && i != 102 && i != 599) expected.push_back(i);
  }
  EXPECT_EQ(visited, expected);
  EXPECT_EQ(world.Get<Velocity>(byPosition[300]).dx, 1300);
  // The extra entities made during the sweep carry only Velocity, so they add nothing to the 596.
  EXPECT_EQ(filter.Count(), kCount - 4);
}

// The entry being visited loses a component in its own body: reading it then
// is refused, and after it is added back the entry reads the new one.
TEST_F(EcsFilterIterationTest, TheVisitedEntryReadsItsComponentAfterChangingIt) {
  for (auto entry : filter_) {
    if (entry.index() != 2) {
      entry.Get<Velocity>().dx = 1;
      continue;
    }
    world_.Del<Velocity>(entry);
    EXPECT_THROW(entry.Get<Velocity>(), std::logic_error);
    // With the old slot taken, the Velocity added next lies at another address, so a remembered
    // one would read the wrong entity's component.
    world_.Get<Velocity>(world_.NewEntity());  // takes the freed slot
    world_.Get<Velocity>(entry).dx = 5;
    EXPECT_EQ(&entry.Get<Velocity>(), &world_.Get<Velocity>(entry));
    EXPECT_EQ(entry.Get<Velocity>().dx, 5);
  }
  std::vector<float> speeds;
  for (EcsEntity entity : moving_) speeds.push_back(world_.Get<Velocity>(entity).dx);
  // Position 2 holds the re-added value 5; the other four were written through their entries.
  EXPECT_EQ(speeds, std::vector<float>({1, 1, 5, 1, 1}));
}

}  // namespace
}  // namespace redline
