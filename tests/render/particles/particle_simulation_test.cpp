/*
 * Steps the particle simulation without any GL context and checks emission, lifetime, motion, the
 * particle cap and repeatability. A test configures a ParticleSystem component in the engine's
 * scene and calls Play or Emit on it; particles appear once the simulation's Update has visited
 * that scene. Time passes for the particles only through the delta given to Update, which Run
 * supplies in fixed frames of 1/60 s.
 */
#include "render/particles/particle_simulation.h"

#include <gtest/gtest.h>

#include "engine/graphics/particle_system.h"
#include "engine/runtime/engine.h"

namespace redline::render {
namespace {

constexpr float kFrame = 1.0f / 60.0f;

class ParticleSimulationTest : public ::testing::Test {
 protected:
  ParticleSimulationTest() { engine.LoadScene("particles", {}); }

  ParticleSystem& AddSystem(Vector3 position = Vector3(0.0f)) {
    GameObject& object = engine.scene().CreateObject("emitter");
    object.transform().localPosition = position;
    ParticleSystem& system = object.AddComponent<ParticleSystem>();
    system.emissionRate = 30.0f;
    system.duration = 1.0f;
    system.startLifetime = 0.5f;
    return system;
  }

  // Rounds to whole frames, so 0.5 s is 30 updates and 0.45 s is 27; truncating could lose a frame
  // to float error.
  void Run(float seconds) {
    for (int frames = int(std::lround(seconds / kFrame)); frames > 0; --frames)
      simulation.Update(engine.scene(), kFrame);
  }

  Engine engine;
  ParticleSimulation simulation;
};

TEST_F(ParticleSimulationTest, EmitsAtItsRateWhilePlaying) {
  ParticleSystem& system = AddSystem();
  system.startLifetime = 10.0f;
  Run(0.5f);
  EXPECT_EQ(simulation.liveCount(), 0);  // not playing yet
  system.Play();
  Run(0.5f);
  // 30 per second for half a second is 15; the slack of one allows for a fraction still due at the
  // last frame.
  EXPECT_NEAR(simulation.liveCount(), 15, 1);
}

TEST_F(ParticleSimulationTest, StopsEmittingAfterItsDurationUnlessLooping) {
  struct Case {
    bool looping;
    int expectedAfterThreeSeconds;
  };
  for (const Case c : {Case{false, 30}, Case{true, 90}}) {
    SCOPED_TRACE(c.looping ? "looping" : "one shot");
    engine.LoadScene("particles", {});
    // A fresh simulation, so that particles of the first case are not counted in the second. With
    // a 10 s lifetime none expires, and the live count equals the number emitted.
    simulation = ParticleSimulation();
    ParticleSystem& system = AddSystem();
    system.startLifetime = 10.0f;
    system.looping = c.looping;
    system.Play();
    Run(3.0f);
    EXPECT_NEAR(simulation.liveCount(), c.expectedAfterThreeSeconds, 1);
  }
}

TEST_F(ParticleSimulationTest, EachPlayStartsANewCycle) {
  ParticleSystem& system = AddSystem();
  system.startLifetime = 10.0f;
  system.Play();
  // Twice the one-second duration, so each Play gets its full cycle of about 30 particles.
  Run(2.0f);
  const int afterFirst = simulation.liveCount();
  system.Play();  // while still "playing" after the cycle ran out
  Run(2.0f);
  EXPECT_NEAR(simulation.liveCount(), 2 * afterFirst, 1);
}

TEST_F(ParticleSimulationTest, StopEndsEmission) {
  ParticleSystem& system = AddSystem();
  system.startLifetime = 10.0f;
  // Looping rules out the end of a cycle as the reason why emission ceases.
  system.looping = true;
  system.Play();
  Run(0.5f);
  system.Stop();
  const int atStop = simulation.liveCount();
  Run(0.5f);
  EXPECT_EQ(simulation.liveCount(), atStop);
}

TEST_F(ParticleSimulationTest, EmitBurstsAtOnceWhetherPlayingOrNot) {
  ParticleSystem& system = AddSystem({1.0f, 2.0f, 3.0f});
  system.Emit(12);
  simulation.Update(engine.scene(), kFrame);
  ASSERT_EQ(simulation.liveCount(), 12);
  EXPECT_EQ(system.pendingEmit(), 0);
  for (const Particle& particle : simulation.particles())
    EXPECT_EQ(particle.position, Vector3(1.0f, 2.0f, 3.0f));
}

TEST_F(ParticleSimulationTest, ParticlesExpireAtTheEndOfTheirLifetime) {
  ParticleSystem& system = AddSystem();
  system.Emit(5);
  // A zero-length step turns the burst into particles without ageing them. They are then 0.45 s
  // old at the first check and 0.55 s at the second, on either side of the 0.5 s lifetime.
  simulation.Update(engine.scene(), 0.0f);
  Run(0.45f);
  EXPECT_EQ(simulation.liveCount(), 5);
  Run(0.1f);
  EXPECT_EQ(simulation.liveCount(), 0);
}

TEST_F(ParticleSimulationTest, ParticlesFlyWithinTheSpreadAroundTheObjectsForwardAxis) {
  ParticleSystem& system = AddSystem();
  system.gameObject().transform().SetLocalEulerAngles({0.0f, 90.0f, 0.0f});  // forward is now +x
  system.spreadAngle = 20.0f;
  system.startSpeed = 3.0f;
  system.Emit(200);
  simulation.Update(engine.scene(), 0.0f);
  const Vector3 forward = system.transform().rotation() * Vector3{0.0f, 0.0f, 1.0f};
  ASSERT_NEAR(forward.x, 1.0f, 1e-4f);
  for (const Particle& particle : simulation.particles()) {
    EXPECT_NEAR(glm::length(particle.velocity), 3.0f, 1e-4f);
    // The dot product of two unit vectors is the cosine of the angle between them, so being within
    // 20 degrees means at least about 0.94.
    EXPECT_GE(glm::dot(glm::normalize(particle.velocity), forward), std::cos(glm::radians(20.0f)) - 1e-4f);
  }
}

TEST_F(ParticleSimulationTest, ColourSizeAndGravityFollowTheSettings) {
  ParticleSystem& system = AddSystem();
  system.startSpeed = 0.0f;
  system.gravity = 10.0f;
  system.startLifetime = 1.0f;
  system.startSize = 0.4f;
  system.endSize = 0.0f;
  system.startColor = {1.0f, 0.0f, 0.0f, 1.0f};
  system.endColor = {0.0f, 0.0f, 1.0f, 0.0f};
  system.Emit(1);
  simulation.Update(engine.scene(), 0.0f);
  // Fifty steps of 0.01 s reach half of the one-second lifetime: size is midway from 0.4 to 0, red
  // and blue are both 0.5, and gravity has built up a speed of 10 * 0.5 = 5 downwards. The
  // position check is looser because the distance depends on the order of integration within a
  // step.
  for (int i = 0; i < 50; ++i) simulation.Update(engine.scene(), 0.01f);
  ASSERT_EQ(simulation.liveCount(), 1);
  const Particle& particle = simulation.particles()[0];
  EXPECT_NEAR(particle.size(), 0.2f, 1e-4f);
  EXPECT_NEAR(particle.color().r, 0.5f, 1e-4f);
  EXPECT_NEAR(particle.color().b, 0.5f, 1e-4f);
  EXPECT_NEAR(particle.velocity.y, -5.0f, 1e-3f);
  EXPECT_LT(particle.position.y, -1.0f);  // about -1.25 after half a second of falling
}

struct GoneCase {
  const char* name;
  void (*remove)(Engine& engine, ParticleSystem& system);
};

class GoneSystemTest : public ParticleSimulationTest, public ::testing::WithParamInterface<GoneCase> {};

// The exhaust fire is destroyed right after it fires: its flames fly on.
TEST_P(GoneSystemTest, ParticlesLiveOnThenDie) {
  ParticleSystem& system = AddSystem();
  system.looping = true;
  system.Play();
  system.Emit(10);
  simulation.Update(engine.scene(), kFrame);
  const int live = simulation.liveCount();
  ASSERT_GE(live, 10);
  // The system is still looping here, so an emitter that survived removal would add about 9
  // particles in the next 0.3 s. That span is shorter than the 0.5 s lifetime, while the two spans
  // together exceed it. The body does not use system after this call, as its object may be gone.
  GetParam().remove(engine, system);
  Run(0.3f);
  EXPECT_EQ(simulation.liveCount(), live);  // nothing new, nothing lost yet
  Run(0.3f);
  EXPECT_EQ(simulation.liveCount(), 0);
}

const GoneCase kGoneCases[] = {
    {"Destroyed",
     [](Engine& engine, ParticleSystem& system) {
       engine.scene().Destroy(system.gameObject());
       engine.Frame(kFrame);
     }},
    {"Deactivated", [](Engine&, ParticleSystem& system) { system.gameObject().SetActive(false); }},
};

INSTANTIATE_TEST_SUITE_P(Cases, GoneSystemTest, ::testing::ValuesIn(kGoneCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ParticleSimulationTest, ReactivatingAFinishedSystemDoesNotReplayIt) {
  ParticleSystem& system = AddSystem();
  system.startLifetime = 10.0f;
  system.Play();
  Run(1.5f);
  const int afterCycle = simulation.liveCount();
  // Updates go on while the object is inactive, so the simulation sees the system vanish and
  // return. Its earlier Play must not count as a new one then. All 3 s of the test fit within the
  // particle lifetime.
  system.gameObject().SetActive(false);
  Run(0.5f);
  system.gameObject().SetActive(true);
  Run(1.0f);
  EXPECT_EQ(simulation.liveCount(), afterCycle);
}

TEST_F(ParticleSimulationTest, TheOldestParticlesMakeRoomAtTheCap) {
  simulation = ParticleSimulation(100);
  ParticleSystem& system = AddSystem();
  system.startLifetime = 10.0f;
  system.Emit(80);
  simulation.Update(engine.scene(), kFrame);
  system.startSize = 0.9f;  // marks the second burst
  system.Emit(50);
  simulation.Update(engine.scene(), kFrame);
  ASSERT_EQ(simulation.liveCount(), 100);
  int marked = 0;
  for (const Particle& particle : simulation.particles()) marked += particle.startSize == 0.9f ? 1 : 0;
  // 80 + 50 is 30 over the cap of 100, so 30 of the first burst go and all 50 marked ones stay,
  // with the newest at the back.
  EXPECT_EQ(marked, 50);
  EXPECT_EQ(simulation.particles().back().startSize, 0.9f);
}

TEST_F(ParticleSimulationTest, TwoRunsOfTheSameSceneAreEqual) {
  auto runOnce = [this]() {
    engine.LoadScene("particles", {});
    ParticleSimulation run;
    ParticleSystem& system = AddSystem();
    system.spreadAngle = 40.0f;
    system.gravity = 3.0f;
    system.looping = true;
    system.Play();
    system.Emit(7);
    for (int i = 0; i < 90; ++i) run.Update(engine.scene(), kFrame);
    // Copied out because the simulation that owns the particles ends with this call.
    return std::vector<Particle>(run.particles().begin(), run.particles().end());
  };
  const std::vector<Particle> first = runOnce(), second = runOnce();
  ASSERT_EQ(first.size(), second.size());
  ASSERT_FALSE(first.empty());
  for (std::size_t i = 0; i < first.size(); ++i) {
    // Compared exactly, not within a tolerance: the random spread has to repeat from one new
    // simulation to the next.
    EXPECT_EQ(first[i].position, second[i].position) << i;
    EXPECT_EQ(first[i].velocity, second[i].velocity) << i;
  }
}

TEST_F(ParticleSimulationTest, DoesNotTouchTheEngineRandomSequence) {
  ParticleSystem& system = AddSystem();
  system.looping = true;
  system.Play();
  engine.random().Seed(5);
  Run(0.5f);
  const float afterRun = engine.random().value();
  engine.random().Seed(5);
  // The first value after seeding matches only if the run in between drew nothing from the
  // engine's generator. The live count below shows that particles were in fact emitted meanwhile.
  EXPECT_EQ(engine.random().value(), afterRun);
  EXPECT_GT(simulation.liveCount(), 0);
}

}  // namespace
}  // namespace redline::render
