#include "game/screens/ui_manager.h"

#include "engine/scene/game_object.h"
#include "engine/ui/button.h"
#include "game/progression/tuning_parts.h"
#include "game/world/global_manager.h"
#include "game/world/money_manager.h"
#include "toolkit/ads/ad_manager.h"
#include "toolkit/facade/corvo_tool_kit.h"

namespace redline {
namespace {

void SetActive(const Ref<GameObject>& object, bool active) {
  if (object) object->SetActive(active);
}

void ShowInterstitial(const char* placementId) {
  if (toolkit::AdManager* ads = toolkit::CorvoToolKit::Instance().adManager()) ads->ShowInterstitialAd(placementId);
}

}  // namespace

void UIManager::OpenScreen(ScreenType type) {
  for (const Ref<GameObject>& screen : uiScreens) SetActive(screen, false);
  SetActive(uiScreens[static_cast<std::size_t>(type)], true);
  if (type == ScreenType::Main) {
    SetActive(uiScreens[static_cast<std::size_t>(ScreenType::Race)], true);
    SetActive(tuningCamera, false);
    SetActive(garageCamera, true);
  }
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
