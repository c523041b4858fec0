// The sound's cost on the audio thread: one second of 48 kHz stereo through
// the mixer with what a race has at once: the player's engine revving from
// idle to the limiter, the rival's beside it, the ambience looping and game
// cues playing. The "core_fraction" counter is the share of one core that
// takes (goal: < 0.02).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <vector>

#include "render/audio/mixer.h"

namespace {

using redline::render::EngineNoteParams;
using redline::render::Mixer;

void BM_MixOneSecond(benchmark::State &state) {
  constexpr int kRate = 48000;
  constexpr int kCallbackFrames = 512; // what the device asks for at a time
  constexpr int kFrameSamples = kRate / 60;
  Mixer mixer;
  std::vector<float> buffer(2 * kCallbackFrames);
  mixer.SetAmbience("ambience_race_0");
  // Warm the clip cache, as the game's first frames do.
  for (const char *cue : {"countdown_beep", "race_go", "coins_landing"})
    mixer.clips().Get({cue, 0.0f});

  double busySeconds = 0.0;
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    EngineNoteParams note;
    note.running = true;
    EngineNoteParams rival = note;
    rival.volume = 0.45f;
    rival.pan = -0.55f;
    rival.voice.cylinders = 2;
    rival.voice.firingAngles = {0.0f, 270.0f};
    mixer.PlayCue("countdown_beep");
    mixer.PlayCue("race_go");
    mixer.PlayCue("coins_landing", 0.8f, 0.3f);
    int sinceFrame = 0;
    for (int done = 0; done < kRate; done += kCallbackFrames) {
      if (sinceFrame >= kFrameSamples) { // a game frame: the rev climbs, idle to the limiter
        sinceFrame -= kFrameSamples;
        note.rpm = 800.0f + 10200.0f * float(done) / float(kRate);
        rival.rpm = 0.93f * note.rpm;
        mixer.SetEngineNote(note, 0);
        mixer.SetEngineNote(rival, 1);
      }
      const int frames = std::min(kCallbackFrames, kRate - done);
      mixer.Render(buffer.data(), frames);
      sinceFrame += frames;
      benchmark::DoNotOptimize(buffer.data());
    }
    benchmark::ClobberMemory();
    busySeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  }
  // Each iteration is one second of audio, so its time in seconds is the share
  // of a core.
  state.counters["core_fraction"] = benchmark::Counter(busySeconds, benchmark::Counter::kAvgIterations);
  state.counters["core_percent"] = benchmark::Counter(100.0 * busySeconds, benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_MixOneSecond)->Unit(benchmark::kMillisecond);

} // namespace
