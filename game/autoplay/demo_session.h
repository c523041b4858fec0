#pragma once
// Plays the demo policy on an Engine, one frame of 1/60 s per Frame(): reads
// the garage, does what the policy says through the engine's pointer input
// (a tap presses at the button's centre in one frame and releases there in
// the next, as a finger would; revving holds the pointer over empty screen),
// and logs each purchase, race start, race result, bike unlock and bike
// change with the game time and the wallet. The engine may still be on the
// loader scene: the session waits for the game scene.
//
// It presses only what PressableButton allows at that moment, whatever the
// policy asks. The engine must have a store installed (the session reads
// "LEVEL" and "BIKE").
#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "engine/core/math.h"
#include "game/autoplay/demo_log.h"
#include "game/autoplay/demo_policy.h"
#include "game/autoplay/player_style.h"
#include "game/world/game_settings.h"

namespace redline {
class Engine;
}

namespace redline::autoplay {

// When a session ends.
struct DemoStop {
  double maxSeconds = 15.0 * 60.0;  // game time
  // Stop early once this bike (0-based, as "BIKE") is on the dyno...
  std::optional<int> untilBike;
  // ...and this many seconds of game time after it.
  double tailSeconds = 20.0;
};

// What the session reached, for the balance figures.
struct DemoProgress {
  std::optional<double> firstPurchaseAt;  // game seconds
  std::optional<double> firstRaceAt;
  std::optional<bool> firstRaceWon;
  // Per bike (0-based): when it first stood on the dyno; bike 0 from the start.
  std::array<std::optional<double>, GameSettings::kBikeCount> bikeReachedAt{};
  int purchases = 0;
  int races = 0;
  int wins = 0;
};

// What the session saw happen, for a simulator that records a whole game.
struct DemoEvent {
  enum class Kind {
    Purchase,       // `price` paid (0: granted by an advert); `bike`
    RaceStarted,    // at badge `word`
    RaceEnded,      // `won`; `price`: the plain prize of a win, half of it after a loss
    BikeUnlocked,   // `bike` (0-based) unlocked
    AdvertAsked,    // a rewarded advert the player asked for, at `word` (its placement)
    GiftTaken,      // the first session's gift, `price` paid
  };
  Kind kind = Kind::Purchase;
  double seconds = 0.0;  // the session's game time
  int price = 0;
  int bike = 0;
  int money = 0;  // the wallet after it
  bool won = false;
  std::string word;
};

class DemoSession {
 public:
  static constexpr float kFrameSeconds = 1.0f / 60.0f;

  explicit DemoSession(Engine& engine, std::ostream* echo = nullptr, DemoPolicy policy = DemoPolicy());

  // Exactly one engine frame: BeforeFrame(), the frame, AfterFrame().
  void Frame();
  // For a loop that runs the frames itself: the player's move for the next
  // frame, and what it sees once the frame ran.
  void BeforeFrame();
  void AfterFrame();
  void RunFrames(std::int64_t count);
  // Frames until `stop` says the session is over; returns how many ran.
  std::int64_t Run(const DemoStop& stop);
  bool Over(const DemoStop& stop) const;

  double seconds() const;
  // The wallet's balance (0 before the game scene is there).
  int Money();
  const std::vector<std::string>& lines() const { return log_.lines(); }
  const DemoProgress& progress() const { return progress_; }
  // Every button pressed, in order.
  const std::vector<std::string>& taps() const { return taps_; }

  // Plays as a simulated player with these traits, rolling its choices from
  // `random` (which must outlive the session); before the first frame.
  void SetStyle(const PlayerTraits& traits, PlayerRandom& random);
  // Told of every DemoEvent as it is seen.
  std::function<void(const DemoEvent&)> onEvent;

 private:
  enum class Phase { Idle, TapDown, Settle, Revving };

  void Act();
  void StartTap(const Action& action, const GarageView& view);
  void Report();
  void TrackBikes();
  void Log(const std::string& text, int money);
  void Emit(DemoEvent::Kind kind, int money, int price, int bike, bool won, std::string word);
  PlayerUrges Urges(const GarageView& view);
  void RollCycle();
  void WatchAdvertUpgrade(const GarageView& view);
  bool RaceUnderWay();

  Engine& engine_;
  DemoPolicy policy_;
  DemoLog log_;
  DemoProgress progress_;
  std::vector<std::string> taps_;

  Phase phase_ = Phase::Idle;
  int framesLeft_ = 0;        // in Settle, and between idle decisions
  Vector2 pointer_{};         // where the finger is down
  Action pending_;            // the tap being carried out
  GarageView before_;         // the garage as it was when it was chosen
  GarageReader reader_;       // the scene's buttons and labels, found once
  int framesToBikeCheck_ = 0;
  double revStartedAt_ = 0.0;
  bool collected_ = false;    // the result on screen has been collected
  std::optional<int> level_;  // last seen "LEVEL" and "BIKE"
  std::optional<int> bike_;

  // A simulated player's style: its traits, its dice, this cycle's rolls.
  std::optional<PlayerTraits> traits_;
  PlayerRandom* random_ = nullptr;
  double raceRoll_ = 1.0, spendRoll_ = 1.0, freeUpgradeRoll_ = 1.0, boostRoll_ = 1.0;
  std::optional<bool> rouletteAdvert_;  // rolled for the win screen on show
  double winScreenSince_ = 0.0;
  // An upgrade asked for through an advert: granted once its level moves.
  struct AwaitedUpgrade {
    UpgradeKind kind;
    int bike;
    int level;
  };
  std::optional<AwaitedUpgrade> awaited_;
};

}  // namespace redline::autoplay
