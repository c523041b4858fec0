// The sound's cost on the audio thread: one second of 48 kHz stereo through
// the mixer, the engine note revving and two one-shots playing. The
// "core_fraction" counter is the share of one core that takes (goal: < 0.02).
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
  // Warm the clip cache, as the game's first frames do.
  mixer.clips().Get({"tuning_part", 0.6f});
  mixer.clips().Get({"coin", 0.0f});

  double busySeconds = 0.0;
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    EngineNoteParams note;
    note.running = true;
    note.gasPedal = 1.0f;
    mixer.PlayOneShot({"tuning_part", 0.6f}, 1.0f);
    mixer.PlayOneShot({"coin", 0.0f}, 0.8f);
    int sinceFrame = 0;
    for (int done = 0; done < kRate; done += kCallbackFrames) {
      if (sinceFrame >=
          kFrameSamples) { // a game frame: the rev climbs, idle to the limiter
        sinceFrame -= kFrameSamples;
        note.rpm = 800.0f + 10200.0f * float(done) / float(kRate);
        mixer.SetEngineNote(note);
      }
      const int frames = std::min(kCallbackFrames, kRate - done);
      mixer.Render(buffer.data(), frames);
      sinceFrame += frames;
      benchmark::DoNotOptimize(buffer.data());
    }
    benchmark::ClobberMemory();
    busySeconds +=
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start)
            .count();
  }
  // Each iteration is one second of audio, so its time in seconds is the share
  // of a core.
  state.counters["core_fraction"] =
      benchmark::Counter(busySeconds, benchmark::Counter::kAvgIterations);
  state.counters["core_percent"] = benchmark::Counter(
      100.0 * busySeconds, benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_MixOneSecond)->Unit(benchmark::kMillisecond);

} // namespace
