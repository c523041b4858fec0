// The audio callback never allocates: a whole busy session (both engines
// revving to the limiter, cues, a source's clip, the ambience changing) is
// rendered with every allocation of the process counted.
#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <new>
#include <vector>

#include "render/audio/mixer.h"

namespace {

std::atomic<bool> counting{false};
std::atomic<long> allocations{0};

}  // namespace

void* operator new(std::size_t size) {
  if (counting) ++allocations;
  if (void* memory = std::malloc(size == 0 ? 1 : size)) return memory;
  throw std::bad_alloc();
}
void operator delete(void* memory) noexcept {
  std::free(memory);
}
void operator delete(void* memory, std::size_t) noexcept {
  std::free(memory);
}

namespace redline::render {
namespace {

TEST(MixerRender, NeverAllocates) {
  Mixer mixer;
  const AudioClip loop{"ambience_race_2", 0.0f};
  std::vector<float> floats(2 * 512);
  std::vector<std::int16_t> ints(2 * 512);
  for (int frame = 0; frame < 600; ++frame) {
    // The main thread's side (it may allocate: clips render on first use).
    EngineNoteParams note;
    note.running = true;
    note.rpm = frame < 400 ? 800.0f + 26.0f * float(frame) : 3000.0f;
    mixer.SetEngineNote(note, 0);
    note.pan = -0.5f;
    mixer.SetEngineNote(note, 1);
    if (frame % 20 == 0) mixer.PlayCue("tap");
    if (frame % 50 == 0) mixer.PlayCue("coins_landing", 0.8f, 0.3f);
    if (frame == 100) mixer.SetAmbience("ambience_garage");
    if (frame == 300) mixer.SetAmbience("ambience_race_1");
    mixer.SetSource(0, {.owner = 1, .clip = &loop, .playing = frame > 200, .loop = true, .playCount = 1});
    // The audio thread's.
    counting = true;
    mixer.Render(floats.data(), 512);
    mixer.Render(ints.data(), 300);
    counting = false;
  }
  EXPECT_EQ(allocations.load(), 0);
}

}  // namespace
}  // namespace redline::render
