#pragma once
// The scene's side of the audio: once a frame, on the main thread, reads the
// first active engine-sound generator into the engine note (and the first
// that follows it, a rival's, into the second note, at its share of the
// leader's RPM), every active audio source into the mixer (its mute, volume,
// the clip it plays and the one-shots it recorded, which it takes, so they
// leave the source), the game's sound cues and ambience, and the saved
// volumes of the mix buses.
// Sources on inactive or destroyed objects release their channel: their
// sounds stop. One-shots recorded on an inactive source are discarded.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/graphics/audio_source.h"
#include "engine/graphics/engine_sound_generator.h"
#include "engine/scene/scene.h"
#include "render/audio/mixer.h"

namespace redline::render {

// The generator's inputs as the engine note's parameters.
EngineNoteParams EngineNoteParamsOf(const EngineSoundGenerator& generator);

class SceneAudio {
 public:
  explicit SceneAudio(Mixer& mixer) : mixer_(mixer) {}

  // `paused` is the engine's global audio pause (Engine::audioPaused).
  void Update(const Scene& scene, bool paused);

  // Sources beyond the mixer's channels still play their one-shots, but not their clips.
  int sourceChannelsInUse() const;

 private:
  struct Slot {
    const AudioSource* source = nullptr;
    std::weak_ptr<AudioSource> alive;  // tells a new source at a reused address from the old one
    std::uint32_t owner = 0;
    bool seen = false;
  };
  int ChannelFor(AudioSource& source);
  void UpdateEngines(const Scene& scene);
  void UpdateBuses();

  Mixer& mixer_;
  std::vector<Slot> slots_ = std::vector<Slot>(Mixer::kChannels);
  std::uint32_t nextOwner_ = 1;
  std::uint64_t busGeneration_ = 0;
  const void* busStore_ = nullptr;  // the store the volumes were read from
  std::string ambience_;
};

}  // namespace redline::render
