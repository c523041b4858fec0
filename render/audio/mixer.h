#pragma once
// Mixes the engine notes, one-shot clips, the game's sound cues, the clips
// sources play (looping or once) and the ambience into the device's stereo
// stream, through four buses (engine, effects, music under a master) and a
// limiter on the master that keeps every peak at or below -1 dBFS.
//
// Two sides. The main thread says what should sound (SetPaused,
// SetEngineNote, SetSource, PlayOneShot, PlayCue, SetAmbience,
// SetBusVolume); that lands in a small state behind a mutex held only for a
// copy. The audio thread pulls samples with Render, which never allocates,
// logs or waits on anything but that copy.
//
// Sources are numbered channels (0..kChannels-1): a channel's sounds follow
// its mute and volume, and stop when it is released or given to another owner.
// While paused, Render writes silence and every voice stays where it was;
// one-shots asked for meanwhile are dropped, not saved up for the resume.
#include <array>
#include <cstdint>
#include <deque>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "engine/graphics/audio_buses.h"
#include "engine/graphics/audio_clip.h"
#include "render/audio/clip_synth.h"
#include "render/audio/engine_note_synth.h"

namespace redline::render {

struct MixerConfig {
  float sampleRate = 48000.0f;
  int maxVoices = 16;                // one-shots at once; a new one past this drops the oldest
  EngineNoteConfig engineNote = {};  // its sample rate follows the mixer's
};

// What a source plays besides its one-shots, as of this frame.
struct SourceState {
  std::uint32_t owner = 0;  // who holds the channel, never 0 (0 means free)
  bool muted = false;
  float volume = 1.0f;              // 0..1
  const AudioClip* clip = nullptr;  // read during the call only
  bool playing = false;
  bool loop = false;
  int playCount = 0;  // a new Play() restarts the clip from its start
};

class Mixer {
 public:
  static constexpr int kChannels = 32;
  static constexpr int kNoChannel = -1;
  static constexpr int kVoiceCapacity = 64;
  static constexpr int kEngines = 2;  // the player's and a rival's
  static constexpr float kCeiling = 0.8912509f;  // -1 dBFS
  static constexpr std::size_t kMaxCueLog = 256;

  explicit Mixer(MixerConfig config = {});
  Mixer(const Mixer&) = delete;
  Mixer& operator=(const Mixer&) = delete;

  float sampleRate() const { return config_.sampleRate; }
  int maxVoices() const { return config_.maxVoices; }
  ClipSynth& clips() { return clips_; }

  // --- main thread ---
  void SetPaused(bool paused);
  bool paused() const;
  // Engine 0 is the leading one; engine 1 a second heard beside it.
  void SetEngineNote(const EngineNoteParams& params, int engine = 0);
  void SetSource(int channel, const SourceState& state);
  // The channel's sounds stop (fading out in a few milliseconds).
  void ReleaseChannel(int channel);
  // Plays `clip` once at `volume` (0..1), following `channel`'s mute and lifetime.
  void PlayOneShot(const AudioClip& clip, float volume, int channel = kNoChannel);
  // Plays the game's sound cue `name` (its clip of the same name) on the
  // effects bus, panned (-1 left .. 1 right), and writes it to the cue log.
  void PlayCue(std::string_view name, float volume = 1.0f, float pan = 0.0f);
  // Loops the clip `name` on the music bus, crossfading from the one before;
  // empty: the ambience fades out.
  void SetAmbience(std::string_view name);
  // 0..1 (NaN reads as 0).
  void SetBusVolume(AudioBus bus, float volume);
  // The cues started, oldest first (the last kMaxCueLog).
  const std::deque<std::string>& cueLog() const { return cueLog_; }

  // --- audio thread ---
  void Render(float* interleavedStereo, int frames);
  void Render(std::int16_t* interleavedStereo, int frames);

  // Inspection between renders (tests, diagnostics); not for the audio callback.
  int activeVoices() const;
  std::vector<std::string> VoiceClipNames() const;  // oldest first
  const EngineNoteSynth& engineNote(int engine = 0) const { return engines_[std::size_t(engine)]; }

 private:
  struct Channel {
    std::uint32_t owner = 0;
    bool muted = false;
    float volume = 1.0f;
    const ClipBuffer* clip = nullptr;
    bool playing = false;
    bool loop = false;
    int playCount = 0;
  };
  struct PendingShot {
    const ClipBuffer* clip;
    float volume;
    float pan;
    int channel;
    std::uint32_t owner;
  };
  // What the main thread last said; copied by the audio thread under the mutex.
  struct Shared {
    bool paused = false;
    std::array<EngineNoteParams, kEngines> engineNotes{};
    std::array<Channel, kChannels> channels{};
    std::array<PendingShot, kVoiceCapacity> shots{};
    int shotCount = 0;
    const ClipBuffer* ambience = nullptr;
    std::array<float, 4> buses{1.0f, 1.0f, 1.0f, 1.0f};
  };
  struct Voice {
    const ClipBuffer* clip = nullptr;
    std::size_t position = 0;
    float volume = 0.0f;
    float gain = 0.0f;  // follows volume × mute, ramped per block
    float pan = 0.0f;
    int channel = kNoChannel;
    std::uint32_t owner = 0;
    std::uint64_t serial = 0;
    int fade = -1;  // samples left of a fade-out, -1: not fading
    bool active = false;
  };
  struct ClipPlayer {
    std::uint32_t owner = 0;
    int playCount = 0;
    const ClipBuffer* clip = nullptr;
    std::size_t position = 0;
    float gain = 0.0f;
    bool active = false;
  };
  // An ambience loop: the current one fades in, the one before fades out.
  struct AmbiencePlayer {
    const ClipBuffer* clip = nullptr;
    std::size_t position = 0;
    float gain = 0.0f;
  };
  static constexpr int kBlock = 256;
  static constexpr int kFadeFrames = 240;  // 5 ms at 48 kHz

  void PullShared();
  void QueueShot(const PendingShot& shot);
  void StartVoice(const PendingShot& shot);
  void MixVoices(float* left, float* right, int frames);
  void MixSourceClips(float* mono, int frames);
  void MixAmbience(float* mono, int frames);
  void Limit(float* left, float* right, float* out, int frames);

  MixerConfig config_;
  ClipSynth clips_;
  std::deque<std::string> cueLog_;  // main thread

  mutable std::mutex mutex_;
  Shared shared_;

  // Audio thread only.
  std::array<EngineNoteSynth, kEngines> engines_;
  std::array<EngineNoteParams, kEngines> engineParams_{};
  std::array<Channel, kChannels> channels_{};
  std::array<Voice, kVoiceCapacity> voices_{};
  std::array<ClipPlayer, kChannels> players_{};
  std::array<AmbiencePlayer, 2> ambience_{};  // [0] current, [1] going
  const ClipBuffer* ambienceWanted_ = nullptr;
  std::array<float, 4> busTargets_{1.0f, 1.0f, 1.0f, 1.0f};
  std::array<float, 4> busGains_{1.0f, 1.0f, 1.0f, 1.0f};
  float limiterGain_ = 1.0f;
  float limiterRelease_ = 0.0f;
  std::uint64_t nextSerial_ = 1;
  bool renderPaused_ = false;
  std::array<float, kBlock> left_{};
  std::array<float, kBlock> right_{};
  std::array<float, kBlock> mono_{};
  std::array<float, kBlock> effectsLeft_{};
  std::array<float, kBlock> effectsRight_{};
};

}  // namespace redline::render
