/*
 * Ages, moves and emits particles in a list that never outgrows its fixed capacity. Update first
 * advances the live particles, then lets each enabled system emit, so a new particle starts at age
 * 0 and first moves in the next update. Emit turns a system's rate and bursts into a whole count,
 * using the Emitter record kept for it between updates, and Spawn makes room and adds the
 * particles.
 */
#include "render/particles/particle_simulation.h"

#include <algorithm>
#include <cmath>

#include "engine/graphics/particle_system.h"
#include "engine/scene/game_object.h"
#include "render/scene/active_objects.h"

namespace redline::render {
namespace {

constexpr float kPi = 3.14159265358979f;

// False for NaN and infinity as well as for zero and below.
bool Usable(float value) {
  return std::isfinite(value) && value > 0.0f;
}

}  // namespace

ParticleSimulation::ParticleSimulation(std::size_t capacity, unsigned seed)
    : capacity_(std::max<std::size_t>(capacity, 1)), random_(seed) {
  // Spawn keeps the size within this reservation, so adding particles does not reallocate.
  particles_.reserve(capacity_);
}

void ParticleSimulation::Update(const Scene& scene, float deltaTime) {
  // A bad step counts as no time: bursts still come out. It also keeps the upper bound of Emit's
  // clamp from falling below 0.
  if (!std::isfinite(deltaTime) || deltaTime < 0.0f) deltaTime = 0.0f;
  Advance(deltaTime);
  // A disabled system emits nothing, as a disabled component draws nothing.
  ForEachActiveComponent<ParticleSystem>(scene, [&](ParticleSystem& system) {
    if (system.enabled()) Emit(system, deltaTime);
  });
  // Systems that are gone are forgotten; inactive ones keep their play state
  // so reactivating a finished system does not start it again.
  std::erase_if(emitters_, [](const Emitter& emitter) { return emitter.alive.expired(); });
}

void ParticleSimulation::Advance(float deltaTime) {
  for (Particle& particle : particles_) {
    particle.age += deltaTime;
    // Velocity changes before position: from rest with gravity 10, a step of 0.1 gives a speed of
    // -1 and a move of -0.1.
    particle.velocity.y -= particle.gravity * deltaTime;
    particle.position += particle.velocity * deltaTime;
  }
  // Stable, so the list stays oldest first.
  std::erase_if(particles_, [](const Particle& particle) { return particle.age >= particle.lifetime; });
}

ParticleSimulation::Emitter& ParticleSimulation::EmitterFor(ParticleSystem& system) {
  // An expired record can share its address with a new system, so it is passed over here and
  // erased at the end of Update.
  for (Emitter& emitter : emitters_)
    if (emitter.system == &system && !emitter.alive.expired()) return emitter;
  Emitter fresh;
  fresh.system = &system;
  fresh.alive = std::weak_ptr<const Component>(system.weak_from_this());
  // A system first seen playing starts its cycle now; one seen stopped waits for its next Play.
  fresh.playCount = system.isPlaying() ? system.playCount() - 1 : system.playCount();
  emitters_.push_back(fresh);
  // The reference holds until the next push_back may move the records; Emit uses it within one
  // call only.
  return emitters_.back();
}

void ParticleSimulation::Emit(ParticleSystem& system, float deltaTime) {
  Emitter& emitter = EmitterFor(system);
  int count = system.TakePendingEmit();

  // The play count has moved since the last update, so the cycle and the owed fraction start
  // again, once even after several plays.
  if (system.playCount() != emitter.playCount) {
    emitter.playCount = system.playCount();
    emitter.cycleTime = 0.0f;
    emitter.owed = 0.0f;
  }
  if (system.isPlaying() && Usable(system.emissionRate)) {
    float emitting = deltaTime;
    // Only the part of the step inside the duration emits: with duration 1, cycle time 0.98 and a
    // step of 0.05, that is 0.02 seconds.
    if (!system.looping) emitting = std::clamp(system.duration - emitter.cycleTime, 0.0f, deltaTime);
    emitter.owed += system.emissionRate * emitting;
    // At 50 per second and steps of 0.016, 0.8 is owed and none emitted; the next step makes 1.6,
    // which emits one and carries 0.6.
    const float whole = std::floor(emitter.owed);
    emitter.owed -= whole;
    // Capped before the cast, as a float too large for int has no defined conversion.
    count += int(std::min(whole, float(capacity_)));
  }
  // Advanced after the emission above, which needs the cycle time at the start of the step.
  if (system.isPlaying()) emitter.cycleTime += deltaTime;
  if (count > 0 && Usable(system.startLifetime)) Spawn(system, system.transform(), count);
}

void ParticleSimulation::Spawn(const ParticleSystem& system, const Transform& transform, int count) {
  const std::size_t wanted = std::min<std::size_t>(std::size_t(count), capacity_);
  // The oldest sit at the front: with capacity 4096, 4000 live and 200 wanted, the first 104 go.
  // As wanted is at most the capacity, this never asks for more than are live.
  if (particles_.size() + wanted > capacity_)
    particles_.erase(particles_.begin(),
                     particles_.begin() + std::ptrdiff_t(particles_.size() + wanted - capacity_));
  const Vector3 origin = transform.position();
  const Vector3 forward = transform.rotation() * Vector3{0.0f, 0.0f, 1.0f};
  // One NaN or infinite term makes the whole sum non-finite, so a single test covers all six.
  if (!std::isfinite(origin.x + origin.y + origin.z + forward.x + forward.y + forward.z)) return;
  for (std::size_t i = 0; i < wanted; ++i) {
    Particle particle;
    particle.position = origin;
    particle.velocity = RandomDirection(forward, system.spreadAngle) * system.startSpeed;
    particle.lifetime = system.startLifetime;
    particle.gravity = system.gravity;
    particle.startSize = system.startSize;
    particle.endSize = system.endSize;
    particle.startColor = system.startColor;
    particle.endColor = system.endColor;
    particles_.push_back(particle);
  }
}

// Uniform over the cap of directions at most `spreadDegrees` from `forward`.
Vector3 ParticleSimulation::RandomDirection(Vector3 forward, float spreadDegrees) {
  std::uniform_real_distribution<float> unit(0.0f, 1.0f);
  const float spread =
      glm::radians(std::clamp(std::isfinite(spreadDegrees) ? spreadDegrees : 0.0f, 0.0f, 180.0f));
  // Equal steps of the cosine cover equal areas of a sphere, so the cosine is drawn evenly, not
  // the angle. For a 60 degree spread it lies between 0.5 and 1; a draw of 0.5 gives 0.75.
  const float cosTheta = 1.0f - unit(random_) * (1.0f - std::cos(spread));
  const float sinTheta = std::sqrt(std::max(0.0f, 1.0f - cosTheta * cosTheta));
  const float phi = 2.0f * kPi * unit(random_);
  const Vector3 axis = glm::length(forward) > 1e-6f ? glm::normalize(forward) : Vector3{0.0f, 0.0f, 1.0f};
  // The helper must not be nearly parallel to the axis, or the cross product below would be too
  // short to normalize.
  const Vector3 helper = std::abs(axis.y) < 0.9f ? Vector3{0.0f, 1.0f, 0.0f} : Vector3{1.0f, 0.0f, 0.0f};
  const Vector3 side = glm::normalize(glm::cross(helper, axis));
  const Vector3 up = glm::cross(axis, side);
  return axis * cosTheta + (side * std::cos(phi) + up * std::sin(phi)) * sinTheta;
}

}  // namespace redline::render
