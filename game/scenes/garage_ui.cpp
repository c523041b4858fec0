#include "game/scenes/garage_ui.h"

#include <string>

#include "engine/ui/ui_builder.h"
#include "game/driving/dyno_tunables.h"
#include "game/fx/fx_system.h"
#include "game/scenes/garage_palette.h"
#include "game/world/global_manager.h"

namespace redline {

using namespace palette;
using ui::Centred;

namespace {

// The lower part of the screen, below the bike and above the advert banner
// (the bottom 150 units): the gauge in the middle, stamina on its left, the
// speed on its right, the upgrade panel underneath.
constexpr float kGaugeRowY = -470.0f;
constexpr Vector2 kBadgeAt{0.0f, 325.0f};
constexpr Vector2 kTuningButtonAt{380.0f, -300.0f};
constexpr Vector2 kRaceButtonAt{-380.0f, -300.0f};
constexpr Color kGo{0.20f, 0.72f, 0.26f, 1.0f};
// The stage strip under the race badge: previous, current and next stage.
constexpr float kStageStripY = 240.0f;
constexpr float kStageSpacing = 120.0f;
// The sound button in the top right corner, the tap hint over the bike.
constexpr Vector2 kSoundButtonAt{-90.0f, -90.0f};
constexpr Vector2 kTapHintAt{0.0f, -10.0f};
// The paging buttons flank the bike.
constexpr float kPagingRowY = -120.0f;
constexpr float kPagingX = 430.0f;

// The coins of a reward fly to this point of the coin layer, which shares
// the canvas centre: the wallet label sits exactly there.
constexpr Vector2 kWalletAt{FXSystem::kCoinsTarget.x, FXSystem::kCoinsTarget.y};

// The bar's fill sits under a mask as wide as the padding that hides it
// completely; the whole bar is drawn a little smaller.
struct StaminaBar {
  Slider& slider;
  RectMask2D& mask;
};

StaminaBar AddStaminaBar(GameObject& screen) {
  constexpr Vector2 kBarSize{dyno::kStaminaBarWidth, 40.0f};
  GameObject& bar = ui::AddRect(screen, "StaminaSlider", Centred({-320.0f, kGaugeRowY}, kBarSize));
  auto& slider = bar.AddComponent<Slider>();
  bar.transform().localScale = {0.9f, 0.9f, 1.0f};
  ui::AddPicture(bar, "StaminaTrack", Centred({}, kBarSize + Vector2(16.0f, 12.0f)), "bar", kTrack);
  auto& mask = ui::AddMask(bar, "StaminaMask", Centred({}, kBarSize));
  ui::AddPicture(mask, "StaminaFill", Centred({}, kBarSize), "bar", kAccent);
  ui::AddPicture(bar, "StaminaIcon", Centred({-190.0f, 0.0f}, {52.0f, 52.0f}), "icon_stamina", kGold);
  return {slider, mask};
}

// A previous (side -1) or next (side +1) bike button: its label, first among
// its texts, names the bike it leads to.
Button& AddPagingButton(GameObject& screen, const std::string& which, float side) {
  Button& button = ui::AddButton(screen, which + "BikeButton", Centred({side * kPagingX, kPagingRowY}, {190.0f, 110.0f}),
                                 "button", kPanel);
  ui::AddLabel(button, which + "BikeLabel", Centred({side * -18.0f, 0.0f}, {140.0f, 90.0f}), "",
               {.fontSize = 32, .color = kCream});
  ui::AddPicture(button, which + "BikeArrow", Centred({side * 70.0f, 0.0f}, {40.0f, 40.0f}),
                 side < 0.0f ? "arrow_left" : "arrow_right", kAccent);
  return button;
}

std::array<Text*, 3> AddStageStrip(GameObject& screen) {
  GameObject& strip = ui::AddRect(screen, "StageStrip", Centred({0.0f, kStageStripY}, {420.0f, 70.0f}));
  ui::AddPicture(strip, "StageStripBack", ui::Filling(), "rounded", kPanel);
  ui::AddPicture(strip, "StageCurrentMark", Centred({}, {64.0f, 64.0f}), "circle", kAccent);
  std::array<Text*, 3> labels{};
  for (int i = 0; i < 3; ++i)
    labels[static_cast<std::size_t>(i)] =
        &ui::AddLabel(strip, "StageText" + std::to_string(i), Centred({(i - 1) * kStageSpacing, 0.0f}, {140.0f, 60.0f}),
                      "", {.fontSize = i == 1 ? 40 : 32, .color = kCream});
  return labels;
}

}  // namespace

GarageUi BuildGarageUi(Scene& scene) {
  GameObject& canvas = ui::AddCanvas(scene, "Canvas");
  GameObject& backdrop = BuildTutorialBackdrop(canvas);
  RaceScreen race = BuildRaceScreen(canvas);
  GameObject& mainScreen = ui::AddRect(canvas, "MainScreen", ui::Filling());
  GameObject& staminaPanel = ui::AddRect(canvas, "StaminaPanel", ui::Filling());
  StaminaBar stamina = AddStaminaBar(staminaPanel);

  // The wallet shows on every screen: a group of its own.
  GameObject& wallet = ui::AddRect(canvas, "WalletPanel", ui::Filling());
  ui::AddPicture(wallet, "WalletBackground", Centred(kWalletAt - Vector2(40.0f, 0.0f), {480.0f, 110.0f}),
                 "panel", kPanel);
  ui::AddPicture(wallet, "WalletCoin", Centred(kWalletAt - Vector2(232.0f, 0.0f), {84.0f, 84.0f}), "coin");
  Text& moneyText = ui::AddLabel(wallet, "MoneyText", Centred(kWalletAt, {360.0f, 90.0f}), "",
                                 {.fontSize = 60, .color = kGold});

  // How the next race looks from the bike's upgrades, under the wallet.
  Image& badge =
      ui::AddPicture(mainScreen, "RaceDifficultyBadge", Centred(kBadgeAt, {470.0f, 76.0f}), "rounded");
  ui::AddLabel(badge, "RaceDifficultyCaption", Centred({-170.0f, 0.0f}, {110.0f, 60.0f}), "RACE",
               {.fontSize = 28, .color = kInk});
  Text& difficulty = ui::AddLabel(badge, "RaceDifficultyText", Centred({45.0f, 0.0f}, {340.0f, 70.0f}), "",
                                  {.fontSize = 42, .color = kInk});

  std::array<Button*, 2> paging = {&AddPagingButton(mainScreen, "Prev", -1.0f),
                                   &AddPagingButton(mainScreen, "Next", 1.0f)};

  Button& tuningButton =
      ui::AddButton(mainScreen, "TuningButton", Centred(kTuningButtonAt, {220.0f, 100.0f}), "button", kAccent);
  ui::AddLabel(tuningButton, "TuningLabel", ui::Filling(), "TUNING", {.fontSize = 38, .color = kCream});
  Image& marker = ui::AddPicture(tuningButton, "TuningMarker", Centred({100.0f, 42.0f}, {40.0f, 40.0f}), "circle",
                                 kHot);

  // Shown once a race has been played (the tutorial shows it after the first).
  tuningButton.gameObject().SetActive(false);

  Button& raceButton =
      ui::AddButton(mainScreen, "RaceButton", Centred(kRaceButtonAt, {220.0f, 100.0f}), "button", kGo);
  ui::AddLabel(raceButton, "RaceLabel", ui::Filling(), "RACE", {.fontSize = 44, .color = kCream});

  std::array<Text*, 3> stageTexts = AddStageStrip(mainScreen);
  BoostOffers boosts = BuildBoostOffers(mainScreen);
  Button& soundButton = ui::AddButton(mainScreen, "SoundButton", ui::Pinned(ui::kTopRight, kSoundButtonAt, {120.0f, 120.0f}),
                                      "circle", kPanel);
  Image& soundIcon = ui::AddPicture(soundButton, "SoundIcon", Centred({}, {80.0f, 80.0f}), "sound_off", kCream);
  Image& tapHint = ui::AddPicture(mainScreen, "TapHint", Centred(kTapHintAt, {420.0f, 90.0f}), "rounded", kPanel);
  ui::AddLabel(tapHint, "TapHintLabel", ui::Filling(), "HOLD TO REV", {.fontSize = 44, .color = kGold});

  UpgradePanel upgrades = BuildUpgradePanel(canvas);
  TuningScreen tuning = BuildTuningScreen(canvas);
  WinScreen win = BuildWinScreen(canvas);
  LoseScreen lose = BuildLoseScreen(canvas);
  // Nothing opens the shop yet; the screen flow keeps a place for it.
  GameObject& shopScreen = ui::AddRect(canvas, "ShopScreen", ui::Filling());
  shopScreen.SetActive(false);

  GameObject& coinLayer = ui::AddRect(canvas, "CoinLayer", Centred({}, Vector2(100.0f)));
  TutorialUi tutorial = BuildTutorialOverlays(canvas, backdrop, GlobalManager::gameSettings.startBonusMoney);
  return {.canvas = canvas,
          .mainScreen = mainScreen,
          .staminaPanel = staminaPanel,
          .staminaSlider = stamina.slider,
          .staminaMask = stamina.mask,
          .race = race,
          .walletPanel = wallet,
          .moneyText = moneyText,
          .raceDifficultyText = difficulty,
          .raceDifficultyBadge = badge,
          .pagingButtons = paging,
          .tuningButton = tuningButton,
          .tuningMarker = marker,
          .raceButton = raceButton,
          .upgrades = upgrades,
          .tuning = tuning,
          .win = win,
          .lose = lose,
          .shopScreen = shopScreen,
          .stageTexts = stageTexts,
          .boosts = boosts,
          .soundButton = soundButton,
          .soundIcon = soundIcon,
          .tapHint = tapHint,
          .tutorial = tutorial,
          .coinLayer = coinLayer.transform()};
}

}  // namespace redline
