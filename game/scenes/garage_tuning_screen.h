#pragma once
// The tuning screen: nine part buttons in a three-by-three grid under
// "TuningParts" (button position p sells the part of PartType p + 1), each
// with its price label first among its children and the part's name under
// it, and the way back to the garage.
#include <array>

#include "engine/scene/game_object.h"
#include "engine/ui/button.h"
#include "engine/ui/sprite.h"
#include "game/world/game_enums.h"

namespace redline {

// A part button's background: on sale, or already fitted.
inline const Sprite kPartSaleSprite{.name = "tune_sale", .size = {}};
inline const Sprite kPartBoughtSprite{.name = "tune_bought", .size = {}};

struct TuningScreen {
  GameObject& root;
  Transform& contentParent;
  std::array<Button*, kTuningButtonCount> partButtons;
  Button& backButton;
};

// Under `canvas`, as "TuningScreen", inactive.
TuningScreen BuildTuningScreen(GameObject& canvas);

}  // namespace redline
