#pragma once
// Particle emitter settings and play state; the renderer simulates the particles.
#include "engine/core/math.h"
#include "engine/scene/component.h"

namespace redline {

class ParticleSystem : public ComponentOf<ParticleSystem> {
 public:
  float emissionRate = 10.0f;  // particles per second while playing
  float duration = 1.0f;       // seconds of one cycle
  bool looping = false;
  bool playOnAwake = false;
  Color startColor = kWhite;

  ParticleSystem() = default;
  // A copy (Instantiate) takes the settings; it is stopped with nothing pending.
  ParticleSystem(const ParticleSystem& other)
      : ComponentOf(other),
        emissionRate(other.emissionRate),
        duration(other.duration),
        looping(other.looping),
        playOnAwake(other.playOnAwake),
        startColor(other.startColor) {}

  void Play();
  void Stop();
  bool isPlaying() const { return playing_; }
  // Spawns `count` particles at once, playing or not.
  void Emit(int count);
  // Particles asked for by Emit since the renderer last took them.
  int pendingEmit() const { return pendingEmit_; }
  int TakePendingEmit();
  // How many times Play started the system (for tests and the renderer's restarts).
  int playCount() const { return playCount_; }

 private:
  bool playing_ = false;
  int pendingEmit_ = 0;
  int playCount_ = 0;
};

}  // namespace redline
