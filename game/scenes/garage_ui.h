#pragma once
// The garage's screen-space UI on "Canvas" (reference 1080x1920, matched
// half by width and half by height), one group per screen:
//   "MainScreen"     the stamina bar, the RPM gauge with its needle and arc,
//                    the gear and speed readouts, the race-difficulty badge,
//                    the bike paging buttons and the tuning button;
//   "UpgradesPanel"  the three upgrade buttons (garage_upgrade_panel.*);
//   "WalletPanel"    the wallet, shown on every screen;
//   "TuningScreen"   the part buttons (garage_tuning_screen.*), hidden until
//                    the player opens it;
//   "CoinLayer"      on top, where reward coins fly.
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
#include "game/scenes/garage_tuning_screen.h"
#include "game/scenes/garage_upgrade_panel.h"

namespace redline {

struct GarageUi {
  GameObject& canvas;
  GameObject& mainScreen;
  Slider& staminaSlider;
  RectMask2D& staminaMask;
  Transform& rpmArrow;
  Image& rpmFiller;
  Text& rpmText;
  Text& gearText;
  Text& speedText;
  GameObject& walletPanel;
  Text& moneyText;
  Text& raceDifficultyText;
  Image& raceDifficultyBadge;
  // Previous and next bike; each one's label is its first Text.
  std::array<Button*, 2> pagingButtons;
  Button& tuningButton;
  Image& tuningMarker;  // lit while the current bike has a part left to buy
  UpgradePanel upgrades;
  TuningScreen tuning;
  Transform& coinLayer;
};

GarageUi BuildGarageUi(Scene& scene);

}  // namespace redline
