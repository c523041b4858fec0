#pragma once
// The demo player's choices, from what the garage shows (GarageView): rev a
// whole stamina bar at a time; race as soon as the difficulty badge says the
// race is winnable; otherwise save for the cheapest thing that counts toward
// the race (a stamina or power level, or a tuning part that adds to them),
// taking an income level or the body part instead while it costs no more
// than kIncomeWorthCounters of that; collect the plain prize; take the
// first-session gift; page to a newly unlocked bike. It never asks for an
// advert: a price that reads FREE is saved for like any other. A simulated
// player's urges (PlayerUrges) change when it races and let it watch adverts.
//
// The same policy plays `redline --headless` and measures the balance.
#include <optional>
#include <string>

#include "game/autoplay/garage_view.h"

namespace redline::autoplay {

// What a choice is for, so the session can log its outcome.
enum class Intent {
  None,
  StartGift,
  Upgrade,
  OpenTuning,
  Part,
  CloseTuning,
  Race,
  ClaimWin,
  ClaimLose,
  NextBike,
  AdvertUpgrade,  // an upgrade the wallet is short of, for an advert
  AdvertBoost,    // a boost offer, for an advert
  ClaimRoulette,  // the win's multiplied prize, for an advert
};

// A simulated player's leanings at this moment, rolled by its session from
// its traits. Without `styled` the policy plays by the demo's own rules.
struct PlayerUrges {
  bool styled = false;
  bool race = false;              // try the race now, whatever the badge says...
  bool spendFirst = false;        // ...once nothing the wallet covers is left to buy
  bool freeUpgradeAdvert = false;  // watch an advert for the upgrade saved for
  bool boostAdvert = false;        // watch an advert for a boost on offer
  bool rouletteAdvert = false;     // collect the win on screen through the advert...
  bool rouletteReady = false;      // ...now: the roulette has swung long enough
};

struct Action {
  enum class Kind {
    Wait,      // let a frame pass
    Tap,       // press and release at the centre of `button`
    StartRev,  // put the finger down over empty screen
    StopRev,   // lift it
  };
  Kind kind = Kind::Wait;
  std::string button;
  Intent intent = Intent::None;
  UpgradeKind upgrade = UpgradeKind::Stamina;  // for Intent::Upgrade
  int partPosition = 0;                        // for Intent::Part
  int price = 0;                               // for Upgrade and Part: the price shown

  static Action Wait() { return {}; }
  static Action Of(Kind kind) {
    Action action;
    action.kind = kind;
    return action;
  }
  static Action Tap(std::string button, Intent intent) {
    Action action;
    action.kind = Kind::Tap;
    action.button = std::move(button);
    action.intent = intent;
    return action;
  }
};

struct DemoPolicyTunables {
  // An income level or the body part is bought before the next race upgrade
  // while it costs at most this many times as much (income pays back over
  // every later run).
  float incomeWorthCounters = 1.5f;
  // Press to rev once the stamina bar is back to this (0 fresh, 1 spent): a
  // whole bar per press wastes the least of the delay before the first coin.
  float revFromStamina = 0.0f;
  // Lift the finger once the bar reaches this: the run is over.
  float stopAtStamina = 1.0f;
};

class DemoPolicy {
 public:
  explicit DemoPolicy(DemoPolicyTunables tunables = {}) : tunables_(tunables) {}

  // The next action. `revving`: the finger is down on the bike.
  Action Decide(const GarageView& view, bool revving, const PlayerUrges& urges = {}) const;

  // True when the difficulty badge says the race is won with what the bike has.
  static bool RaceLooksWinnable(const GarageView& view);

 private:
  struct Purchase;
  std::optional<Purchase> NextPurchase(const GarageView& view) const;
  Action InGarage(const GarageView& view, const PlayerUrges& urges) const;

  DemoPolicyTunables tunables_;
};

}  // namespace redline::autoplay
