#pragma once
// Plays clips at the object's place. This records what was asked; the audio
// backend plays it (and honours the engine's global audio pause).
#include <cstddef>
#include <optional>
#include <vector>

#include "engine/graphics/audio_clip.h"
#include "engine/scene/component.h"

namespace redline {

class AudioSource : public ComponentOf<AudioSource> {
 public:
  std::optional<AudioClip> clip;
  float volume = 1.0f;  // 0..1
  bool loop = false;
  bool playOnAwake = false;
  bool mute = false;

  AudioSource() = default;
  // A copy (Instantiate) takes the settings; it is not playing and has played nothing.
  AudioSource(const AudioSource& other)
      : ComponentOf(other),
        clip(other.clip),
        volume(other.volume),
        loop(other.loop),
        playOnAwake(other.playOnAwake),
        mute(other.mute) {}

  // Starts `clip` from the beginning; throws std::logic_error naming the object when no clip is set.
  void Play();
  void Stop() { playing_ = false; }
  bool isPlaying() const { return playing_; }

  // Plays `clip` once over whatever else this source plays, at volume × volumeScale.
  void PlayOneShot(const AudioClip& clip, float volumeScale = 1.0f);

  struct OneShot {
    AudioClip clip;
    float volume;
  };
  // The one-shots played so far, oldest first; the backend may take them.
  // At most kMaxPendingOneShots are kept (the oldest go), so a run without
  // sound, where nothing takes them, does not grow without end.
  static constexpr std::size_t kMaxPendingOneShots = 64;
  const std::vector<OneShot>& oneShots() const { return oneShots_; }
  std::vector<OneShot> TakeOneShots();
  int playCount() const { return playCount_; }

 private:
  bool playing_ = false;
  int playCount_ = 0;
  std::vector<OneShot> oneShots_;
};

}  // namespace redline
