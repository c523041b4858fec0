#pragma once
// The game scene's result screens with the toolkit started on a recording
// ad mediation service (one rewarded advert ready), for the tests of the
// collects and the roulette. The driving systems run, so the wallet takes
// the money requests while the coin requests stay in the world (no effect
// system consumes them): each collect's payout can be read off them.
#include <optional>
#include <string>
#include <vector>

#include "engine/ui/ui_find.h"
#include "game/screens/event_manager.h"
#include "tests/support/dyno_scene.h"
#include "tests/toolkit/fakes/toolkit_sandbox.h"
#include "toolkit/facade/corvo_tool_kit.h"

namespace redline::testing {

constexpr int kFramesPerSecond = 60;

class ResultStand {
 public:
  using AdEvent = toolkit::IAdMediationService::AdEvent;
  using Sandbox = toolkit::testing::ToolkitSandbox;

  // `prize`: the race's prize (the settings' moneyForWin, no win saved yet).
  // Without `withToolkit` there is no ad manager at all.
  explicit ResultStand(int prize, bool withToolkit = true) : ResultStand(ReturningPlayerWithPrize(prize), withToolkit) {}

  // Any game scene (a fresh save, the whole game...) with the toolkit as
  // above, its advert pacing as `pacing` says.
  explicit ResultStand(const DynoSceneOptions& options, bool withToolkit = true,
                       const toolkit::AdsSettings& pacing = {}) {
    Sandbox::InstallSettings(pacing, {}, {}, Sandbox::EncryptedKeyList(Sandbox::StandardKeys()));
    dyno.emplace(options);
    if (withToolkit) toolkit::CorvoToolKit::Instance().Initilize();
    ads().initialized = true;
    ads().readyUnits = {"rewarded-unit"};
    dyno->Frame();
  }

  DynoScene& scene() { return *dyno; }
  EventManager& events() { return *dyno->object("EventManager").GetComponent<EventManager>(); }
  toolkit::testing::FakeAdMediationService& ads() { return sandbox.adMediation; }
  void Reward() { ads().FireRewardReceived("rewarded-unit"); }
  void Close() { ads().Fire(AdEvent::RewardedHidden, "rewarded-unit"); }
  void DisplayFails() { ads().FireRewardedDisplayFailed("rewarded-unit"); }

  // The race system's end of a race, and the result screen's buttons showing.
  void EndRace(bool isWin) { GlobalManager::WinLose(isWin); }
  void WaitForButtons() { dyno->Frame(2 * kFramesPerSecond); }
  // The race button and the whole race as it runs, up to its result screen
  // and that screen's buttons.
  void RaceToTheResult() {
    Tap("RaceButton");
    for (int frame = 0; frame < 60 * kFramesPerSecond; ++frame) {
      dyno->Frame();
      if (dyno->object("WinScreen").activeInHierarchy() || dyno->object("LoseScreen").activeInHierarchy()) break;
    }
    WaitForButtons();
  }

  // A finger's tap: down in one frame, up (the click) in the next.
  void PressDown(const std::string& button) {
    at_ = ScreenCenter(dyno->object(button));
    dyno->engine().input().QueuePointerDown(at_);
    dyno->Frame();
  }
  void LiftUp() {
    dyno->engine().input().QueuePointerUp(at_);
    dyno->Frame();
  }
  void Tap(const std::string& button) { dyno->Tap(button); }

  // What the collects paid so far, one entry per coin request.
  std::vector<int> Payouts() {
    std::vector<int> paid;
    for (const Ecs::FXEvent& coins : dyno->FxRequests(GlobalManager::FXType::Coins)) paid.push_back(coins.count);
    return paid;
  }
  int Wallet() { return dyno->moneyManager().money; }

  std::string Shown(const std::string& label) { return dyno->text(label).text; }
  float ArrowAngle() { return QuaternionToEuler(dyno->object("RouletteArrow").transform().rotation()).z; }

  Sandbox sandbox;
  std::optional<DynoScene> dyno;

  // The driving systems on a returning player's save, the race's prize set.
  static DynoSceneOptions ReturningPlayerWithPrize(int prize) {
    DynoSceneOptions options;
    options.realUi = true;
    options.returningPlayer = true;  // every button open, no tutorial
    options.settings.moneyForWin = prize;
    return options;
  }

 private:
  Vector2 at_{};
};

}  // namespace redline::testing
