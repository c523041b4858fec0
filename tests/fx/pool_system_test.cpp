/*
 * Exercises a keyed pool of particle systems on a small live scene. The fixture builds one pool
 * and one template for each test; the tests make copies with CreateInstance, hand them in under a
 * string key and take them out again. Creating a copy does not queue it: a lookup finds only what
 * was returned under the same key.
 */
#include "game/fx/pool_system.h"

#include <gtest/gtest.h>

#include "engine/graphics/particle_system.h"
#include "engine/runtime/engine.h"

namespace redline {
namespace {

class ParticlePool
    : public ComponentOf<ParticlePool, CorvoGames::Helpers::PoolSystem::PoolSystem<ParticleSystem>> {};

class PoolSystemTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine_.LoadScene("Pool", [](Scene&) {});
    pool_ = &engine_.scene().CreateObject("Pool").AddComponent<ParticlePool>();
    GameObject& holder = engine_.scene().CreateObject("Holder");
    // The raised, turned parent makes the template's world place differ from its local one: its
    // height is 5 in the world but 0 locally.
    holder.transform().localPosition = {0.0f, 5.0f, 0.0f};
    holder.transform().SetLocalEulerAngles({0.0f, 90.0f, 0.0f});
    GameObject& original = holder.CreateChild("Smoke");
    original.transform().localPosition = {1.0f, 0.0f, 0.0f};
    template_ = &original.AddComponent<ParticleSystem>();
  }

  Engine engine_;
  ParticlePool* pool_ = nullptr;
  ParticleSystem* template_ = nullptr;
};

TEST_F(PoolSystemTest, UnknownOrEmptyKeyGivesNoneAndCreatesNothing) {
  // Counted before the first lookup, so the final plus one is the single CreateInstance call, and
  // neither missed lookup added a root.
  const std::size_t roots = engine_.scene().roots().size();
  EXPECT_TRUE(pool_->GetIntanceFromPool("Smoke").IsEmpty());
  pool_->ReturnInstanceToPool("Smoke", pool_->CreateInstance(*template_));
  EXPECT_FALSE(pool_->GetIntanceFromPool("Smoke").IsEmpty());
  EXPECT_TRUE(pool_->GetIntanceFromPool("Smoke").IsEmpty());
  EXPECT_EQ(engine_.scene().roots().size(), roots + 1);
}

TEST_F(PoolSystemTest, QueuesAreFirstInFirstOutPerKey) {
  ParticleSystem& a = pool_->CreateInstance(*template_);
  ParticleSystem& b = pool_->CreateInstance(*template_);
  ParticleSystem& c = pool_->CreateInstance(*template_);
  pool_->ReturnInstanceToPool("one", a);
  pool_->ReturnInstanceToPool("two", c);
  // Returning c between a and b tells the designs apart: one shared queue would give c second for
  // "one", and a stack would give b first.
  pool_->ReturnInstanceToPool("one", b);
  EXPECT_EQ(pool_->IdleCount("one"), 2u);
  EXPECT_EQ(pool_->GetIntanceFromPool("one").get(), &a);
  EXPECT_EQ(pool_->GetIntanceFromPool("one").get(), &b);
  EXPECT_EQ(pool_->GetIntanceFromPool("two").get(), &c);
}

TEST_F(PoolSystemTest, CreatedInstanceIsARootAtTheTemplatesWorldPlace) {
  ParticleSystem& copy = pool_->CreateInstance(*template_);
  EXPECT_NE(&copy, template_);
  EXPECT_EQ(copy.gameObject().parent(), nullptr);
  const Vector3 at = copy.transform().position();
  const Vector3 expected = template_->transform().position();
  EXPECT_NEAR(at.x, expected.x, 1e-5f);
  EXPECT_NEAR(at.y, expected.y, 1e-5f);
  EXPECT_NEAR(at.z, expected.z, 1e-5f);
  // A quaternion and its negative are the same rotation, so the dot product may be 1 or -1.
  EXPECT_NEAR(std::abs(glm::dot(copy.transform().rotation(), template_->transform().rotation())), 1.0f,
              1e-5f);
}

TEST_F(PoolSystemTest, ACopiedPoolStartsEmpty) {
  pool_->ReturnInstanceToPool("Smoke", pool_->CreateInstance(*template_));
  // Copied while one instance is idle, so a queue carried over would show as 1 here.
  GameObject& copy = engine_.scene().Instantiate(pool_->gameObject());
  EXPECT_EQ(copy.GetComponent<ParticlePool>()->IdleCount("Smoke"), 0u);
  EXPECT_EQ(pool_->IdleCount("Smoke"), 1u);
}

}  // namespace
}  // namespace redline
