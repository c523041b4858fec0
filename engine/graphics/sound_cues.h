#pragma once
// The game's sounds by cue name ("tap", "coin_tick", "race_go", ...): game
// code says what happened in one call, the sound backend turns each cue into
// its clip. Also the ambience the current setting wants under the effects.
//
// Main thread only. Cues wait here until the backend takes them (at most
// kMaxPending: without a backend the oldest go), and every cue played is also
// written to a log (the last kMaxLog), which headless runs and tests read to
// see what sounded.
#include <cstddef>
#include <deque>
#include <string>
#include <string_view>
#include <vector>

namespace redline {

struct SoundCue {
  std::string name;
  float volume = 1.0f;  // 0..1
  float pan = 0.0f;     // -1 left .. 1 right
};

class SoundCues {
 public:
  static constexpr std::size_t kMaxPending = 64;
  static constexpr std::size_t kMaxLog = 256;

  static SoundCues& Global();

  void Play(std::string_view cue, float volume = 1.0f, float pan = 0.0f);
  // A button's tap: it sounds once the press has had a frame to be refused
  // (the game handles a button's request in the next frame), so a refused
  // press sounds only its refusal.
  void PlayTap();
  // The press just made did nothing (a closed part, a short wallet): its
  // tap, if still waiting, gives way to "refused".
  void Refuse();
  // The end of a frame: a tap that waited through a whole frame sounds.
  void EndFrame();
  // The cues played since the last take, oldest first.
  std::vector<SoundCue> TakePending();

  // The loop under the effects ("ambience_garage", ...); empty for none.
  void SetAmbience(std::string_view name) { ambience_ = name; }
  const std::string& ambience() const { return ambience_; }

  // Names of the cues played, oldest first.
  const std::deque<std::string>& log() const { return log_; }
  std::vector<std::string> TakeLog();
  // Forgets the pending cues, the log and the ambience (a new game or test).
  void Reset();

 private:
  std::vector<SoundCue> pending_;
  std::deque<std::string> log_;
  std::string ambience_;
  int tapFrames_ = -1;  // frames a tap has waited; -1: none waiting
};

// The one-line form game code uses.
inline void PlaySound(std::string_view cue, float volume = 1.0f) {
  SoundCues::Global().Play(cue, volume);
}
inline void RefusePress() {
  SoundCues::Global().Refuse();
}
inline void SetAmbience(std::string_view name) {
  SoundCues::Global().SetAmbience(name);
}

}  // namespace redline
