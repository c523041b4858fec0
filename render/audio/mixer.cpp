/*
 * Sums the engine note, one-shot voices and source clips into one mono block, soft-clips it and
 * writes it to both stereo channels. Main-thread calls resolve clips to buffers and store requests
 * in shared_; PullShared copies that state at the start of a render and turns queued shots into
 * voices. From there the audio side works on its own copies, without the lock. A channel's owner
 * number ties sounds to their source: when it changes, MixVoices fades the old one-shots and
 * MixSourceClips restarts or stops the clip.
 */
#include "render/audio/mixer.h"

#include <algorithm>
#include <cmath>

#include "render/audio/dsp.h"

namespace redline::render {
namespace {

float Level(float volume) {
  return std::isnan(volume) ? 0.0f : std::clamp(volume, 0.0f, 1.0f);
}
bool ValidChannel(int channel) {
  return channel >= 0 && channel < Mixer::kChannels;
}
EngineNoteConfig NoteConfig(const MixerConfig& config) {
  EngineNoteConfig note = config.engineNote;
  note.sampleRate = config.sampleRate;
  return note;
}

}  // namespace

Mixer::Mixer(MixerConfig config)
    : config_(config), clips_(config.sampleRate), engineNote_(NoteConfig(config)) {
  // Room above the cap for voices still fading out after being dropped.
  config_.maxVoices = std::clamp(config_.maxVoices, 1, kVoiceCapacity - 8);
}

void Mixer::SetPaused(bool paused) {
  std::lock_guard lock(mutex_);
  shared_.paused = paused;
}

bool Mixer::paused() const {
  std::lock_guard lock(mutex_);
  return shared_.paused;
}

void Mixer::SetEngineNote(const EngineNoteParams& params) {
  const EngineNoteParams clean = Sanitized(params);
  std::lock_guard lock(mutex_);
  shared_.engineNote = clean;
}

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
  // Taken only now because clips_.Get may have rendered a whole clip, and the audio thread would
  // wait on the mutex for that long.
  std::lock_guard lock(mutex_);
  shared_.channels[std::size_t(channel)] = next;
}

void Mixer::ReleaseChannel(int channel) {
  if (!ValidChannel(channel)) return;
  std::lock_guard lock(mutex_);
  shared_.channels[std::size_t(channel)] = Channel{};
}

void Mixer::PlayOneShot(const AudioClip& clip, float volume, int channel) {
  // paused() takes and releases mutex_ itself, so it must stay ahead of the lock below: one thread
  // cannot lock a std::mutex twice.
  if (paused()) return;
  const ClipBuffer& buffer = clips_.Get(clip);
  std::lock_guard lock(mutex_);
  PendingShot shot{&buffer, Level(volume), kNoChannel, 0};
  if (ValidChannel(channel)) {
    shot.channel = channel;
    // Stamped at request time, so a shot whose channel changes hands before the next render is
    // faded out rather than adopted by the new owner.
    shot.owner = shared_.channels[std::size_t(channel)].owner;
  }
  auto& shots = shared_.shots;
  if (shared_.shotCount == int(shots.size())) {
    // More at once than could ever sound together: the oldest request goes.
    std::move(shots.begin() + 1, shots.end(), shots.begin());
    --shared_.shotCount;
  }
  shots[std::size_t(shared_.shotCount++)] = shot;
}

void Mixer::PullShared() {
  std::array<PendingShot, kVoiceCapacity> shots;
  int shotCount = 0;
  EngineNoteParams note;
  {
    std::lock_guard lock(mutex_);
    renderPaused_ = shared_.paused;
    note = shared_.engineNote;
    channels_ = shared_.channels;
    shotCount = shared_.shotCount;
    std::copy_n(shared_.shots.begin(), shotCount, shots.begin());
    shared_.shotCount = 0;
  }
  engineNote_.SetParams(note);
  for (int i = 0; i < shotCount; ++i) StartVoice(shots[std::size_t(i)]);
}

void Mixer::StartVoice(const PendingShot& shot) {
  int playing = 0;
  Voice* oldest = nullptr;
  for (Voice& voice : voices_) {
    if (!voice.active || voice.fade >= 0) continue;
    ++playing;
    if (!oldest || voice.serial < oldest->serial) oldest = &voice;
  }
  // Voices already fading do not count towards the cap. With 16 playing and a cap of 16, the
  // oldest starts its fade and the new shot sounds at once in another slot, so the two overlap
  // briefly.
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
  const bool muted = shot.channel != kNoChannel && channels_[std::size_t(shot.channel)].muted;
  *slot = Voice{.clip = shot.clip,
                .position = 0,
                .volume = shot.volume,
                .gain = muted ? 0.0f : shot.volume,
                .channel = shot.channel,
                .owner = shot.owner,
                .serial = nextSerial_++,
                .fade = -1,
                .active = true};
}

void Mixer::MixVoices(float* mono, int frames) {
  for (Voice& voice : voices_) {
    if (!voice.active) continue;
    float target = voice.volume;
    if (voice.channel != kNoChannel) {
      const Channel& channel = channels_[std::size_t(voice.channel)];
      // The fade < 0 test lets a fade begin once; without it, a run of blocks shorter than
      // kFadeFrames would keep resetting the countdown and the voice would not end.
      if (channel.owner != voice.owner && voice.fade < 0) voice.fade = kFadeFrames;
      if (channel.muted) target = 0.0f;
    }
    // Spreads a mute change over the block to avoid a click: going from 0.8 to 0 over 256 frames
    // is -0.003125 a frame.
    const float step = (target - voice.gain) / float(frames);
    const std::vector<float>& samples = voice.clip->samples;
    for (int i = 0; i < frames; ++i) {
      if (voice.position >= samples.size() || voice.fade == 0) {
        voice.active = false;
        break;
      }
      float gain = voice.gain;
      if (voice.fade > 0) gain *= float(voice.fade--) / float(kFadeFrames);
      mono[i] += samples[voice.position++] * gain;
      voice.gain += step;
    }
    voice.gain = target;
    // Catches a voice that used its last sample or fade step on the block's final frame, so its
    // slot is free before the next shot starts.
    if (voice.position >= samples.size() || voice.fade == 0) voice.active = false;
  }
}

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
    // yet the fade-out still needs the samples.
    const std::vector<float>& samples = player.clip->samples;
    for (int i = 0; i < frames; ++i) {
      if (player.position >= samples.size()) {
        if (!channel.loop) break;
        // Reading from position 0 is valid because ClipSynth gives every buffer at least one
        // frame.
        player.position = 0;
      }
      mono[i] += samples[player.position++] * player.gain;
      player.gain += step;
    }
    player.gain = target;
    const bool ended = player.position >= samples.size() && !channel.loop;
    if (!wanted || ended) {
      player.active = false;
      // A clip that merely ended keeps its owner, so sameRun stays true and it is not started
      // again on the next block.
      if (!wanted) player.owner = 0;  // the next Play() starts afresh
    }
  }
}

void Mixer::Render(float* out, int frames) {
  PullShared();
  if (renderPaused_) {
    std::fill_n(out, 2 * std::max(frames, 0), 0.0f);
    return;
  }
  for (int done = 0; done < frames;) {
    const int count = std::min(kBlock, frames - done);
    float* mono = mono_.data();
    // Must come first: the note overwrites mono, while the two calls after it add to it.
    engineNote_.Render(mono, count);
    MixVoices(mono, count);
    MixSourceClips(mono, count);
    float* frame = out + 2 * done;
    for (int i = 0; i < count; ++i) {
      const float sample = SoftClip(mono[i]);
      frame[2 * i] = sample;
      frame[2 * i + 1] = sample;
    }
    done += count;
  }
}

void Mixer::Render(std::int16_t* out, int frames) {
  for (int done = 0; done < frames;) {
    const int count = std::min(kBlock, frames - done);
    // The float version limits samples to ±1, so scaling by 32767 cannot overflow 16 bits. Staying
    // within kBlock keeps 2 * count inside stereo_.
    Render(stereo_.data(), count);
    for (int i = 0; i < 2 * count; ++i)
      out[2 * done + i] = std::int16_t(std::lrint(stereo_[std::size_t(i)] * 32767.0f));
    done += count;
  }
}

int Mixer::activeVoices() const {
  int count = 0;
  for (const Voice& voice : voices_) count += voice.active && voice.fade < 0 ? 1 : 0;
  return count;
}

std::vector<std::string> Mixer::VoiceClipNames() const {
  std::vector<const Voice*> playing;
  for (const Voice& voice : voices_)
    if (voice.active && voice.fade < 0) playing.push_back(&voice);
  // Slots are reused as they fall free, so array order says nothing about age; serial does.
  std::sort(playing.begin(), playing.end(), [](auto* a, auto* b) { return a->serial < b->serial; });
  std::vector<std::string> names;
  for (const Voice* voice : playing) names.push_back(voice->clip->name);
  return names;
}

}  // namespace redline::render
