#pragma once
// The three race environments' own ground, sky, light and roadside things,
// each built on the shared track. The race camera looks back across the
// track from its right, so the roadside things stand mostly on the left
// (x < 0) and only low ones on the right, where they cannot hide the bike.
#include "engine/scene/game_object.h"

namespace redline {

void BuildDesertHighway(GameObject& environment);  // sand, cacti, rocks and mesas under a warm sun
void BuildCityAtDusk(GameObject& environment);     // asphalt, pavements and buildings in a low orange sun
void BuildNightTrack(GameObject& environment);     // dark grass, kerbs, barriers and street lamps under the moon

}  // namespace redline
