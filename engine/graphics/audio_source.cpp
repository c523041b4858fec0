/*
 * Records play requests for a backend to collect.
 */
#include "engine/graphics/audio_source.h"

#include <stdexcept>

#include "engine/scene/game_object.h"

namespace redline {

void AudioSource::Play() {
  if (!clip) {
    const std::string owner = IsAttached() ? gameObject().name() : std::string("(detached)");
    throw std::logic_error("AudioSource on '" + owner + "': Play called without a clip");
  }
  playing_ = true;
  ++playCount_;
}

void AudioSource::PlayOneShot(const AudioClip& shot, float volumeScale) {
  // Without a sound backend nothing takes them: keep only the latest.
  if (oneShots_.size() >= kMaxPendingOneShots) oneShots_.erase(oneShots_.begin());
  // The volume is fixed at the call: 0.5 scaled by 0.5 stores 0.25, whatever `volume` becomes
  // later.
  oneShots_.push_back({shot, volume * volumeScale});
}

std::vector<AudioSource::OneShot> AudioSource::TakeOneShots() {
  std::vector<OneShot> taken;
  // The swap leaves the queue empty, so each shot is handed over once.
  taken.swap(oneShots_);
  return taken;
}

}  // namespace redline
