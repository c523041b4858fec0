#pragma once
// The garage's colours, said once: the UI's warm palette with its
// red-orange accent, and the named materials of the set and the bikes.
#include <array>
#include <string>

#include "engine/core/math.h"
#include "engine/graphics/material.h"

namespace redline::palette {

// UI colours.
inline constexpr Color kAccent{1.0f, 0.42f, 0.08f, 1.0f};
inline constexpr Color kHot{1.0f, 0.22f, 0.06f, 1.0f};
inline constexpr Color kCream{1.0f, 0.94f, 0.84f, 1.0f};
inline constexpr Color kPanel{0.10f, 0.07f, 0.06f, 0.78f};
// The panel's colour for a dialog over the garage: it hides what lies behind it.
inline constexpr Color kSolidPanel{0.10f, 0.07f, 0.06f, 1.0f};
inline constexpr Color kTrack{0.18f, 0.13f, 0.11f, 0.9f};
inline constexpr Color kInk{0.10f, 0.07f, 0.06f, 1.0f};  // dark text on a bright badge
inline constexpr Color kGold{1.0f, 0.83f, 0.25f, 1.0f};
inline constexpr Color kMoneyGreen{0.32f, 1.0f, 0.38f, 1.0f};  // the floating "+$" texts

// The 3D texts of the set.
inline constexpr Color kSignOrange{1.0f, 0.48f, 0.12f, 1.0f};
inline constexpr Color kRecordOrange{1.0f, 0.55f, 0.15f, 1.0f};
inline constexpr Color kRecordCream{1.0f, 0.93f, 0.82f, 1.0f};

// The race's enemy paints, the same for every bike.
inline constexpr std::array<Color, 6> kEnemyPaints = {{
    {0.80f, 0.10f, 0.10f, 1.0f},
    {0.12f, 0.32f, 0.85f, 1.0f},
    {0.10f, 0.62f, 0.25f, 1.0f},
    {0.95f, 0.80f, 0.10f, 1.0f},
    {0.92f, 0.92f, 0.90f, 1.0f},
    {0.12f, 0.12f, 0.14f, 1.0f},
}};

// Every named material of the garage, each defined here only.
struct Materials {
  // Shared by the set and the bikes.
  Material darkMetal;
  Material tyreRubber;
  Material polished;
  // The bikes' fixed hardware; `rust` is every part's worn look until it is fitted.
  Material rust;
  Material shockSpring;
  Material headlightLens;
  Material tailLight;
  Material windscreen;
  // The set.
  Material floor;
  Material wall;
  Material sideWall;
  Material accentRed;
  Material deckSteel;
  Material hazardStripes;
  Material rollerSteel;
  Material cabinetRed;
  Material benchWood;
  Material pegboard;
  Material oilDrumOrange;
  Material oilDrumBlue;
  Material lampTube;
  Material consoleScreen;
  Material recordBoard;
};

const Materials& GarageMaterials();

// How a bike's fitted parts shine: glossy paint, or chrome in the paint's tint.
enum class Finish { Paint, Chrome };
Material FittedPaint(std::string name, Color color, Finish finish);
Material EnemyPaint(std::string name, Color color);

}  // namespace redline::palette
