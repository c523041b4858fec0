#pragma once
// "RaceScreen": the controls shown in the garage and in the race, and what
// only the race shows. The screen flow moves its first five children between
// the garage and the race layout (down and a little larger in the race), so
// their order is part of the layout:
//   0 "PlayerProgress", 1 "EnemyProgress"  the race's progress bars (Slider
//        0..1, a fill that follows the value), inactive in the garage
//   2 "SpeedPanel", 3 "SpeedText"          the speed readout
//   4 "CounterText"                         the countdown ("3", "2", "1", "GO!"),
//        invisible until a race fades it in
//   5 "RpmGauge"                            dial, arc "RpmFiller", needle
//        "RpmArrow", "RpmText" and "GearText"
#include <array>

#include "engine/scene/game_object.h"
#include "engine/ui/image.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"

namespace redline {

struct RaceScreen {
  GameObject& root;
  std::array<Slider*, 2> racerSliders;  // the player's, the enemy's
  Text& counterText;
  Transform& rpmArrow;
  Image& rpmFiller;
  Text& rpmText;
  Text& gearText;
  Text& speedText;
};

// Under `canvas`, active: it is shown with the garage.
RaceScreen BuildRaceScreen(GameObject& canvas);

}  // namespace redline
