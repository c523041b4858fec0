#pragma once
// The procedural sprites the UI shader can draw, looked up by sprite name.
#include <string_view>

namespace redline::render {

// Shape ids as the UI fragment shader reads them (keep in step with
// ui_shader_source.cpp). kText samples the font atlas instead of a shape.
enum class UiShape : int {
  kText = -1,
  kRectangle = 0,
  kRounded,
  kPanel,
  kButton,
  kCircle,
  kRing,
  kBar,
  kCoin,
  kRewardedAd,
  kGaugeArc,
  kGaugeDial,
  kNeedle,
  kIconStamina,
  kIconPower,
  kIconIncome,
  kLock,
  kStar,
  kArrowLeft,
  kArrowRight,
  kFinger,
  kSpeakerWaves,    // a speaker sounding
  kSpeakerCrossed,  // a speaker crossed out: silent
  kGradient,
  kShadow,
  kMotoLocked,
  kMotoUnlocked,
};

// The last shape id: the sprite atlas bakes one layer per shape from 1 to it.
inline constexpr UiShape kLastUiShape = UiShape::kMotoUnlocked;

// The shape drawn for a sprite name; empty and unknown names are a plain rectangle.
UiShape ShapeForSprite(std::string_view name);

}  // namespace redline::render
