#include "game/scenes/garage_buttons.h"

#include "game/world/money_manager.h"
#include "game/screens/event_manager.h"
#include "game/screens/ui_manager.h"

namespace redline {

void WireGarageButtons(Scene& scene, const GarageUi& ui, MoneyManager& wallet, const CameraRig& cameras) {
  auto& events = scene.CreateObject("EventManager").AddComponent<EventManager>();
  auto& screens = scene.CreateObject("UIManager").AddComponent<UIManager>();
  screens.uiScreens[static_cast<std::size_t>(ScreenType::Main)] = ui.mainScreen.ref();
  screens.uiScreens[static_cast<std::size_t>(ScreenType::Race)] = ui.race.root.ref();
  screens.uiScreens[static_cast<std::size_t>(ScreenType::Win)] = ui.win.root.ref();
  screens.uiScreens[static_cast<std::size_t>(ScreenType::Lose)] = ui.lose.root.ref();
  screens.uiScreens[static_cast<std::size_t>(ScreenType::Tuning)] = ui.tuning.root.ref();
  screens.upgradesCanvas = ui.upgrades.root.ref();
  screens.staminaCanvas = ui.staminaPanel.ref();
  screens.moneyCanvas = ui.walletPanel.ref();
  // The garage has one camera so far: it stays on for the tuning screen.
  screens.garageCamera = cameras.garage.gameObject().ref();
  screens.moneyManager = wallet.ref();
  screens.contentParent = ui.tuning.contentParent.ref();

  const Ref<EventManager> eventManager = events.ref();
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

  const Ref<UIManager> uiManager = screens.ref();
  ui.tuningButton.onClick += [uiManager] {
    if (uiManager) uiManager->OpenTuning();
  };
  ui.tuning.backButton.onClick += [uiManager] {
    if (uiManager) uiManager->OpenMainScreen();
  };

  // The race button asks for a race and switches to the race layout.
  ui.raceButton.onClick += [uiManager] {
    if (uiManager) uiManager->Race(0);
  };
  // Each collect button pays and leads back to the garage.
  for (Button* claim : {&ui.win.claimAdButton, &ui.win.claimButton, &ui.lose.claimButton})
    claim->onClick += [uiManager] {
      if (uiManager) uiManager->OpenMenu(false);
    };
}

}  // namespace redline
