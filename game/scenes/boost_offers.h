#pragma once
// The timed-boost offers on the main screen, bought with a rewarded advert,
// and their running indicators (indexed by BoostType: stamina, then income):
//   "BoostStaminaOffer" with "BoostStaminaButton", and "BoostIncomeOffer" with
//   "BoostIncomeButton": hidden until the first won race;
//   "BoostStaminaIndicator", "BoostIncomeIndicator": masks as wide as their
//   icon, hidden until a boost runs; the screen flow empties them from the
//   right as the boost runs out.
#include <array>

#include "engine/scene/game_object.h"
#include "engine/ui/button.h"
#include "engine/ui/rect_mask_2d.h"

namespace redline {

// The indicator's width, in canvas units: the right padding that empties it.
inline constexpr float kBoostIndicatorWidth = 90.0f;

struct BoostOffers {
  std::array<GameObject*, 2> offers;
  std::array<Button*, 2> buttons;
  std::array<RectMask2D*, 2> indicators;
};

BoostOffers BuildBoostOffers(GameObject& screen);

}  // namespace redline
