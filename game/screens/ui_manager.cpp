#include "game/screens/ui_manager.h"

#include "engine/runtime/engine.h"
#include "engine/scene/game_object.h"
#include "engine/ui/button.h"
#include "game/progression/tuning_parts.h"
#include "game/world/global_manager.h"
#include "game/world/money_manager.h"
#include "toolkit/ads/ad_manager.h"
#include "toolkit/facade/corvo_tool_kit.h"

namespace redline {
namespace {

// The race layout: the race screen's first children move down and grow.
constexpr int kRaceLayoutChildCount = 5;
constexpr float kRaceLayoutDropY = 220.0f;  // canvas units
constexpr float kRaceLayoutGrowth = 0.12f;  // added to the x and y scale
// Seconds from the result to its screen's buttons, and from a collect to the garage.
constexpr float kResultButtonsDelay = 2.0f;
constexpr float kOpenMenuDelay = 1.0f;
// A result screen's child holding the buttons that lead on.
constexpr int kResultButtonsChild = 2;

void SetActive(const Ref<GameObject>& object, bool active) {
  if (object) object->SetActive(active);
}

void ShowInterstitial(const char* placementId) {
  if (toolkit::AdManager* ads = toolkit::CorvoToolKit::Instance().adManager()) ads->ShowInterstitialAd(placementId);
}

}  // namespace

void UIManager::Awake() {
  GlobalManager::OnRaceEnded += [self = ref()](bool isWin) {
    if (self) self->EndRace(isWin);
  };
}

void UIManager::OpenScreen(ScreenType type) {
  for (const Ref<GameObject>& screen : uiScreens) SetActive(screen, false);
  SetActive(uiScreens[static_cast<std::size_t>(type)], true);
  if (type == ScreenType::Main) {
    SetActive(uiScreens[static_cast<std::size_t>(ScreenType::Race)], true);
    SetActive(tuningCamera, false);
    SetActive(garageCamera, true);
  }
}

void UIManager::Race(int type) {
  if (type == 0) {
    if (isRaceOn) return;
    OpenScreen(ScreenType::Race);
    isRaceOn = true;
  } else {
    OpenScreen(type == 1 ? ScreenType::Win : ScreenType::Lose);
    isRaceOn = false;
    EndAnimScreen();
  }
  if (const Ref<GameObject>& screen = uiScreens[static_cast<std::size_t>(ScreenType::Race)]) {
    Transform& controls = screen->transform();
    const float sign = type == 0 ? 1.0f : -1.0f;
    for (int i = 0; i < kRaceLayoutChildCount && i < controls.childCount(); ++i) {
      Transform& child = controls.GetChild(i);
      child.localPosition.y -= sign * kRaceLayoutDropY;
      child.localScale.x += sign * kRaceLayoutGrowth;
      child.localScale.y += sign * kRaceLayoutGrowth;
    }
  }
  if (type == 0) {
    SetActive(upgradesCanvas, false);
    SetActive(staminaCanvas, false);
    SetActive(moneyCanvas, false);
  }
}

void UIManager::EndRace(bool isWin) {
  GlobalManager::SetRaceDone();
  Race(isWin ? 1 : 2);
}

GameObject* UIManager::ResultButtons(ScreenType type) const {
  const Ref<GameObject>& screen = uiScreens[static_cast<std::size_t>(type)];
  if (!screen || screen->transform().childCount() <= kResultButtonsChild) return nullptr;
  return &screen->transform().GetChild(kResultButtonsChild).gameObject();
}

void UIManager::EndAnimScreen() {
  for (ScreenType type : {ScreenType::Win, ScreenType::Lose})
    if (GameObject* buttons = ResultButtons(type)) buttons->SetActive(false);
  Invoke(*this, [this] { EnableButtons(); }, kResultButtonsDelay);
}

void UIManager::EnableButtons() {
  for (ScreenType type : {ScreenType::Win, ScreenType::Lose})
    if (GameObject* buttons = ResultButtons(type)) buttons->SetActive(true);
}

void UIManager::OpenMenu(bool /*isRoulette*/) {
  SetActive(moneyCanvas, true);
  Invoke(*this, [this] { OpenMainScreen(); }, kOpenMenuDelay);
}

void UIManager::OpenMainScreen() {
  SetActive(upgradesCanvas, true);
  SetActive(staminaCanvas, true);
  OpenScreen(ScreenType::Main);
  ShowInterstitial("return_to_menu");
}

void UIManager::OpenTuning() {
  OpenScreen(ScreenType::Tuning);
  SetActive(upgradesCanvas, false);
  SetActive(staminaCanvas, false);
  SetActive(garageCamera, false);
  SetActive(tuningCamera, true);
  // Pressable exactly when the wallet holds the whole price the button shows.
  if (contentParent && moneyManager) {
    const int money = moneyManager->money;
    for (int p = 0; p < contentParent->childCount() && p < kTuningButtonCount; ++p) {
      Button* button = contentParent->GetChild(p).gameObject().GetComponent<Button>();
      if (button != nullptr)
        button->interactable = money >= GlobalManager::GetTuningCost(TuningPriceIndex(PartOnButton(p)));
    }
  }
  ShowInterstitial("open_tuning_menu");
}

}  // namespace redline
