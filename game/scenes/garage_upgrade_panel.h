#pragma once
// The upgrade panel: one button per visible upgrade (stamina, power, income,
// in UpgradeType order), each with its logo, title, "LEVEL n" label, a
// five-segment level bar under a mask, and the price of the next level with
// a coin or advert picture beside it.
#include <array>

#include "engine/scene/game_object.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_mask_2d.h"
#include "engine/ui/text.h"

namespace redline {

// The level bar's width in canvas units: a right padding this large hides it
// all (the upgrade system's padding table is in these units).
inline constexpr float kLevelBarWidth = 100.0f;

struct UpgradeCard {
  Button& button;
  Transform& logo;  // shakes when the press is paid
  Text& levelText;
  RectMask2D& levelMask;
  Text& costText;
  Image& adImage;  // coin, or the advert sign when the wallet is short
};

struct UpgradePanel {
  GameObject& root;
  std::array<UpgradeCard, 3> cards;
};

// Under `canvas`, as "UpgradesPanel".
UpgradePanel BuildUpgradePanel(GameObject& canvas);

}  // namespace redline
