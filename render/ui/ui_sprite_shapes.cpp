#include "render/ui/ui_sprite_shapes.h"

#include <array>
#include <utility>

namespace redline::render {
namespace {

constexpr std::array<std::pair<std::string_view, UiShape>, 27> kShapes{{
    {"rounded", UiShape::kRounded},
    {"panel", UiShape::kPanel},
    {"button", UiShape::kButton},
    // A tuning part's button: raised while on sale, flat once fitted.
    {"tune_sale", UiShape::kButton},
    {"tune_bought", UiShape::kPanel},
    {"circle", UiShape::kCircle},
    {"ring", UiShape::kRing},
    {"bar", UiShape::kBar},
    {"coin", UiShape::kCoin},
    {"rewarded_ad", UiShape::kRewardedAd},
    {"gauge_arc", UiShape::kGaugeArc},
    {"gauge_dial", UiShape::kGaugeDial},
    {"needle", UiShape::kNeedle},
    {"icon_stamina", UiShape::kIconStamina},
    {"icon_power", UiShape::kIconPower},
    {"icon_income", UiShape::kIconIncome},
    {"lock", UiShape::kLock},
    {"star", UiShape::kStar},
    {"arrow_left", UiShape::kArrowLeft},
    {"arrow_right", UiShape::kArrowRight},
    {"finger", UiShape::kFinger},
    // The sound button shows "sound_on" while the game is muted (a tap turns
    // the sound on) and "sound_off" while it plays: each pictures the
    // sound's current state.
    {"sound_on", UiShape::kSpeakerCrossed},
    {"sound_off", UiShape::kSpeakerWaves},
    {"gradient", UiShape::kGradient},
    {"shadow", UiShape::kShadow},
    // A bike to unlock, side on: a dark silhouette, and the same outline
    // drawn light so the image's colour paints it.
    {"moto_locked", UiShape::kMotoLocked},
    {"moto_unlocked", UiShape::kMotoUnlocked},
}};

}  // namespace

UiShape ShapeForSprite(std::string_view name) {
  if (name.empty()) return UiShape::kRectangle;
  for (const auto& [shapeName, shape] : kShapes)
    if (shapeName == name) return shape;
  return UiShape::kRectangle;
}

}  // namespace redline::render
