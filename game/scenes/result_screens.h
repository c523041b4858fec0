#pragma once
// The screens after a race, both inactive until the race ends. Child 2 of
// each is the group of buttons that leads on (the screen flow shows it a
// moment after the result).
//
// "WinScreen":
//   0 "WinHeader"   the title and the race times: "PlayerTimeText",
//                   "EnemyTimeText", "DifferenceText"
//   1 "WinReward"   the unlock picture: "LockedMoto" (a 230-unit-tall mask
//                   with the locked bike's picture) over "UnlockedMoto", which
//                   shows as the mask's top padding shrinks; the "WinNewMoto"
//                   banner; the roulette dial with "RouletteArrow"
//   2 "WinButtons"  "WinClaimAdButton" (the multiplied prize through an
//                   advert: "MultiplierText", "RouletteCountText") and
//                   "WinClaimButton" (the plain prize, "WinMoneyText")
// "LoseScreen":
//   0 "LoseHeader"  the title and "LosePlayerTimeText", "LoseEnemyTimeText",
//                   "LoseDifferenceText"
//   1 "LoseReward"  "LoseMoneyText", half the prize
//   2 "LoseButtons" "LoseClaimButton"
#include <array>

#include "engine/scene/game_object.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_mask_2d.h"
#include "engine/ui/sprite.h"
#include "engine/ui/text.h"
#include "game/race/race_tunables.h"

namespace redline {

// The roulette's dial divides the arrow's swing at these angles (degrees,
// descending): x2 above the first, x3, x4 between, x5 below the last.
inline constexpr std::array<float, 3> kRouletteDividers{240.0f, 180.0f, 120.0f};
// Height of the unlock picture's mask, the padding that hides it whole: the
// height the race reveals it over.
inline constexpr float kUnlockPictureHeight = float(race::kLockedPictureHeight);

// The unlock picture's two looks; every bike uses the same pair.
inline const Sprite kLockedBikeSprite{.name = "moto_locked", .size = {}};
inline const Sprite kUnlockedBikeSprite{.name = "moto_unlocked", .size = {}};

struct RaceTimes {
  Text& player;
  Text& enemy;
  Text& difference;
};

struct WinScreen {
  GameObject& root;
  RaceTimes times;
  RectMask2D& lockedMoto;
  Image& unlockedMoto;
  Image& winNewMoto;
  Transform& rouletteArrow;
  Text& countText;
  Text& multiplierText;
  Text& winMoneyText;
  Button& claimAdButton;
  Button& claimButton;
};

struct LoseScreen {
  GameObject& root;
  RaceTimes times;
  Text& loseMoneyText;
  Button& claimButton;
};

WinScreen BuildWinScreen(GameObject& canvas);
LoseScreen BuildLoseScreen(GameObject& canvas);

}  // namespace redline
