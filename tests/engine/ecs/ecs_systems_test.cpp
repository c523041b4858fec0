/*
 * Drives a system group through its life and checks the order in which members are stepped, the
 * errors for calls made out of turn, and the world that members share. The fixture puts three
 * recording systems into one group, and each appends its name and step to a common log, so a test
 * compares that log with the expected sequence. Tests clear the log after Init when only later
 * steps matter. Misuse cases come from a table, where one callable brings a fresh group into some
 * state and a second makes the call that must throw.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <ostream>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/ecs/ecs.h"

namespace redline {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;

// Writes "<name>.<Step>" to a shared log for every step; can be told to throw in Run.
class RecordingSystem : public IEcsSystem {
 public:
  // Keeps a reference to the log, so the vector must outlive the system.
  RecordingSystem(std::string name, std::vector<std::string>& log) : name_(std::move(name)), log_(log) {}

  void PreInit() override { Record("PreInit"); }
  void Init() override { Record("Init"); }
  void Run() override {
    Record("Run");
    // The step is logged before this check, so a failing run still leaves its entry. Each
    // FailNextRun call pays for one throw: after a single call the next Run throws and the one
    // after it succeeds.
    if (failRuns_ > 0) {
      --failRuns_;
      throw std::out_of_range(name_ + " hit a bad index");
    }
  }
  void Destroy() override { Record("Destroy"); }
  void PostDestroy() override { Record("PostDestroy"); }

  void FailNextRun() { ++failRuns_; }
  EcsWorld* World() const { return world; }

 private:
  // A missing world changes the text itself, giving "a.PreInit(no world)" instead of "a.PreInit",
  // so the plain sequence comparisons fail without a separate check.
  void Record(const char* step) {
    // The world must be there for every step, including the very first.
    log_.push_back(name_ + "." + step + (world == nullptr ? "(no world)" : ""));
  }

  std::string name_;
  std::vector<std::string>& log_;
  int failRuns_ = 0;
};

class EcsSystemsTest : public ::testing::Test {
 protected:
  EcsSystemsTest() {
    systems_.Add(std::make_unique<RecordingSystem>("a", log_))
        .Add(std::make_unique<RecordingSystem>("b", log_))
        .Add(std::make_unique<RecordingSystem>("c", log_));
  }

  // The cast is unchecked and holds only while the fixture adds nothing but RecordingSystem
  // objects; valid indices are 0 to 2.
  RecordingSystem& Member(std::size_t i) { return static_cast<RecordingSystem&>(*systems_.Members()[i]); }

  // Declared ahead of systems_ so that it is destroyed after the systems that refer to it.
  std::vector<std::string> log_;
  EcsWorld world_;
  EcsSystems systems_{world_, "dyno"};
};

TEST_F(EcsSystemsTest, InitGivesEveryPreInitBeforeAnyInit) {
  EXPECT_EQ(systems_.Size(), 3u);
  systems_.Init();
  EXPECT_THAT(log_, ElementsAre("a.PreInit", "b.PreInit", "c.PreInit", "a.Init", "b.Init", "c.Init"));
  EXPECT_TRUE(systems_.IsInitialised());
  EXPECT_EQ(Member(2).World(), &world_);
}

TEST_F(EcsSystemsTest, RunStepsMembersInOrder) {
  systems_.Init();
  log_.clear();
  systems_.Run();
  systems_.Run();
  EXPECT_THAT(log_, ElementsAre("a.Run", "b.Run", "c.Run", "a.Run", "b.Run", "c.Run"));
}

TEST_F(EcsSystemsTest, FailingRunStopsThatRunAndTheNextStartsFromTheFirst) {
  systems_.Init();
  log_.clear();
  Member(1).FailNextRun();
  EXPECT_THROW(systems_.Run(), std::out_of_range);
  // The throw leaves "c" without its Run, and nothing of the broken pass carries over: the next
  // Run begins again at "a".
  EXPECT_THAT(log_, ElementsAre("a.Run", "b.Run"));
  log_.clear();
  systems_.Run();
  EXPECT_THAT(log_, ElementsAre("a.Run", "b.Run", "c.Run"));
}

TEST_F(EcsSystemsTest, DestroyGivesEveryDestroyThenEveryPostDestroyAndForgetsTheWorld) {
  systems_.Init();
  log_.clear();
  systems_.Destroy();
  EXPECT_THAT(log_, ElementsAre("a.Destroy", "b.Destroy", "c.Destroy", "a.PostDestroy", "b.PostDestroy",
                                "c.PostDestroy"));
  EXPECT_TRUE(systems_.IsDestroyed());
  for (std::size_t i = 0; i < systems_.Size(); ++i) EXPECT_EQ(Member(i).World(), nullptr);
}

TEST_F(EcsSystemsTest, DestroyWithoutInitStepsNoMember) {
  systems_.Destroy();
  EXPECT_TRUE(log_.empty());
  EXPECT_TRUE(systems_.IsDestroyed());
}

TEST_F(EcsSystemsTest, EmptyGroupGoesThroughItsLifeQuietly) {
  EcsSystems late(world_);
  late.Init();
  late.Run();
  late.Destroy();
  EXPECT_EQ(late.Size(), 0u);
}

// One row of the misuse table: before prepares the group, misuse must throw, and message is a part
// of the expected error text.
struct Misuse {
  const char* name;
  std::function<void(EcsSystems&)> before;
  std::function<void(EcsSystems&)> misuse;
  const char* message;
  // GoogleTest finds this by argument-dependent lookup and prints the case name instead of the raw
  // bytes of the struct.
  friend void PrintTo(const Misuse& misuse, std::ostream* out) { *out << misuse.name; }
};

class EcsSystemsMisuseTest : public ::testing::TestWithParam<Misuse> {};

TEST_P(EcsSystemsMisuseTest, ThrowsLogicErrorNamingGroupAndMisuse) {
  EcsWorld world;
  EcsSystems systems(world, "fixed");
  GetParam().before(systems);
  // Caught by hand because the message matters as well as the type. FAIL is reached only if
  // nothing was thrown, and it leaves the test at once.
  try {
    GetParam().misuse(systems);
    FAIL() << "no error";
  } catch (const std::logic_error& error) {
    EXPECT_THAT(error.what(), HasSubstr("'fixed'"));
    EXPECT_THAT(error.what(), HasSubstr(GetParam().message));
  }
}

const auto kNothing = [](EcsSystems&) {};
const auto kInit = [](EcsSystems& s) { s.Init(); };
const auto kInitAndDestroy = [](EcsSystems& s) {
  s.Init();
  s.Destroy();
};

// The names become part of the test names, so they must be unique and made of letters, digits or
// underscores. AddNull uses a group that was never initialised, so that "Add after Init" cannot be
// the error it meets.
INSTANTIATE_TEST_SUITE_P(
    Cases, EcsSystemsMisuseTest,
    ::testing::Values(
        Misuse{"RunBeforeInit", kNothing, [](EcsSystems& s) { s.Run(); }, "Run before Init"},
        Misuse{"InitTwice", kInit, [](EcsSystems& s) { s.Init(); }, "Init called twice"},
        Misuse{"AddAfterInit", kInit, [](EcsSystems& s) { s.Add(std::make_unique<IEcsSystem>()); },
               "Add after Init"},
        Misuse{"RunAfterDestroy", kInitAndDestroy, [](EcsSystems& s) { s.Run(); }, "Run after Destroy"},
        Misuse{"InitAfterDestroy", kInitAndDestroy, [](EcsSystems& s) { s.Init(); }, "Init after Destroy"},
        Misuse{"DestroyTwice", kInitAndDestroy, [](EcsSystems& s) { s.Destroy(); }, "Destroy called twice"},
        Misuse{"AddNull", kNothing, [](EcsSystems& s) { s.Add(nullptr); }, "null system"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(EcsSystemsNameTest, UnnamedGroupSaysSoInErrors) {
  EcsWorld world;
  EcsSystems systems(world);
  try {
    systems.Run();
    FAIL() << "no error";
  } catch (const std::logic_error& error) {
    EXPECT_THAT(error.what(), HasSubstr("unnamed system group"));
  }
}

// What the game builds on: a request raised by one system is seen by a later one in the same run.
TEST(EcsSystemsWorldTest, MembersShareTheGroupWorld) {
  struct Event {
    int value;
  };
  struct Raiser : IEcsSystem {
    void Run() override { world->Get<Event>(world->NewEntity()).value = 3; }
  };
  struct Consumer : IEcsSystem {
    void Run() override {
      // Destroys the very entity the loop stands on, so the filter has to tolerate removal while
      // it is being walked.
      for (EcsEntity request : world->Filter<Event>()) {
        seen += world->Get<Event>(request).value;
        world->DestroyEntity(request);
      }
    }
    int seen = 0;
  };
  EcsWorld world;
  EcsSystems systems(world);
  auto consumer = std::make_unique<Consumer>();
  // Taken before the move, since the unique_ptr is empty afterwards while the object stays where
  // it is.
  Consumer& consumerRef = *consumer;
  // The order carries the test: with Consumer first, a single run would leave seen at 0 and one
  // entity alive.
  systems.Add(std::make_unique<Raiser>()).Add(std::move(consumer));
  systems.Init();
  systems.Run();
  EXPECT_EQ(consumerRef.seen, 3);
  EXPECT_EQ(world.AliveCount(), 0u);
}

}  // namespace
}  // namespace redline
