#pragma once
// The scene's side of the audio: once a frame, on the main thread, reads the
// first active engine-sound generator into the engine note and every active
// audio source into the mixer (its mute, volume, the clip it plays and the
// one-shots it recorded, which it takes, so they leave the source).
// Sources on inactive or destroyed objects release their channel: their
// sounds stop. One-shots recorded on an inactive source are discarded.
#include <cstdint>
#include <memory>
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

  Mixer& mixer_;
  std::vector<Slot> slots_ = std::vector<Slot>(Mixer::kChannels);
  std::uint32_t nextOwner_ = 1;
};

}  // namespace redline::render
