#include "game/autoplay/demo_session.h"

#include <fmt/format.h>

#include "engine/runtime/engine.h"
#include "engine/ui/button.h"
#include "engine/ui/ui_find.h"
#include "game/autoplay/pressable.h"
#include "game/world/global_manager.h"

namespace redline::autoplay {
namespace {

// Frames after a tap's release before its outcome is read: the request is
// carried out by the systems in the frames that follow the click.
constexpr int kSettleFrames = 3;
// Frames between two looks at the garage while nothing is to be done (a race
// running, an advert up, stamina recovering): about 0.08 s.
constexpr int kIdleLookFrames = 5;
// A press that has not moved the stamina bar after this long (seconds) did not
// reach the bike; the finger is lifted.
constexpr double kRevNoEffectSeconds = 1.0;
// Frames between two reads of the saved bike counters.
constexpr int kBikeCheckFrames = 4;

}  // namespace

DemoSession::DemoSession(Engine& engine, std::ostream* echo, DemoPolicy policy)
    : engine_(engine), policy_(policy), log_(echo) {}

void DemoSession::SetStyle(const PlayerTraits& traits, PlayerRandom& random) {
  traits_ = traits;
  random_ = &random;
  policy_ = DemoPolicy({.incomeWorthCounters = traits.incomeWorthCounters,
                        .revFromStamina = traits.revStartAt,
                        .stopAtStamina = traits.revStopAt});
  RollCycle();
}

// One roll per stamina bar for each choice a player may make while it waits.
void DemoSession::RollCycle() {
  if (random_ == nullptr) return;
  raceRoll_ = random_->Uniform();
  spendRoll_ = random_->Uniform();
  freeUpgradeRoll_ = random_->Uniform();
  boostRoll_ = random_->Uniform();
}

PlayerUrges DemoSession::Urges(const GarageView& view) {
  PlayerUrges urges;
  if (!traits_) return urges;
  urges.styled = true;
  urges.race = raceRoll_ < RaceChanceAt(*traits_, view.raceDifficulty);
  urges.spendFirst = spendRoll_ < traits_->spendBeforeRaceChance;
  urges.freeUpgradeAdvert = freeUpgradeRoll_ < traits_->freeUpgradeAdvertChance;
  urges.boostAdvert = boostRoll_ < traits_->boostAdvertChance;
  if (!view.winClaimPressable) {
    rouletteAdvert_.reset();
  } else if (!rouletteAdvert_) {
    rouletteAdvert_ = random_->Chance(traits_->rouletteAdvertChance);
    winScreenSince_ = seconds();
  }
  urges.rouletteAdvert = rouletteAdvert_.value_or(false);
  urges.rouletteReady = seconds() - winScreenSince_ >= traits_->rouletteStopSeconds;
  return urges;
}

void DemoSession::Emit(DemoEvent::Kind kind, int money, int price, int bike, bool won, std::string word) {
  if (!onEvent) return;
  DemoEvent event;
  event.kind = kind;
  event.seconds = seconds();
  event.price = price;
  event.bike = bike;
  event.money = money;
  event.won = won;
  event.word = std::move(word);
  onEvent(event);
}

// An advert's upgrade arrives once the advert has run: seen on a later look.
void DemoSession::WatchAdvertUpgrade(const GarageView& view) {
  if (!awaited_ || !view.mainScreen) return;
  if (view.bike != awaited_->bike) {
    awaited_.reset();
    return;
  }
  if (view.upgrade(awaited_->kind).level <= awaited_->level) return;
  ++progress_.purchases;
  Log(fmt::format("granted {} level {} by an advert", UpgradeName(awaited_->kind), view.upgrade(awaited_->kind).level),
      view.money);
  Emit(DemoEvent::Kind::Purchase, view.money, 0, view.bike, false, {});
  awaited_.reset();
}

double DemoSession::seconds() const {
  return engine_.clock();
}

int DemoSession::Money() {
  if (!engine_.HasScene()) return 0;
  reader_.Bind(engine_.scene());
  return reader_.Money();
}

void DemoSession::RunFrames(std::int64_t count) {
  for (std::int64_t frame = 0; frame < count; ++frame) Frame();
}

bool DemoSession::Over(const DemoStop& stop) const {
  if (seconds() >= stop.maxSeconds) return true;
  if (!stop.untilBike || *stop.untilBike < 0 || *stop.untilBike >= GameSettings::kBikeCount) return false;
  const std::optional<double>& reached = progress_.bikeReachedAt[static_cast<std::size_t>(*stop.untilBike)];
  return reached && seconds() >= *reached + stop.tailSeconds;
}

std::int64_t DemoSession::Run(const DemoStop& stop) {
  std::int64_t frames = 0;
  while (!Over(stop)) {
    Frame();
    ++frames;
  }
  return frames;
}

void DemoSession::Frame() {
  BeforeFrame();
  engine_.Frame(kFrameSeconds);
  AfterFrame();
}

void DemoSession::BeforeFrame() {
  Act();
}

void DemoSession::AfterFrame() {
  if (phase_ == Phase::Settle && --framesLeft_ <= 0) {
    Report();
    phase_ = Phase::Idle;
  }
  TrackBikes();
}

void DemoSession::Act() {
  Input& input = engine_.input();
  switch (phase_) {
    case Phase::TapDown:
      input.QueuePointerUp(pointer_);
      phase_ = Phase::Settle;
      framesLeft_ = kSettleFrames;
      return;
    case Phase::Settle:
      return;
    case Phase::Revving: {
      if (!engine_.HasScene()) return;
      reader_.Bind(engine_.scene());
      const GarageView view = reader_.ReadRev();
      const bool noEffect = view.stamina <= 0.0f && seconds() - revStartedAt_ >= kRevNoEffectSeconds;
      if (noEffect || policy_.Decide(view, true, Urges(view)).kind == Action::Kind::StopRev) {
        input.QueuePointerUp(pointer_);
        phase_ = Phase::Idle;
        framesLeft_ = 0;
      }
      return;
    }
    case Phase::Idle:
      break;
  }
  if (framesLeft_ > 0) {
    --framesLeft_;
    return;
  }
  if (!engine_.HasScene()) return;
  reader_.Bind(engine_.scene());
  if (RaceUnderWay()) {
    // Nothing to press until its result shows: the whole garage is not read.
    collected_ = false;
    rouletteAdvert_.reset();
    framesLeft_ = traits_ ? traits_->lookFrames : kIdleLookFrames;
    return;
  }
  const GarageView view = reader_.Read();
  if (!view.winClaimPressable && !view.loseClaimPressable) collected_ = false;
  WatchAdvertUpgrade(view);
  Action action = policy_.Decide(view, false, Urges(view));
  // One collect per result screen: the screen stays up a moment after it.
  if (collected_ && (action.intent == Intent::ClaimWin || action.intent == Intent::ClaimLose ||
                     action.intent == Intent::ClaimRoulette))
    action = Action::Wait();
  switch (action.kind) {
    case Action::Kind::Tap:
      StartTap(action, view);
      return;
    case Action::Kind::StartRev:
      pointer_ = RevPoint(input.screenSize);
      if (!IsOverEmptyScreen(engine_.scene(), pointer_)) break;
      input.QueuePointerDown(pointer_);
      phase_ = Phase::Revving;
      revStartedAt_ = seconds();
      RollCycle();
      return;
    case Action::Kind::StopRev:
    case Action::Kind::Wait:
      break;
  }
  framesLeft_ = traits_ ? traits_->lookFrames : kIdleLookFrames;
}

// The garage is away (a race, its countdown) and no result, gift or tuning
// screen is up: every choice would be to wait.
bool DemoSession::RaceUnderWay() {
  const GarageView rev = reader_.ReadRev();
  if (!rev.gameScene || rev.mainScreen) return false;
  for (const char* name : {"WinClaimButton", "WinClaimAdButton", "LoseClaimButton", "StartMoneyButton", "TuningScreen"})
    if (reader_.Shown(name)) return false;
  return true;
}

void DemoSession::StartTap(const Action& action, const GarageView& view) {
  // The policy reads the same rule, but a press of anything a finger could
  // not press now never happens.
  Button* button = reader_.Pressable(action.button);
  if (button == nullptr) {
    framesLeft_ = traits_ ? traits_->lookFrames : kIdleLookFrames;
    return;
  }
  pointer_ = ScreenCenter(button->gameObject());
  engine_.input().QueuePointerDown(pointer_);
  taps_.push_back(action.button);
  // A race or an advert is a choice made: the next one is rolled afresh.
  if (action.intent == Intent::Race || action.intent == Intent::AdvertBoost || action.intent == Intent::AdvertUpgrade)
    RollCycle();
  pending_ = action;
  before_ = view;
  phase_ = Phase::TapDown;
}

void DemoSession::Log(const std::string& text, int money) {
  log_.Write(seconds(), fmt::format("{}, money {}", text, money));
}

// What the tap did, read from the garage after it settled.
void DemoSession::Report() {
  reader_.Bind(engine_.scene());
  const GarageView after = reader_.Read();
  auto bought = [this] {
    ++progress_.purchases;
    if (!progress_.firstPurchaseAt) progress_.firstPurchaseAt = seconds();
  };
  switch (pending_.intent) {
    case Intent::Upgrade: {
      const int level = after.upgrade(pending_.upgrade).level;
      if (level <= before_.upgrade(pending_.upgrade).level) break;
      bought();
      Log(fmt::format("bought {} level {} for {}", UpgradeName(pending_.upgrade), level, pending_.price), after.money);
      Emit(DemoEvent::Kind::Purchase, after.money, pending_.price, after.bike, false, {});
      break;
    }
    case Intent::Part: {
      const PartOffer& part = after.parts.at(static_cast<std::size_t>(pending_.partPosition));
      if (!part.bought) break;
      bought();
      Log(fmt::format("fitted the {} part for {}", PartName(part.part), pending_.price), after.money);
      Emit(DemoEvent::Kind::Purchase, after.money, pending_.price, after.bike, false, {});
      break;
    }
    case Intent::Race:
      if (after.mainScreen) break;  // the race did not begin
      ++progress_.races;
      if (!progress_.firstRaceAt) progress_.firstRaceAt = seconds();
      Log(fmt::format("race {} started ({})", progress_.races, before_.raceDifficulty), after.money);
      Emit(DemoEvent::Kind::RaceStarted, after.money, 0, before_.bike, false, before_.raceDifficulty);
      break;
    case Intent::ClaimWin:
    case Intent::ClaimLose: {
      const bool won = pending_.intent == Intent::ClaimWin;
      collected_ = true;
      if (won) ++progress_.wins;
      if (!progress_.firstRaceWon) progress_.firstRaceWon = won;
      Log(fmt::format("race {} {}, collected {}", progress_.races, won ? "won" : "lost", after.money - before_.money),
          after.money);
      Emit(DemoEvent::Kind::RaceEnded, after.money, after.money - before_.money, before_.bike, won, {});
      break;
    }
    case Intent::ClaimRoulette: {
      collected_ = true;
      ++progress_.wins;
      if (!progress_.firstRaceWon) progress_.firstRaceWon = true;
      Log(fmt::format("race {} won, collecting through the roulette's advert", progress_.races), after.money);
      Emit(DemoEvent::Kind::RaceEnded, after.money, before_.winPrize.value_or(0), before_.bike, true, {});
      Emit(DemoEvent::Kind::AdvertAsked, after.money, 0, 0, false, "roulette_money");
      break;
    }
    case Intent::AdvertUpgrade:
      awaited_ = AwaitedUpgrade{pending_.upgrade, before_.bike, before_.upgrade(pending_.upgrade).level};
      Log(fmt::format("asked for {} level {} by an advert", UpgradeName(pending_.upgrade),
                      before_.upgrade(pending_.upgrade).level + 1),
          after.money);
      Emit(DemoEvent::Kind::AdvertAsked, after.money, 0, 0, false, "free_upgrade_rv");
      break;
    case Intent::AdvertBoost:
      Log(fmt::format("asked for the {} by an advert", pending_.button), after.money);
      Emit(DemoEvent::Kind::AdvertAsked, after.money, 0, 0, false, "rv_boost");
      break;
    case Intent::StartGift:
      Log(fmt::format("took the start gift of {}", after.money - before_.money), after.money);
      Emit(DemoEvent::Kind::GiftTaken, after.money, after.money - before_.money, after.bike, false, {});
      break;
    case Intent::OpenTuning:
    case Intent::CloseTuning:
    case Intent::NextBike:
    case Intent::None:
      break;
  }
}

// Unlocks and bike changes, whoever made them (a won race puts a new bike on
// the dyno by itself; the paging buttons change it too).
void DemoSession::TrackBikes() {
  // The saved counters change only through a race's end or a bike change,
  // each seen some frames later on screen: a look every few frames is in time.
  if (--framesToBikeCheck_ > 0) return;
  framesToBikeCheck_ = kBikeCheckFrames;
  if (!engine_.HasScene()) return;
  reader_.Bind(engine_.scene());
  if (!reader_.ReadRev().gameScene) return;
  const auto [level, bike] = reader_.LevelAndBike();
  auto money = [this] { return reader_.Money(); };
  if (level_ && level > *level_) {
    Log(fmt::format("unlocked bike {}", level + 1), money());
    Emit(DemoEvent::Kind::BikeUnlocked, money(), 0, level, false, {});
  }
  if (bike_ && bike != *bike_) Log(fmt::format("bike {} on the dyno", bike + 1), money());
  if (bike >= 0 && bike < GameSettings::kBikeCount && !progress_.bikeReachedAt[static_cast<std::size_t>(bike)])
    progress_.bikeReachedAt[static_cast<std::size_t>(bike)] = seconds();
  level_ = level;
  bike_ = bike;
}

}  // namespace redline::autoplay
