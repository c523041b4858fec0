#pragma once
// Particle emitter settings and play state; the renderer simulates the particles.
#include "engine/core/math.h"
#include "engine/scene/behaviour.h"

namespace redline {

// A Behaviour only so that playOnAwake starts it when its object first
// becomes active (a copy made from a template, for one).
class ParticleSystem : public BehaviourOf<ParticleSystem> {
 public:
  float emissionRate = 10.0f;  // particles per second while playing
  float duration = 1.0f;       // seconds of one cycle
  bool looping = false;
  bool playOnAwake = false;
  Color startColor = kWhite;
  Color endColor{1.0f, 1.0f, 1.0f, 0.0f};  // colour at the end of a particle's life
  float startLifetime = 0.6f;             // seconds
  float startSpeed = 2.0f;                // world units per second along the emit direction
  float startSize = 0.15f;                // world units
  float endSize = 0.05f;
  float spreadAngle = 25.0f;              // degrees around the object's forward (+z) axis
  float gravity = 0.0f;                   // world units per second squared, downward

  ParticleSystem() = default;
  // A copy (Instantiate) takes the settings; it is stopped with nothing pending.
  ParticleSystem(const ParticleSystem& other)
      : BehaviourOf(other),
        emissionRate(other.emissionRate),
        duration(other.duration),
        looping(other.looping),
        playOnAwake(other.playOnAwake),
        startColor(other.startColor),
        endColor(other.endColor),
        startLifetime(other.startLifetime),
        startSpeed(other.startSpeed),
        startSize(other.startSize),
        endSize(other.endSize),
        spreadAngle(other.spreadAngle),
        gravity(other.gravity) {}

  void Awake() override;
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
