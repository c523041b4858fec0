#pragma once
// The sound device: an SDL2 audio device at the mixer's rate, stereo, whose
// callback pulls from the Mixer. Opened only when asked (never in headless
// runs); without an audio driver or device the game runs on silently.
#include <cstdint>
#include <memory>
#include <string>

#include "render/audio/mixer.h"

namespace redline::render {

class AudioOutput {
 public:
  // Opens the default device and starts it. nullptr when SDL has no audio
  // driver or device, with the reason in `why` (when given) for the caller to log.
  // The mixer must outlive the output.
  static std::unique_ptr<AudioOutput> Open(Mixer& mixer, std::string* why);

  // Closes the device: once it returns the callback has stopped for good.
  ~AudioOutput();
  AudioOutput(const AudioOutput&) = delete;
  AudioOutput& operator=(const AudioOutput&) = delete;

  int sampleRate() const { return sampleRate_; }
  int bufferFrames() const { return bufferFrames_; }

 private:
  AudioOutput(Mixer& mixer, bool ownsSubsystem) : mixer_(mixer), ownsSubsystem_(ownsSubsystem) {}
  static void Pull(void* self, std::uint8_t* stream, int bytes);

  Mixer& mixer_;
  bool ownsSubsystem_;
  std::uint32_t device_ = 0;
  int sampleRate_ = 0;
  int bufferFrames_ = 0;
};

}  // namespace redline::render
