#pragma once
// The game's screen-space UI on "Canvas" (reference 1080x1920, matched
// half by width and half by height), one group per screen, drawn in this order:
//   "TutorialBackdrop"  dims the garage during the tutorial's steps;
//   "RaceScreen"     the RPM gauge with its needle and arc, the gear and
//                    speed readouts, and the race's countdown and progress
//                    bars (race_screen.h); shown with the garage too;
//   "MainScreen"     the race-difficulty badge, the bike paging buttons, the
//                    tuning button (hidden until a race has been played), the
//                    race button, the stage strip ("StageText0".."StageText2"),
//                    the boost offers and indicators (boost_offers.h), the
//                    "SoundButton" with its "SoundIcon", and the "TapHint";
//   "StaminaPanel"   the stamina bar;
//   "UpgradesPanel"  the three upgrade buttons (garage_upgrade_panel.*);
//   "WalletPanel"    the wallet, shown on every screen;
//   "TuningScreen"   the part buttons (garage_tuning_screen.*), hidden until
//                    the player opens it;
//   "WinScreen", "LoseScreen"  after a race (result_screens.h), hidden;
//   "ShopScreen"     empty and hidden;
//   "CoinLayer"      where reward coins fly;
//   "StartMoneyOffer", "TutorialFinger"  the tutorial's (tutorial_ui.h), on top.
// Read-outs and pictures never catch the pointer, so pressing on them revs
// the bike like pressing anywhere but on a button.
#include <array>
#include <vector>

#include "engine/scene/scene.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_mask_2d.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "game/scenes/boost_offers.h"
#include "game/scenes/garage_tuning_screen.h"
#include "game/scenes/race_screen.h"
#include "game/scenes/result_screens.h"
#include "game/scenes/garage_upgrade_panel.h"
#include "game/scenes/tutorial_ui.h"

namespace redline {

struct GarageUi {
  GameObject& canvas;
  GameObject& mainScreen;
  GameObject& staminaPanel;
  Slider& staminaSlider;
  RectMask2D& staminaMask;
  RaceScreen race;
  GameObject& walletPanel;
  Text& moneyText;
  Text& raceDifficultyText;
  Image& raceDifficultyBadge;
  // Previous and next bike; each one's label is its first Text.
  std::array<Button*, 2> pagingButtons;
  Button& tuningButton;
  Image& tuningMarker;  // lit while the current bike has a part left to buy
  Button& raceButton;
  UpgradePanel upgrades;
  TuningScreen tuning;
  WinScreen win;
  LoseScreen lose;
  GameObject& shopScreen;
  std::array<Text*, 3> stageTexts;
  BoostOffers boosts;
  Button& soundButton;
  Image& soundIcon;
  Image& tapHint;
  TutorialUi tutorial;
  Transform& coinLayer;
};

GarageUi BuildGarageUi(Scene& scene);

}  // namespace redline
