#include "game/scenes/screen_managers.h"

#include "game/screens/canvas_scaler_custom.h"
#include "game/world/global_manager.h"
#include "game/world/money_manager.h"

namespace redline {
namespace {

// A scene object whose behaviour wakes only once `configure` has set its
// references, as a scene loaded from a file would.
template <class T, class Configure>
T& AddConfigured(Scene& scene, std::string name, Configure configure) {
  GameObject& object = scene.CreateObject(std::move(name));
  object.SetActive(false);
  T& behaviour = object.AddComponent<T>();
  configure(behaviour);
  object.SetActive(true);
  return behaviour;
}

Ref<GameObject> ObjectOf(const Component& component) {
  return component.gameObject().ref();
}

void ConfigureEvents(EventManager& events, const GarageUi& ui) {
  events.movingArrow = ui.win.rouletteArrow.ref();
  events.countText = ui.win.countText.ref();
  events.multiplierText = ui.win.multiplierText.ref();
  events.rouletteAdButton = ui.win.claimAdButton.ref();
  events.arrowRotations.assign(kRouletteDividers.begin(), kRouletteDividers.end());
}

void ConfigureScreens(UIManager& screens, const GarageUi& ui, MoneyManager& wallet, const CameraRig& cameras) {
  screens.uiScreens[static_cast<std::size_t>(ScreenType::Main)] = ui.mainScreen.ref();
  screens.uiScreens[static_cast<std::size_t>(ScreenType::Race)] = ui.race.root.ref();
  screens.uiScreens[static_cast<std::size_t>(ScreenType::Win)] = ui.win.root.ref();
  screens.uiScreens[static_cast<std::size_t>(ScreenType::Lose)] = ui.lose.root.ref();
  screens.uiScreens[static_cast<std::size_t>(ScreenType::Shop)] = ui.shopScreen.ref();
  screens.uiScreens[static_cast<std::size_t>(ScreenType::Tuning)] = ui.tuning.root.ref();
  screens.upgradesCanvas = ui.upgrades.root.ref();
  screens.staminaCanvas = ui.staminaPanel.ref();
  screens.moneyCanvas = ui.walletPanel.ref();
  for (std::size_t i = 0; i < screens.levelsText.size(); ++i) screens.levelsText[i] = ui.stageTexts[i]->ref();
  screens.garageCamera = ObjectOf(cameras.garage);
  screens.tuningCamera = ObjectOf(cameras.tuning);
  screens.moneyManager = wallet.ref();
  screens.contentParent = ui.tuning.contentParent.ref();
  screens.tutorialImage = ui.tapHint.ref();
  screens.finger = ui.tutorial.finger.ref();
  screens.tipFingerPos = CentreOnCanvas(ui.tuning.partButtons[0]->gameObject());
  // The boost offers (by BoostType), then the tuning button: all wait for
  // the first won race, or for any race played before this start.
  screens.objectsToHide = {ui.boosts.offers[0]->ref(), ui.boosts.offers[1]->ref(), ObjectOf(ui.tuningButton)};
  // No button waits for the first race only by being unpressable: the
  // tutorial gates the ones that matter.
  screens.buttonsToHide.clear();
  screens.soundImage = ui.soundIcon.ref();
  screens.soundOff = Sprite{.name = "sound_off", .size = {}};
  screens.soundOn = Sprite{.name = "sound_on", .size = {}};
  screens.rvMasks = {ui.boosts.indicators[0]->ref(), ui.boosts.indicators[1]->ref()};
}

void ConfigureTutorial(TutorialManager& tutorial, const GarageUi& ui, MoneyManager& wallet) {
  tutorial.startMoneyButton = ui.tutorial.startMoneyOffer.ref();
  tutorial.background = ui.tutorial.backdrop.ref();
  tutorial.finger = ui.tutorial.finger.ref();
  const std::array<Button*, TutorialManager::kGuidedButtonCount> guided = {
      &ui.upgrades.cards[0].button, &ui.upgrades.cards[1].button, &ui.upgrades.cards[2].button, &ui.raceButton};
  for (std::size_t i = 0; i < guided.size(); ++i) {
    tutorial.buttonsToEnable[i] = guided[i]->ref();
    tutorial.fingerPositions[i] = FingerPointOn(guided[i]->gameObject());
  }
  tutorial.fingerPositions[4] = CentreOnCanvas(ui.tuningButton.gameObject());
  tutorial.tuningButton = ObjectOf(ui.tuningButton);
  tutorial.moneyManager = wallet.ref();
  // Until the tutorial is done its buttons stay closed: it opens them one
  // stage at a time (a saved stage of 0 to 3 reopens its own at start).
  const bool tutorialDone = GlobalManager::GetTutorialState() >= TutorialManager::kStageCount - 1;
  for (Button* button : guided) button->interactable = tutorialDone;
}

}  // namespace

ScreenManagers BuildScreenManagers(Scene& scene, const GarageUi& ui, MoneyManager& wallet, const CameraRig& cameras) {
  ui.canvas.AddComponent<CanvasScalerCustom>();
  auto& events = AddConfigured<EventManager>(scene, "EventManager", [&](EventManager& e) { ConfigureEvents(e, ui); });
  auto& screens =
      AddConfigured<UIManager>(scene, "UIManager", [&](UIManager& s) { ConfigureScreens(s, ui, wallet, cameras); });
  auto& tutorial = AddConfigured<TutorialManager>(scene, "TutorialManager",
                                                  [&](TutorialManager& t) { ConfigureTutorial(t, ui, wallet); });
  return {events, screens, tutorial};
}

}  // namespace redline
