#pragma once
// Named clips as samples: each clip is rendered from its recipe the first
// time it is asked for and kept, so playing it again costs nothing. Unknown
// names get a short neutral blip and one warning naming the clip.
// Main thread only; the buffers it hands out live as long as it does and
// never change, so the audio thread may read them.
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/graphics/audio_clip.h"

namespace redline::render {

struct ClipBuffer {
  std::string name;
  std::vector<float> samples;  // mono
};

class ClipSynth {
 public:
  // Longest clip rendered; longer lengths are cut to this.
  static constexpr float kMaxSeconds = 30.0f;

  explicit ClipSynth(float sampleRate = 48000.0f) : sampleRate_(sampleRate) {}

  // The samples of `clip`: its length when it has one, otherwise the name's own default.
  const ClipBuffer& Get(const AudioClip& clip);

  static bool IsKnown(std::string_view name);
  // The length a clip of this name has when its AudioClip gives none, in seconds.
  static float DefaultSeconds(std::string_view name);
  float sampleRate() const { return sampleRate_; }

 private:
  float sampleRate_;
  std::map<std::pair<std::string, std::size_t>, std::unique_ptr<ClipBuffer>, std::less<>> cache_;
  std::set<std::string, std::less<>> reportedUnknown_;
};

}  // namespace redline::render
