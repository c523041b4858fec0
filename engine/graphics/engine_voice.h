#pragma once
// What an engine sounds like, from how it is built: how many cylinders fire
// where in the four-stroke cycle, and the exhaust the pulses ring through.
#include <array>

namespace redline {

struct EngineVoice {
  static constexpr int kMaxCylinders = 8;
  int cylinders = 4;
  // Crank degrees (0..720, rising, the first at 0) at which each cylinder
  // fires; the first `cylinders` entries count. An even four fires every
  // 180°, a 270° twin at 0 and 270, a 45° V-twin at 0 and 405.
  std::array<float, kMaxCylinders> firingAngles{0.0f, 180.0f, 360.0f, 540.0f};
  float exhaustLength = 0.9f;  // metres from the port to the tip: the pipe's resonances
  float bodyResonance = 420.0f;    // Hz: the silencer's and frame's low ring
  float brightResonance = 2400.0f; // Hz: the header's and intake's high ring
  float intake = 0.5f;      // 0..1, the intake's hiss under load
  float mechanical = 0.4f;  // 0..1, valve train and chain
  float crackle = 0.5f;     // 0..1, how readily the exhaust pops on a closed throttle

  bool operator==(const EngineVoice&) const = default;
};

}  // namespace redline
