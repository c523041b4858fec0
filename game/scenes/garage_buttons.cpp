#include "game/scenes/garage_buttons.h"

namespace redline {

void WireGarageButtons(const GarageUi& ui, const ScreenManagers& managers) {
  const Ref<EventManager> eventManager = managers.events.ref();
  const Ref<UIManager> uiManager = managers.screens.ref();
  const Ref<TutorialManager> tutorial = managers.tutorial.ref();

  // Each upgrade button buys and shakes its logo.
  for (int type = 0; type < int(ui.upgrades.cards.size()); ++type) {
    const UpgradeCard& card = ui.upgrades.cards[static_cast<std::size_t>(type)];
    card.button.onClick += [eventManager, type, logo = card.logo.ref()] {
      if (!eventManager) return;
      eventManager->Upgrade(type);
      if (logo) eventManager->Upgrade(*logo);
    };
  }
  // Button position p sells the part of PartType p + 1.
  for (int p = 0; p < kTuningButtonCount; ++p)
    ui.tuning.partButtons[static_cast<std::size_t>(p)]->onClick += [eventManager, p] {
      if (eventManager) eventManager->Tune(p + 1);
    };
  for (int side = 0; side < 2; ++side)
    ui.pagingButtons[static_cast<std::size_t>(side)]->onClick += [eventManager, isPlus = side == 1] {
      if (eventManager) eventManager->ChangeBike(isPlus);
    };

  ui.tuningButton.onClick += [uiManager] {
    if (uiManager) uiManager->OpenTuning();
  };
  ui.tuning.backButton.onClick += [uiManager] {
    if (uiManager) uiManager->OpenMainScreen();
  };

  // The race button asks for a race and switches to the race layout.
  ui.raceButton.onClick += [eventManager, uiManager] {
    if (eventManager) eventManager->StartRace();
    if (uiManager) uiManager->Race(0);
  };
  // Each collect button pays (the advert one the roulette's amount, once the
  // advert rewards) and leads back to the garage; a collect that is ignored
  // (within the lock, or an advert that cannot be shown) stays where it is.
  ui.win.claimAdButton.onClick += [eventManager, uiManager] {
    if (eventManager && eventManager->TakeMoney(true) && uiManager) uiManager->OpenMenu(true);
  };
  for (Button* claim : {&ui.win.claimButton, &ui.lose.claimButton})
    claim->onClick += [eventManager, uiManager] {
      if (eventManager && eventManager->TakeMoney(false) && uiManager) uiManager->OpenMenu(false);
    };

  // The gift pays the start bonus and moves the tutorial on.
  ui.tutorial.startMoneyButton.onClick += [eventManager, tutorial] {
    if (eventManager) eventManager->TakeStartMoney();
    if (tutorial) tutorial->TakeStartMoney();
  };
  // Each boost offer buys its boost (BoostType value) through an advert.
  for (int type = 0; type < int(ui.boosts.buttons.size()); ++type)
    ui.boosts.buttons[static_cast<std::size_t>(type)]->onClick += [uiManager, type] {
      if (uiManager) uiManager->WatchRVBoost(type);
    };
  ui.soundButton.onClick += [uiManager] {
    if (uiManager) uiManager->TurnSound(true);
  };
}

}  // namespace redline
