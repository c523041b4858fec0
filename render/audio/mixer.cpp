/*
 * Carries requests from the main thread to the audio thread and turns them into interleaved
 * stereo. The setters look up or sanitise their data first, then write it to shared_ under mutex_;
 * PullShared copies that state out once per float Render call and starts the queued shots. Render
 * then works in blocks of at most kBlock frames: engine notes, then voices with source clips, then
 * ambience, each group scaled by its bus, and Limit applies the master gain last. Gains ramp
 * across a block towards their targets, and busGains_ remembers where the last block ended so the
 * next one continues without a step.
 */
#include "render/audio/mixer.h"

#include <algorithm>
#include <cmath>

#include "render/audio/dsp.h"

namespace redline::render {
namespace {

// Time for a full 0 to 1 swing. A loop dropped at gain 0.4 is silent after 0.6 s, because the fade
// runs at a fixed rate from wherever it stands.
constexpr float kAmbienceFadeSeconds = 1.5f;
constexpr float kLimiterReleaseSeconds = 0.12f;

// NaN is tested first because clamp works by comparison and NaN has no order; let through, it
// would spread into every sample the gain touches.
float Level(float volume) {
  return std::isnan(volume) ? 0.0f : std::clamp(volume, 0.0f, 1.0f);
}
float Pan(float pan) {
  return std::isnan(pan) ? 0.0f : std::clamp(pan, -1.0f, 1.0f);
}
bool ValidChannel(int channel) {
  return channel >= 0 && channel < Mixer::kChannels;
}
// The mixer's sample rate overrides whatever engineNote carried, so the notes and the clips run at
// the same rate.
EngineNoteConfig NoteConfig(const MixerConfig& config, std::uint32_t seedOffset) {
  EngineNoteConfig note = config.engineNote;
  note.sampleRate = config.sampleRate;
  note.seed += seedOffset;  // two engines never pulse in lockstep
  return note;
}
std::size_t BusIndex(AudioBus bus) {
  return static_cast<std::size_t>(bus);
}

// A gain that moves from `from` to `to` over a block, one step a sample.
struct Ramp {
  float gain;
  float step;
  Ramp(float from, float to, int frames) : gain(from), step((to - from) / float(std::max(frames, 1))) {}
  float Next() { return gain += step; }
};

}  // namespace

// maxVoices ends up within 1..56, which leaves at least 8 of the 64 slots for voices that are
// fading.
Mixer::Mixer(MixerConfig config)
    : config_(config),
      clips_(config.sampleRate),
      engines_{EngineNoteSynth(NoteConfig(config, 0)), EngineNoteSynth(NoteConfig(config, 0x5bd1e995u))} {
  // Room above the cap for voices still fading out after being dropped.
  config_.maxVoices = std::clamp(config_.maxVoices, 1, kVoiceCapacity - 8);
  limiterRelease_ = OnePoleCoefficient(kLimiterReleaseSeconds, config_.sampleRate);
}

void Mixer::SetPaused(bool paused) {
  std::lock_guard lock(mutex_);
  shared_.paused = paused;
}

bool Mixer::paused() const {
  std::lock_guard lock(mutex_);
  return shared_.paused;
}

// An engine index out of range is ignored. The audio thread applies the parameters at its next
// PullShared, so of several calls in between only the last one counts.
void Mixer::SetEngineNote(const EngineNoteParams& params, int engine) {
  if (engine < 0 || engine >= kEngines) return;
  const EngineNoteParams clean = Sanitized(params);
  std::lock_guard lock(mutex_);
  shared_.engineNotes[std::size_t(engine)] = clean;
}

// Builds the whole Channel before locking, so the clip lookup never holds up the audio thread. The
// channel, and later its player, keep a bare pointer to the ClipSynth's buffer, so that buffer
// must stay at its address as long as either may read it.
void Mixer::SetSource(int channel, const SourceState& state) {
  if (!ValidChannel(channel)) return;
  Channel next;
  next.owner = state.owner;
  next.muted = state.muted;
  next.volume = Level(state.volume);
  // Only a playing clip is rendered, so a source that never plays costs nothing.
  next.clip = state.playing && state.clip ? &clips_.Get(*state.clip) : nullptr;
  next.playing = state.playing;
  next.loop = state.loop;
  next.playCount = state.playCount;
  std::lock_guard lock(mutex_);
  shared_.channels[std::size_t(channel)] = next;
}

void Mixer::ReleaseChannel(int channel) {
  if (!ValidChannel(channel)) return;
  std::lock_guard lock(mutex_);
  // Owner 0 matches no voice that a held channel started, so MixVoices fades those out, and
  // MixSourceClips ramps the channel's clip to zero over one block.
  shared_.channels[std::size_t(channel)] = Channel{};
}

// The caller must hold mutex_; this does not lock by itself. Shots stay in the order they were
// asked for, which becomes their serial order in StartVoice.
void Mixer::QueueShot(const PendingShot& shot) {
  auto& shots = shared_.shots;
  if (shared_.shotCount == int(shots.size())) {
    // More at once than could ever sound together: the oldest request goes.
    std::move(shots.begin() + 1, shots.end(), shots.begin());
    --shared_.shotCount;
  }
  shots[std::size_t(shared_.shotCount++)] = shot;
}

void Mixer::PlayOneShot(const AudioClip& clip, float volume, int channel) {
  // paused() takes the mutex and lets it go again, so it has to come before the lock below:
  // std::mutex must not be locked twice by one thread.
  if (paused()) return;
  const ClipBuffer& buffer = clips_.Get(clip);
  std::lock_guard lock(mutex_);
  PendingShot shot{&buffer, Level(volume), 0.0f, kNoChannel, 0};
  if (ValidChannel(channel)) {
    shot.channel = channel;
    // The owner is fixed at the time of the request. If the channel passes to another owner before
    // or during playback, the mismatch makes MixVoices fade the shot instead of letting it follow
    // the newcomer. A source must therefore be set with SetSource before its shots are played.
    shot.owner = shared_.channels[std::size_t(channel)].owner;
  }
  QueueShot(shot);
}

void Mixer::PlayCue(std::string_view name, float volume, float pan) {
  // The log is written even while paused, when the sound itself is dropped. It needs no lock
  // because only the main thread touches it.
  if (cueLog_.size() >= kMaxCueLog) cueLog_.pop_front();
  cueLog_.emplace_back(name);
  if (paused()) return;
  const ClipBuffer& buffer = clips_.Get(AudioClip{std::string(name), 0.0f});
  std::lock_guard lock(mutex_);
  QueueShot({&buffer, Level(volume), Pan(pan), kNoChannel, 0});
}

// Asking again for the current ambience changes nothing, since PullShared compares buffer pointers
// and leaves a loop that is already playing at its position.
void Mixer::SetAmbience(std::string_view name) {
  const ClipBuffer* clip = name.empty() ? nullptr : &clips_.Get(AudioClip{std::string(name), 0.0f});
  std::lock_guard lock(mutex_);
  shared_.ambience = clip;
}

void Mixer::SetBusVolume(AudioBus bus, float volume) {
  std::lock_guard lock(mutex_);
  shared_.buses[BusIndex(bus)] = Level(volume);
}

// Holds the mutex only for copies; starting voices and setting the notes happen after it is
// released. channels_ has to be refreshed before the StartVoice calls, which read the mute flag
// from it.
void Mixer::PullShared() {
  std::array<PendingShot, kVoiceCapacity> shots;
  int shotCount = 0;
  std::array<EngineNoteParams, kEngines> notes;
  const ClipBuffer* ambience = nullptr;
  {
    std::lock_guard lock(mutex_);
    renderPaused_ = shared_.paused;
    notes = shared_.engineNotes;
    channels_ = shared_.channels;
    shotCount = shared_.shotCount;
    std::copy_n(shared_.shots.begin(), shotCount, shots.begin());
    // Emptying the queue under the same lock as the copy makes each shot start exactly once.
    shared_.shotCount = 0;
    ambience = shared_.ambience;
    busTargets_ = shared_.buses;
  }
  for (int e = 0; e < kEngines; ++e) {
    engines_[std::size_t(e)].SetParams(notes[std::size_t(e)]);
    engineParams_[std::size_t(e)] = notes[std::size_t(e)];
  }
  for (int i = 0; i < shotCount; ++i) StartVoice(shots[std::size_t(i)]);
  if (ambience != ambience_[0].clip) {
    // The one going keeps fading from where it is; a third change cuts it.
    ambience_[1] = ambience_[0];
    ambience_[0] = AmbiencePlayer{ambience, 0, 0.0f};
  }
}

// Fading voices do not count against maxVoices. With a cap of 16 and 16 playing, a 17th shot sets
// the one with the lowest serial fading and takes another slot, so both sound together for up to
// kFadeFrames samples.
void Mixer::StartVoice(const PendingShot& shot) {
  int playing = 0;
  Voice* oldest = nullptr;
  for (Voice& voice : voices_) {
    if (!voice.active || voice.fade >= 0) continue;
    ++playing;
    if (!oldest || voice.serial < oldest->serial) oldest = &voice;
  }
  if (playing >= config_.maxVoices && oldest) oldest->fade = kFadeFrames;

  Voice* slot = nullptr;
  for (Voice& voice : voices_)
    if (!voice.active) {
      slot = &voice;
      break;
    }
  if (!slot) {  // every slot busy with fades: cut the oldest of them short
    for (Voice& voice : voices_)
      if (!slot || voice.serial < slot->serial) slot = &voice;
  }
  // A shot on a muted channel starts at gain 0. Starting at its volume would let the first block
  // be heard while the gain ramps down.
  const bool muted = shot.channel != kNoChannel && channels_[std::size_t(shot.channel)].muted;
  *slot = Voice{.clip = shot.clip,
                .position = 0,
                .volume = shot.volume,
                .gain = muted ? 0.0f : shot.volume,
                .pan = shot.pan,
                .channel = shot.channel,
                .owner = shot.owner,
                .serial = nextSerial_++,
                .fade = -1,
                .active = true};
}

// Adds into the buffers, so the caller must clear them first; frames must be above zero because
// the gain step divides by it.
void Mixer::MixVoices(float* left, float* right, int frames) {
  for (Voice& voice : voices_) {
    if (!voice.active) continue;
    float target = voice.volume;
    if (voice.channel != kNoChannel) {
      const Channel& channel = channels_[std::size_t(voice.channel)];
      // The fade test keeps a voice that is already fading from being set back to a full-length
      // fade on every block.
      if (channel.owner != voice.owner && voice.fade < 0) voice.fade = kFadeFrames;
      if (channel.muted) target = 0.0f;
    }
    // Balance: the far side falls away, the near side stays at full.
    const float toLeft = std::min(1.0f, 1.0f - voice.pan);
    // At pan 0.5 the left side gets 0.5 and the right min(1, 1.5) = 1; at pan -1 the right side
    // gets 0.
    const float toRight = std::min(1.0f, 1.0f + voice.pan);
    const float step = (target - voice.gain) / float(frames);
    const std::vector<float>& samples = voice.clip->samples;
    for (int i = 0; i < frames; ++i) {
      if (voice.position >= samples.size() || voice.fade == 0) {
        voice.active = false;
        break;
      }
      float gain = voice.gain;
      // The fade multiplies the ramped gain by 240/240, 239/240 and so on down to 1/240, then
      // reaches 0 and ends the voice. It counts samples, so it carries over from one block to the
      // next.
      if (voice.fade > 0) gain *= float(voice.fade--) / float(kFadeFrames);
      const float sample = samples[voice.position++] * gain;
      left[i] += sample * toLeft;
      right[i] += sample * toRight;
      voice.gain += step;
    }
    // Set exactly, so that rounding in the added steps does not build up over many blocks.
    voice.gain = target;
    // Catches a voice that ended on the block's last sample, so its slot is free before the next
    // shots are started.
    if (voice.position >= samples.size() || voice.fade == 0) voice.active = false;
  }
}

// One player per channel, adding to both sides alike through the mono buffer. Owner, playCount and
// clip together identify a run; a player that ended by itself keeps all three, and that is what
// stops a finished clip from starting again on the next block.
void Mixer::MixSourceClips(float* mono, int frames) {
  for (int c = 0; c < kChannels; ++c) {
    const Channel& channel = channels_[std::size_t(c)];
    ClipPlayer& player = players_[std::size_t(c)];
    const bool wanted = channel.owner != 0 && channel.playing && channel.clip;
    const float level = channel.muted ? 0.0f : channel.volume;
    const bool sameRun =
        player.owner == channel.owner && player.playCount == channel.playCount && player.clip == channel.clip;
    // A new Play(), clip or owner starts from the top; a once-through clip
    // that ended stays ended until then.
    if (wanted && !sameRun)
      player = ClipPlayer{channel.owner, channel.playCount, channel.clip, 0, level, true};
    if (!player.active) continue;

    const float target = wanted ? level : 0.0f;  // Stop and release fade out over one block
    const float step = (target - player.gain) / float(frames);
    // Read from the player, not the channel: after a stop or release the channel's clip is null,
    // but the player still needs its samples for the fade-out block.
    const std::vector<float>& samples = player.clip->samples;
    for (int i = 0; i < frames; ++i) {
      if (player.position >= samples.size()) {
        if (!channel.loop) break;
        player.position = 0;
      }
      mono[i] += samples[player.position++] * player.gain;
      player.gain += step;
    }
    player.gain = target;
    const bool ended = player.position >= samples.size() && !channel.loop;
    if (!wanted || ended) {
      player.active = false;
      if (!wanted) player.owner = 0;  // the next Play() starts afresh
    }
  }
}

void Mixer::MixAmbience(float* mono, int frames) {
  // At 48 kHz this is 1/72000 per sample. Slot 0 rises by it and slot 1 falls by it, so the two
  // loops overlap during a change.
  const float step = 1.0f / (kAmbienceFadeSeconds * config_.sampleRate);
  for (std::size_t p = 0; p < ambience_.size(); ++p) {
    AmbiencePlayer& player = ambience_[p];
    if (!player.clip) continue;
    const std::vector<float>& samples = player.clip->samples;
    if (samples.empty()) continue;
    const bool rising = p == 0;
    for (int i = 0; i < frames; ++i) {
      player.gain = rising ? std::min(player.gain + step, 1.0f) : std::max(player.gain - step, 0.0f);
      mono[i] += samples[player.position] * player.gain;
      if (++player.position >= samples.size()) player.position = 0;
    }
    // Clearing the slot once it is silent ends the work for the old loop; until then it keeps
    // looping while it fades.
    if (!rising && player.gain <= 0.0f) player = AmbiencePlayer{};
  }
}

// Both sides share one gain, so a peak on the left does not shift the stereo image. Once a peak
// has passed, limiterGain_ climbs back towards 1 by a fixed fraction of the remaining distance per
// sample.
void Mixer::Limit(float* left, float* right, float* out, int frames) {
  Ramp master(busGains_[BusIndex(AudioBus::Master)], busTargets_[BusIndex(AudioBus::Master)], frames);
  for (int i = 0; i < frames; ++i) {
    const float gain = master.Next();
    float l = left[i] * gain;
    float r = right[i] * gain;
    // An infinite sample would push limiterGain_ to 0 and turn the output into NaN, since infinity
    // times 0 is NaN.
    if (!std::isfinite(l)) l = 0.0f;
    if (!std::isfinite(r)) r = 0.0f;
    // Instant attack, smooth release: the gain never lets a peak past the ceiling.
    const float peak = std::max(std::fabs(l), std::fabs(r));
    limiterGain_ += limiterRelease_ * (1.0f - limiterGain_);
    // Checked after the release step, so the release cannot lift this sample over the ceiling. A
    // peak of 2.0 sets the gain to about 0.446; the clamp below only takes care of rounding.
    if (peak * limiterGain_ > kCeiling) limiterGain_ = kCeiling / peak;
    out[2 * i] = std::clamp(l * limiterGain_, -kCeiling, kCeiling);
    out[2 * i + 1] = std::clamp(r * limiterGain_, -kCeiling, kCeiling);
  }
  busGains_[BusIndex(AudioBus::Master)] = busTargets_[BusIndex(AudioBus::Master)];
}

// Shared state is pulled even while paused, so shots queued before the pause get their voices and
// wait. The early return leaves positions, fades and gains untouched, and the mix resumes where it
// stopped.
void Mixer::Render(float* out, int frames) {
  PullShared();
  if (renderPaused_) {
    std::fill_n(out, 2 * std::max(frames, 0), 0.0f);
    return;
  }
  for (int done = 0; done < frames;) {
    const int count = std::min(kBlock, frames - done);
    float* left = left_.data();
    float* right = right_.data();
    float* mono = mono_.data();
    std::fill_n(left, count, 0.0f);
    std::fill_n(right, count, 0.0f);

    const std::size_t engineBus = BusIndex(AudioBus::Engine);
    for (int e = 0; e < kEngines; ++e) {
      EngineNoteSynth& engine = engines_[std::size_t(e)];
      if (engine.silent()) continue;  // a note not running and faded out costs nothing
      engine.Render(mono, count);
      const float pan = engineParams_[std::size_t(e)].pan;
      const float toLeft = std::min(1.0f, 1.0f - pan);
      const float toRight = std::min(1.0f, 1.0f + pan);
      // Built anew for each engine from the same start, so both follow the same bus curve.
      Ramp bus(busGains_[engineBus], busTargets_[engineBus], count);
      for (int i = 0; i < count; ++i) {
        const float sample = mono[i] * bus.Next();
        left[i] += sample * toLeft;
        right[i] += sample * toRight;
      }
    }
    // Stored after the loop, not inside it: otherwise the second engine would start at the target
    // and miss the ramp. It also runs when both notes are silent, so a later note starts at the
    // current bus level.
    busGains_[engineBus] = busTargets_[engineBus];

    const std::size_t effectsBus = BusIndex(AudioBus::Effects);
    float* effectsLeft = effectsLeft_.data();
    float* effectsRight = effectsRight_.data();
    std::fill_n(effectsLeft, count, 0.0f);
    std::fill_n(effectsRight, count, 0.0f);
    // Voices need two buffers because each has its own pan, while source clips share one mono
    // buffer. Both are summed before the effects gain so that they follow the same ramp.
    MixVoices(effectsLeft, effectsRight, count);
    std::fill_n(mono, count, 0.0f);
    MixSourceClips(mono, count);
    Ramp effects(busGains_[effectsBus], busTargets_[effectsBus], count);
    for (int i = 0; i < count; ++i) {
      const float gain = effects.Next();
      left[i] += (effectsLeft[i] + mono[i]) * gain;
      right[i] += (effectsRight[i] + mono[i]) * gain;
    }
    busGains_[effectsBus] = busTargets_[effectsBus];

    const std::size_t musicBus = BusIndex(AudioBus::Music);
    std::fill_n(mono, count, 0.0f);
    MixAmbience(mono, count);
    Ramp music(busGains_[musicBus], busTargets_[musicBus], count);
    for (int i = 0; i < count; ++i) {
      const float sample = mono[i] * music.Next();
      left[i] += sample;
      right[i] += sample;
    }
    busGains_[musicBus] = busTargets_[musicBus];

    Limit(left, right, out + 2 * done, count);
    done += count;
  }
}

// Goes through the float Render in pieces of kBlock frames, so each piece pulls the shared state
// again and a long request can pick up changes partway.
void Mixer::Render(std::int16_t* out, int frames) {
  std::array<float, 2 * kBlock> block;
  for (int done = 0; done < frames;) {
    const int count = std::min(kBlock, frames - done);
    Render(block.data(), count);
    // The limiter's ceiling keeps the largest value near 0.8912509 * 32767, about 29204, well
    // within 16 bits.
    for (int i = 0; i < 2 * count; ++i)
      out[2 * done + i] = std::int16_t(std::lrint(block[std::size_t(i)] * 32767.0f));
    done += count;
  }
}

// Voices on their way out are left out, so right after the cap drops one the count already stands
// at maxVoices, though more slots are in use.
int Mixer::activeVoices() const {
  int count = 0;
  for (const Voice& voice : voices_) count += voice.active && voice.fade < 0 ? 1 : 0;
  return count;
}

std::vector<std::string> Mixer::VoiceClipNames() const {
  std::vector<const Voice*> playing;
  for (const Voice& voice : voices_)
    if (voice.active && voice.fade < 0) playing.push_back(&voice);
  // Slots are reused in any order, so only the serial tells which voice started first.
  std::sort(playing.begin(), playing.end(), [](auto* a, auto* b) { return a->serial < b->serial; });
  std::vector<std::string> names;
  for (const Voice* voice : playing) names.push_back(voice->clip->name);
  return names;
}

}  // namespace redline::render
