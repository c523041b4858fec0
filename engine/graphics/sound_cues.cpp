/*
 * Queues played cues for the backend, logs their names, and holds a button's tap back until it has
 * had time to be refused.
 */
#include "engine/graphics/sound_cues.h"

namespace redline {

SoundCues& SoundCues::Global() {
  static SoundCues cues;
  return cues;
}

void SoundCues::Play(std::string_view cue, float volume, float pan) {
  if (pending_.size() >= kMaxPending) pending_.erase(pending_.begin());
  pending_.push_back({std::string(cue), volume, pan});
  if (log_.size() >= kMaxLog) log_.pop_front();
  log_.emplace_back(cue);
}

void SoundCues::PlayTap() {
  if (tapFrames_ >= 0) Play("tap");  // the one before was not refused: it sounds now
  tapFrames_ = 0;
}

void SoundCues::Refuse() {
  tapFrames_ = -1;
  Play("refused");
}

void SoundCues::EndFrame() {
  if (tapFrames_ < 0) return;
  // A tap made mid-frame counts 1 at that frame's end and 2 at the next, where it sounds.
  if (++tapFrames_ < 2) return;
  tapFrames_ = -1;
  Play("tap");
}

std::vector<SoundCue> SoundCues::TakePending() {
  std::vector<SoundCue> taken;
  // The swap empties pending_, so no cue is handed out twice.
  taken.swap(pending_);
  return taken;
}

std::vector<std::string> SoundCues::TakeLog() {
  std::vector<std::string> taken(log_.begin(), log_.end());
  log_.clear();
  return taken;
}

void SoundCues::Reset() {
  pending_.clear();
  log_.clear();
  ambience_.clear();
  tapFrames_ = -1;
}

}  // namespace redline
