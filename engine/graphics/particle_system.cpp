/*
 * Keeps the play flag and a total of requested particles.
 */
#include "engine/graphics/particle_system.h"

#include <stdexcept>
#include <string>

namespace redline {

void ParticleSystem::Awake() {
  // Already playing means no second start, which would raise playCount_ again.
  if (playOnAwake && !playing_) Play();
}

void ParticleSystem::Play() {
  playing_ = true;
  ++playCount_;
}

void ParticleSystem::Stop() {
  playing_ = false;
}

void ParticleSystem::Emit(int count) {
  if (count < 0)
    throw std::invalid_argument("ParticleSystem::Emit: count must not be negative, got " +
                                std::to_string(count));
  // Requests add up: Emit(5) then Emit(3) leaves 8 to take.
  pendingEmit_ += count;
}

int ParticleSystem::TakePendingEmit() {
  const int taken = pendingEmit_;
  pendingEmit_ = 0;
  return taken;
}

}  // namespace redline
