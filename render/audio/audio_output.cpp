#include "render/audio/audio_output.h"

#include <SDL.h>

#include <cmath>

namespace redline::render {

std::unique_ptr<AudioOutput> AudioOutput::Open(Mixer& mixer, std::string* why) {
  const auto fail = [why](const std::string& reason) {
    if (why) *why = reason;
    return std::unique_ptr<AudioOutput>();
  };
  const bool ownsSubsystem = SDL_WasInit(SDL_INIT_AUDIO) == 0;
  if (ownsSubsystem && SDL_InitSubSystem(SDL_INIT_AUDIO) != 0)
    return fail(std::string("no audio driver: ") + SDL_GetError());

  std::unique_ptr<AudioOutput> output(new AudioOutput(mixer, ownsSubsystem));
  SDL_AudioSpec wanted{};
  wanted.freq = int(std::lround(mixer.sampleRate()));
  wanted.format = AUDIO_F32SYS;
  wanted.channels = 2;
  wanted.samples = 512;  // ~11 ms: short enough for a shift to be heard with it
  wanted.callback = [](void* self, Uint8* stream, int bytes) { Pull(self, stream, bytes); };
  wanted.userdata = output.get();
  SDL_AudioSpec obtained{};
  // No changes allowed: SDL converts to whatever the hardware wants, so the
  // mixer always renders its own rate and format.
  const SDL_AudioDeviceID device = SDL_OpenAudioDevice(nullptr, 0, &wanted, &obtained, 0);
  if (device == 0) {
    const std::string reason = std::string("no audio device: ") + SDL_GetError();
    output.reset();  // quits the subsystem it started
    return fail(reason);
  }
  output->device_ = device;
  output->sampleRate_ = obtained.freq;
  output->bufferFrames_ = obtained.samples;
  SDL_PauseAudioDevice(device, 0);
  return output;
}

AudioOutput::~AudioOutput() {
  if (device_ != 0) SDL_CloseAudioDevice(device_);  // waits for a running callback
  if (ownsSubsystem_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void AudioOutput::Pull(void* self, std::uint8_t* stream, int bytes) {
  auto* output = static_cast<AudioOutput*>(self);
  const int frames = bytes / int(2 * sizeof(float));
  output->mixer_.Render(reinterpret_cast<float*>(stream), frames);
}

}  // namespace redline::render
