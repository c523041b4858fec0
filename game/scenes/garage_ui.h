#pragma once
// The garage's screen-space UI on "Canvas" (reference 1080x1920, matched
// half by width and half by height): "MainScreen" with the stamina bar, the
// RPM gauge with its needle and arc, the gear, speed and wallet readouts and
// the upgrade prices; "CoinLayer" on top, where reward coins fly. Read-outs
// and pictures never catch the pointer, so pressing on them revs the bike
// like pressing anywhere but on a button.
#include <vector>

#include "engine/scene/scene.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_mask_2d.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"

namespace redline {

struct GarageUi {
  GameObject& canvas;
  Slider& staminaSlider;
  RectMask2D& staminaMask;
  Transform& rpmArrow;
  Image& rpmFiller;
  Text& rpmText;
  Text& gearText;
  Text& speedText;
  Text& moneyText;
  std::vector<Text*> upgradeCostTexts;  // stamina, power, income
  std::vector<Image*> upgradeAdImages;  // coin or advert picture beside each price
  Transform& coinLayer;
};

GarageUi BuildGarageUi(Scene& scene);

}  // namespace redline
