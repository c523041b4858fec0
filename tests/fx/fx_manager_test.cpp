/*
 * Follows effect instances through the manager's pool: pre-warmed in the first frame, taken out by
 * a spawn, stopped and queued again once the play time is over. Two views are compared throughout:
 * IdleCount gives the number waiting in a queue, while Copies gives the clones among the scene's
 * roots, playing or idle. Time advances in steps of 1/60 s, so a play time of 0.5 s is 30 frames.
 * The manager is reached both directly and through its static Instance, which must follow the
 * scene's lifetime.
 */
#include "game/fx/fx_manager.h"

#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "tests/fx/fx_manager_fixture.h"

namespace redline {
namespace {

using testing::FxManagerScene;
using testing::fxm::FxEnum;
using testing::fxm::FXManager;
using testing::fxm::PoolKey;

void ExpectNear(Vector3 actual, Vector3 expected) {
  EXPECT_NEAR(actual.x, expected.x, 1e-4f);
  EXPECT_NEAR(actual.y, expected.y, 1e-4f);
  EXPECT_NEAR(actual.z, expected.z, 1e-4f);
}

TEST(FxEnumKey, MemberNamesOrDecimalDigits) {
  EXPECT_EQ(PoolKey(FxEnum::PSRed), "PSRed");
  EXPECT_EQ(PoolKey(FxEnum::PSGreen), "PSGreen");
  EXPECT_EQ(PoolKey(FxEnum::PSBlue), "PSBlue");
  // A value without an enumerator still gets a usable key, its number as text, sign included.
  EXPECT_EQ(PoolKey(static_cast<FxEnum>(7)), "7");
  EXPECT_EQ(PoolKey(static_cast<FxEnum>(-2)), "-2");
}

TEST(FxManagerInstance, WithoutAManagerTheErrorIsLoggedAndNoneReturned) {
  FxManagerScene fx;
  log::Capture capture;
  EXPECT_EQ(FXManager::Instance(), nullptr);
  ASSERT_EQ(capture.Lines().size(), 1u);
  EXPECT_EQ(capture.Lines()[0].first, log::Level::Error);
  EXPECT_EQ(capture.Lines()[0].second, "No FxManager Instance was created in scene");
}

TEST(FxManagerInstance, SecondManagerIsRefusedAndTheFirstStays) {
  FxManagerScene fx({2, 0, 0});
  FXManager& first = fx.AddManager("FirstFx");
  EXPECT_EQ(FXManager::Instance(), &first);
  fx.AddManager("SecondFx");
  EXPECT_EQ(FXManager::Instance(), &first);
  // The refused manager's object leaves the scene during this frame, so Find is asked afterwards.
  fx.Frames(1);
  EXPECT_EQ(fx.scene().Find("SecondFx"), nullptr);
  EXPECT_NE(fx.scene().Find("FirstFx"), nullptr);
  EXPECT_EQ(FXManager::Instance(), &first);
  // Only the registered one pre-warmed.
  EXPECT_EQ(fx.Copies(0).size(), 2u);
}

TEST(FxManagerInstance, GoneWithItsScene) {
  {
    // The inner scope ends the engine and its scene, after which the static instance must read as
    // null again and not point at the dead manager.
    FxManagerScene fx;
    fx.AddManager();
    ASSERT_NE(FXManager::Instance(), nullptr);
  }
  log::Capture capture;
  EXPECT_EQ(FXManager::Instance(), nullptr);
  EXPECT_TRUE(capture.Contains("No FxManager Instance was created in scene"));
}

TEST(FxManagerPrewarm, EachEntryGetsItsDefaultCountOfStoppedInstances) {
  FxManagerScene fx({3, 0, 1});
  FXManager& manager = fx.AddManager();
  EXPECT_EQ(manager.IdleCount("PSRed"), 0u);  // not before the manager's first frame
  fx.Frames(1);
  EXPECT_EQ(manager.IdleCount("PSRed"), 3u);
  EXPECT_EQ(manager.IdleCount("PSGreen"), 0u);
  EXPECT_EQ(manager.IdleCount("PSBlue"), 1u);
  ASSERT_EQ(fx.Copies(0).size(), 3u);
  for (GameObject* copy : fx.Copies(0)) {
    EXPECT_FALSE(copy->GetComponent<ParticleSystem>()->isPlaying());
    EXPECT_EQ(copy->parent(), nullptr);
    // The copies have no parent but stand at the template's world position, (0, 10, 0) for Red,
    // which includes the holder's offset.
    ExpectNear(copy->transform().position(), fx.templates[0]->transform().position());
  }
  fx.Frames(5);
  EXPECT_EQ(manager.IdleCount("PSRed"), 3u);  // once only
}

TEST(FxManagerSpawn, EmptyQueueMakesAFreshInstanceThatComesBackAfterPlayTime) {
  FxManagerScene fx;
  FXManager& manager = fx.AddManager();
  fx.Frames(1);
  manager.SpawnFX(FxEnum::PSGreen, {4.0f, 5.0f, 6.0f}, 0.5f);
  auto copies = fx.Copies(1);
  ASSERT_EQ(copies.size(), 1u);
  ParticleSystem& ps = *copies[0]->GetComponent<ParticleSystem>();
  EXPECT_TRUE(ps.isPlaying());
  ExpectNear(copies[0]->transform().position(), {4.0f, 5.0f, 6.0f});
  EXPECT_EQ(manager.IdleCount("PSGreen"), 0u);

  // 29 of the 30 frames that make up 0.5 s: the effect must still be playing, and the next frame
  // returns it.
  fx.Frames(29);
  EXPECT_TRUE(ps.isPlaying());
  EXPECT_EQ(manager.IdleCount("PSGreen"), 0u);
  fx.Frames(1);
  EXPECT_FALSE(ps.isPlaying());
  EXPECT_EQ(manager.IdleCount("PSGreen"), 1u);
  EXPECT_EQ(fx.Copies(1).size(), 1u);  // the pool never destroys
}

// The pool grows by what was in use at once, then serves from the queue,
// oldest first, without making more.
TEST(FxManagerSpawn, QueueGrowsToThePeakAndIsReusedOldestFirst) {
  FxManagerScene fx({0, 1, 0});
  FXManager& manager = fx.AddManager();
  fx.Frames(1);
  ParticleSystem* prewarmed = fx.Copies(1)[0]->GetComponent<ParticleSystem>();
  // No frame runs between the spawns, so nothing can return to the queue: the first takes the
  // pre-warmed instance and the other two find the queue empty.
  for (int i = 0; i < 3; ++i) manager.SpawnFX(FxEnum::PSGreen, {float(i), 0.0f, 0.0f}, 0.25f);
  EXPECT_EQ(fx.Copies(1).size(), 3u);  // the pre-warmed one and two fresh
  EXPECT_TRUE(prewarmed->isPlaying());
  ExpectNear(prewarmed->transform().position(), {0.0f, 0.0f, 0.0f});
  // 15 frames are the 0.25 s play time, so the three instances come back in the same frame, in the
  // order they were spawned.
  fx.Frames(15);
  EXPECT_EQ(manager.IdleCount("PSGreen"), 3u);

  manager.SpawnFX(FxEnum::PSGreen, {9.0f, 0.0f, 0.0f}, 0.25f);
  EXPECT_EQ(fx.Copies(1).size(), 3u);
  EXPECT_EQ(manager.IdleCount("PSGreen"), 2u);
  EXPECT_TRUE(prewarmed->isPlaying());  // it went back first, so it comes out first
  ExpectNear(prewarmed->transform().position(), {9.0f, 0.0f, 0.0f});
}

TEST(FxManagerSpawn, ReusedInstanceGetsTheTemplatesRotationBack) {
  FxManagerScene fx({1, 0, 0});
  FXManager& manager = fx.AddManager();
  fx.Frames(1);
  Transform& copy = fx.Copies(0)[0]->transform();
  // Spoils the idle copy's rotation, so the check fails if a spawn merely reuses what it finds.
  copy.SetLocalEulerAngles({45.0f, 45.0f, 0.0f});
  manager.SpawnFX(FxEnum::PSRed, {0.0f, 0.0f, 0.0f}, 0.1f);
  // A quaternion and its negative are the same rotation, hence the absolute value: the dot product
  // is 1 or -1 when the two agree.
  EXPECT_NEAR(std::abs(glm::dot(copy.rotation(), fx.templates[0]->transform().rotation())), 1.0f, 1e-5f);
}

TEST(FxManagerSpawn, ParentVariantPlaysUnderTheParentAndDetachesOnReturn) {
  FxManagerScene fx;
  FXManager& manager = fx.AddManager();
  GameObject& parent = fx.scene().CreateObject("Bike");
  parent.transform().localPosition = {10.0f, 0.0f, 0.0f};
  parent.transform().localScale = Vector3(2.0f);
  fx.Frames(1);
  manager.SpawnFX(FxEnum::PSBlue, {1.0f, 2.0f, 3.0f}, parent.transform(), 0.2f);
  ASSERT_EQ(parent.children().size(), 1u);
  GameObject& copy = *parent.children()[0];
  // The requested position is in world space. Under a parent at x = 10 with scale 2 the copy's
  // local position is (-4.5, 1, 1.5); had the position been set before attaching or taken as
  // local, this would read differently.
  ExpectNear(copy.transform().position(), {1.0f, 2.0f, 3.0f});  // set after the parent
  fx.Frames(12);
  EXPECT_EQ(copy.parent(), nullptr);
  // Detaching keeps the world position, so the effect does not jump when it returns to the pool.
  ExpectNear(copy.transform().position(), {1.0f, 2.0f, 3.0f});
  EXPECT_EQ(manager.IdleCount("PSBlue"), 1u);
}

TEST(FxManagerSpawn, PlayTimeIsCountedInUnscaledTime) {
  FxManagerScene fx;
  FXManager& manager = fx.AddManager();
  fx.Frames(1);
  // Game time stands still from here on, so a play time counted in scaled time would never run
  // out.
  fx.engine().time().timeScale = 0.0f;
  manager.SpawnFX(FxEnum::PSRed, {0.0f, 0.0f, 0.0f}, 0.5f);
  fx.Frames(30);
  EXPECT_EQ(manager.IdleCount("PSRed"), 1u);
}

TEST(FxManagerSpawn, InstanceDestroyedWhilePlayingIsNotPooled) {
  FxManagerScene fx;
  FXManager& manager = fx.AddManager();
  fx.Frames(1);
  manager.SpawnFX(FxEnum::PSRed, {0.0f, 0.0f, 0.0f}, 0.1f);
  fx.scene().Destroy(*fx.Copies(0)[0]);
  // Runs past the 6 frames of play time, so the return step meets an instance that is gone and
  // must leave it out of the queue.
  fx.Frames(10);
  EXPECT_EQ(manager.IdleCount("PSRed"), 0u);
  manager.SpawnFX(FxEnum::PSRed, {0.0f, 0.0f, 0.0f}, 0.1f);
  // The destroyed copy left nothing to reuse, so this one is fresh.
  EXPECT_EQ(fx.Copies(0).size(), 1u);
}

TEST(FxManagerSpawn, RandomEffectDrawsUniformlyFromTheListWithTheSeededGenerator) {
  constexpr std::uint64_t kSeed = 11;
  FxManagerScene fx({0, 0, 0}, kSeed);
  FXManager& manager = fx.AddManager();
  fx.Frames(1);
  // Restarts the shared generator after the setup, so that it and the local one below begin the
  // same sequence.
  Random::Global().Seed(kSeed);
  Random expected(kSeed);
  const std::vector<FxEnum> names{FxEnum::PSRed, FxEnum::PSBlue};
  std::size_t reds = 0, blues = 0;
  for (int i = 0; i < 40; ++i) {
    // No frame runs in this loop, so no instance returns and every draw makes a new copy; the copy
    // counts therefore equal the draw counts. Range(0, 2) gives 0 or 1, the upper bound being
    // excluded.
    manager.SpawnRandomFX(names, {0.0f, 0.0f, 0.0f}, 10.0f);
    (names[std::size_t(expected.Range(0, 2))] == FxEnum::PSRed ? reds : blues)++;
  }
  EXPECT_EQ(fx.Copies(0).size(), reds);
  EXPECT_EQ(fx.Copies(2).size(), blues);
  EXPECT_TRUE(fx.Copies(1).empty());
  EXPECT_GT(reds, 0u);
  EXPECT_GT(blues, 0u);

  GameObject& parent = fx.scene().CreateObject("Parent");
  manager.SpawnRandomFX({FxEnum::PSGreen}, {0.0f, 0.0f, 0.0f}, parent.transform(), 1.0f);
  EXPECT_EQ(parent.children().size(), 1u);
}

TEST(FxManagerSpawn, MisuseIsAClearError) {
  FxManagerScene fx({0});  // an entry for PSRed only
  FXManager& manager = fx.AddManager();
  fx.Frames(1);
  try {
    manager.SpawnFX(FxEnum::PSBlue, {0.0f, 0.0f, 0.0f}, 1.0f);
    FAIL() << "expected an error";
  } catch (const std::out_of_range& error) {
    EXPECT_NE(std::string(error.what()).find("no fxDatas entry for effect PSBlue"), std::string::npos);
  }
  // With an empty list there is nothing to draw from, so the call throws before any effect is
  // chosen.
  EXPECT_THROW(manager.SpawnRandomFX({}, {0.0f, 0.0f, 0.0f}, 1.0f), std::invalid_argument);
}

}  // namespace
}  // namespace redline
