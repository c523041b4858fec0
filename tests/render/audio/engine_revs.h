#pragma once
// The revs the engine-note tests play: a flickering idle as the dyno gives
// it, and a climb to the limiter held there, each measured as a listener
// would hear it (through the mixer, so the master limiter is in the path).
#include <vector>

#include "render/audio/engine_note_params.h"
#include "render/audio/mixer.h"
#include "tools/soundcheck/sound_figures.h"

namespace redline::testing {

inline constexpr float kRate = 48000.0f;
inline constexpr int kFrameSamples = 800;  // 1/60 s

inline render::EngineNoteParams Running(float rpm) {
  render::EngineNoteParams params;
  params.running = true;
  params.rpm = rpm;
  return params;
}

// Plays `rpmOfFrame(frame)` for `frames` game frames through a mixer and
// returns the last `measuredFrames` of the mono sum.
template <class RpmOfFrame>
std::vector<float> PlayRev(const EngineVoice& voice, int frames, int measuredFrames, RpmOfFrame rpmOfFrame) {
  render::Mixer mixer;
  std::vector<float> stereo(2 * kFrameSamples);
  std::vector<float> mono;
  for (int frame = 0; frame < frames; ++frame) {
    render::EngineNoteParams params = Running(rpmOfFrame(frame));
    params.voice = voice;
    mixer.SetEngineNote(params);
    mixer.Render(stereo.data(), kFrameSamples);
    if (frame < frames - measuredFrames) continue;
    for (int i = 0; i < kFrameSamples; ++i) mono.push_back(0.5f * (stereo[2 * i] + stereo[2 * i + 1]));
  }
  return mono;
}

// Idle as the dyno gives it: 800 to 869 rpm, a new value every frame.
inline std::vector<float> IdleRev(const EngineVoice& voice) {
  return PlayRev(voice, 180, 120, [](int frame) { return frame % 2 == 0 ? 800.0f : 869.0f; });
}

// Up from idle over four seconds, then held at the limiter for two and a half.
inline std::vector<float> LimiterRev(const EngineVoice& voice) {
  return PlayRev(voice, 390, 120, [](int frame) { return std::min(800.0f + 10200.0f * float(frame) / 240.0f, 11000.0f); });
}

inline soundcheck::SoundFigures IdleFigures(const EngineVoice& voice) {
  return soundcheck::Measure(IdleRev(voice), kRate);
}
inline soundcheck::SoundFigures LimiterFigures(const EngineVoice& voice) {
  return soundcheck::Measure(LimiterRev(voice), kRate);
}

}  // namespace redline::testing
