#pragma once
// The particles on the CPU, no GL: finds the scene's particle systems each
// update, emits for them and moves every live particle. A particle carries
// its own settings from birth, so those of a destroyed or deactivated system
// fly on until they die. Randomness comes from the simulation's own seeded
// generator: the game's random sequence never depends on whether a window
// draws it.
#include <cstddef>
#include <memory>
#include <random>
#include <span>
#include <vector>

#include "engine/core/math.h"

namespace redline {
class Component;
class ParticleSystem;
class Scene;
class Transform;
}  // namespace redline

namespace redline::render {

struct Particle {
  Vector3 position{0.0f};
  Vector3 velocity{0.0f};
  float age = 0.0f;
  float lifetime = 1.0f;
  float gravity = 0.0f;
  float startSize = 0.1f, endSize = 0.1f;
  Color startColor{1.0f}, endColor{1.0f};

  float progress() const { return lifetime > 0.0f ? age / lifetime : 1.0f; }
  float size() const { return glm::mix(startSize, endSize, progress()); }
  Color color() const { return glm::mix(startColor, endColor, progress()); }
};

class ParticleSimulation {
 public:
  static constexpr std::size_t kDefaultCapacity = 4096;
  static constexpr unsigned kDefaultSeed = 20240611u;

  explicit ParticleSimulation(std::size_t capacity = kDefaultCapacity, unsigned seed = kDefaultSeed);

  // Moves the live particles on by `deltaTime` seconds, drops the dead ones,
  // then emits for every system on an active object: bursts asked for with
  // Emit, and emissionRate per second for `duration` seconds after each Play
  // (for ever while looping). When the total would pass the capacity the
  // oldest particles make room.
  void Update(const Scene& scene, float deltaTime);

  // Oldest first.
  std::span<const Particle> particles() const { return particles_; }
  int liveCount() const { return int(particles_.size()); }
  std::size_t capacity() const { return capacity_; }

 private:
  // What the simulation remembers of one system between updates.
  struct Emitter {
    const ParticleSystem* system = nullptr;
    std::weak_ptr<const Component> alive;  // tells a new system at a reused address apart
    int playCount = 0;
    float cycleTime = 0.0f;  // seconds since the last Play
    float owed = 0.0f;       // fractional particles carried to the next update
  };
  Emitter& EmitterFor(ParticleSystem& system);
  void Advance(float deltaTime);
  void Emit(ParticleSystem& system, float deltaTime);
  void Spawn(const ParticleSystem& system, const Transform& transform, int count);
  Vector3 RandomDirection(Vector3 forward, float spreadDegrees);

  std::size_t capacity_;
  std::minstd_rand random_;
  std::vector<Particle> particles_;
  std::vector<Emitter> emitters_;
};

}  // namespace redline::render
