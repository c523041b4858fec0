#include "render/audio/audio_output.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

namespace redline::render {
namespace {

// Chooses SDL's audio driver for one test and puts the environment back after.
class AudioDriver {
 public:
  explicit AudioDriver(const char* name) {
    if (const char* old = std::getenv("SDL_AUDIODRIVER")) previous_ = old;
    setenv("SDL_AUDIODRIVER", name, 1);
  }
  ~AudioDriver() {
    if (previous_.empty())
      unsetenv("SDL_AUDIODRIVER");
    else
      setenv("SDL_AUDIODRIVER", previous_.c_str(), 1);
  }

 private:
  std::string previous_;
};

TEST(AudioOutput, WithoutADriverOpensNothingAndSaysWhy) {
  AudioDriver driver("no_such_driver");
  Mixer mixer;
  std::string why;
  EXPECT_EQ(AudioOutput::Open(mixer, &why), nullptr);
  EXPECT_NE(why.find("no audio driver"), std::string::npos) << why;
  EXPECT_EQ(AudioOutput::Open(mixer, nullptr), nullptr);  // the reason is optional
}

TEST(AudioOutput, OpensAtTheMixersRateAndClosesCleanly) {
  AudioDriver driver("dummy");
  Mixer mixer;
  mixer.PlayOneShot({"coin", 0.0f}, 1.0f);
  std::string why;
  auto output = AudioOutput::Open(mixer, &why);
  if (!output) GTEST_SKIP() << "SDL's dummy audio driver is not available: " << why;
  EXPECT_EQ(output->sampleRate(), 48000);
  EXPECT_GT(output->bufferFrames(), 0);
  output.reset();  // the callback has stopped: the mixer may go now
}

}  // namespace
}  // namespace redline::render
