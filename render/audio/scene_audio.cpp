/*
 * Copies the audio state of a scene into the mixer, once per Update call. Engine generators become
 * the two engine notes, saved volumes the bus levels, pending cues and the ambience go straight
 * through, and each active AudioSource is given a mixer channel through slots_. A slot lasts as
 * long as its source keeps turning up active; Update marks the slots it meets and releases the
 * others at the end.
 */
#include "render/audio/scene_audio.h"

#include "engine/graphics/audio_buses.h"
#include "engine/graphics/sound_cues.h"
#include "engine/store/preference_store.h"

namespace redline::render {

EngineNoteParams EngineNoteParamsOf(const EngineSoundGenerator& generator) {
  EngineNoteParams params;
  params.running = true;
  params.rpm = generator.currentRpm;
  params.minRpm = generator.minRpm;
  params.maxRpm = generator.maxRpm;
  params.rpmLimit = generator.rpmLimit;
  params.gasPedal = generator.gasPedal;
  params.volume = generator.volume;
  params.isShifting = generator.isShifting;
  params.isReversing = generator.isReversing;
  params.vehicleSpeed = generator.vehicleSpeed;
  params.pan = generator.pan;
  params.voice = generator.voice;
  return params;
}

// The first generator of each kind wins and any further ones are ignored. Both notes are set on
// every call, so a generator that disappears turns its note off.
void SceneAudio::UpdateEngines(const Scene& scene) {
  const EngineSoundGenerator* leader = nullptr;
  const EngineSoundGenerator* follower = nullptr;
  for (const EngineSoundGenerator* generator : scene.FindComponents<EngineSoundGenerator>()) {
    if (!generator->followsLeader && !leader) leader = generator;
    if (generator->followsLeader && !follower) follower = generator;
  }
  EngineNoteParams note;  // not running: the note fades out
  if (leader) note = EngineNoteParamsOf(*leader);
  mixer_.SetEngineNote(note, 0);
  EngineNoteParams second;
  if (follower && leader) {
    second = EngineNoteParamsOf(*follower);
    // The follower's own RPM is replaced: with the leader at 6000 and a share of 0.9 it sounds at
    // 5400. Without a leader it stays silent.
    second.rpm = leader->currentRpm * follower->rpmShare;
  }
  mixer_.SetEngineNote(second, 1);
}

// Read again only when a volume was saved or another store was installed.
void SceneAudio::UpdateBuses() {
  // The store serves only as an address to compare, so that swapping it is noticed even if the
  // generation has not changed.
  const void* store = PreferenceStore::HasInstance() ? &PreferenceStore::Instance() : nullptr;
  if (busGeneration_ == AudioBusVolumeGeneration() && busStore_ == store) return;
  busGeneration_ = AudioBusVolumeGeneration();
  busStore_ = store;
  for (AudioBus bus : kAudioBuses)
    mixer_.SetBusVolume(bus, float(SavedAudioBusVolume(bus)) / float(kFullAudioBusVolume));
}

// Returns the slot the source already holds, or claims the first free one. With every slot taken
// it returns kNoChannel, and the source's clip is then not heard, only its one-shots.
int SceneAudio::ChannelFor(AudioSource& source) {
  int free = -1;
  for (std::size_t i = 0; i < slots_.size(); ++i) {
    Slot& slot = slots_[i];
    // A new source can be created at the address of a destroyed one. The expired reference tells
    // them apart, so the newcomer gets a slot and owner of its own and the stale slot is released
    // by the sweep in Update.
    if (slot.source == &source && !slot.alive.expired()) return int(i);
    if (free < 0 && slot.source == nullptr) free = int(i);
  }
  if (free < 0) return Mixer::kNoChannel;
  Slot& slot = slots_[std::size_t(free)];
  slot.source = &source;
  slot.alive = source.ref().weak();
  // A fresh number on each claim, even for a source that had a channel before, makes the mixer
  // fade leftover voices and start the clip from the top.
  slot.owner = nextOwner_++;
  if (nextOwner_ == 0) nextOwner_ = 1;  // 0 marks a free channel
  return free;
}

// The pause flag goes first because PlayCue and PlayOneShot check it to drop sounds. Pending cues
// are taken either way, so none wait for the resume.
void SceneAudio::Update(const Scene& scene, bool paused) {
  mixer_.SetPaused(paused);

  UpdateEngines(scene);
  UpdateBuses();
  SoundCues& cues = SoundCues::Global();
  for (const SoundCue& cue : cues.TakePending()) mixer_.PlayCue(cue.name, cue.volume, cue.pan);
  if (cues.ambience() != ambience_) {
    ambience_ = cues.ambience();
    mixer_.SetAmbience(ambience_);
  }

  for (Slot& slot : slots_) slot.seen = false;
  for (AudioSource* source : scene.FindComponents<AudioSource>(/*includeInactive=*/true)) {
    if (!source->gameObject().activeInHierarchy()) {
      // An inactive source plays nothing; what it was asked meanwhile must not
      // pile up on it and burst out when it comes back.
      source->TakeOneShots();
      continue;
    }
    const int channel = ChannelFor(*source);
    if (channel != Mixer::kNoChannel) {
      Slot& slot = slots_[std::size_t(channel)];
      slot.seen = true;
      // Sent before the source's one-shots, because PlayOneShot reads the channel's owner from the
      // state set here.
      mixer_.SetSource(channel, SourceState{.owner = slot.owner,
                                            .muted = source->mute,
                                            .volume = source->volume,
                                            .clip = source->clip ? &*source->clip : nullptr,
                                            .playing = source->isPlaying(),
                                            .loop = source->loop,
                                            .playCount = source->playCount()});
    }
    // Taken even while paused, so they do not pile up and burst out on resume.
    for (const AudioSource::OneShot& shot : source->TakeOneShots()) {
      // Without a channel the mixer has no mute flag to follow, so mute is decided here, once,
      // when the shot is requested.
      if (channel == Mixer::kNoChannel && source->mute) continue;
      mixer_.PlayOneShot(shot.clip, shot.volume, channel);
    }
  }
  // Releases the slots of sources that were destroyed or went inactive. The stored pointer is only
  // compared with null, never followed, as its source may be gone.
  for (std::size_t i = 0; i < slots_.size(); ++i) {
    Slot& slot = slots_[i];
    if (slot.seen || slot.source == nullptr) continue;
    mixer_.ReleaseChannel(int(i));
    slot = Slot{};
  }
}

int SceneAudio::sourceChannelsInUse() const {
  int count = 0;
  for (const Slot& slot : slots_) count += slot.source ? 1 : 0;
  return count;
}

}  // namespace redline::render
