#pragma once
// What every race environment shares, built in its own colours: the ground,
// the road with its markings, the start and finish gantries, the step down
// from the garage's floor, the sky and the sun and sky lights.
#include "engine/core/math.h"
#include "engine/scene/game_object.h"

namespace redline {

struct TrackLook {
  Color ground;
  Color road;
  Color marking;  // edge lines, centre dashes and the start line
  Color gantry;
  Color banner;
  Color skyTop;
  Color skyBand;     // the sky's lower part
  Color skyHorizon;  // just above the horizon
  Color sunColor;
  float sunIntensity = 1.0f;
  Vector3 sunTravel{0.0f, -1.0f, 0.0f};  // the way the sunlight travels
  Color ambient;
};

// The ground's top: under the road's, far enough for the depth buffer to
// keep them apart across the track's length.
inline constexpr float kRaceGroundY = -0.6f;
// The road's edges, a lane's margin beside each lane.
inline constexpr float kRoadLeftX = -3.3f;
inline constexpr float kRoadRightX = 3.65f;

void BuildTrack(GameObject& environment, const TrackLook& look);

// A fixed pseudo-random value in [0, 1) for a prop's index and a salt: the
// scenery looks scattered and is the same every run.
float Scatter(int index, int salt);

}  // namespace redline
