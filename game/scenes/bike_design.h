#pragma once
// One bike of the catalogue as the designer describes it in assets/Bikes.json:
// what makes it look unlike the others and what it offers. Lengths are in
// model units along z from the middle between the axles (the front toward
// +z), heights above the ground; fire offsets are relative to the model's
// origin, as the bike template keeps them.
#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/math.h"
#include "engine/graphics/engine_voice.h"
#include "game/scenes/garage_palette.h"
#include "game/world/bike.h"

namespace redline {

enum class BikeStyle { Sport, Naked, Chopper, Supermoto, CafeRacer, Hyper };

struct BikeDesign {
  std::string name;  // the template object's name
  BikeStyle style = BikeStyle::Sport;
  float wheelbase = 0.0f;
  float frontRadius = 0.0f;  // every back wheel has kBackWheelRadius
  float backTyreWidth = 0.0f;
  float frontTyreWidth = 0.0f;
  float forkRakeDegrees = 0.0f;  // the fork leans back by this much from vertical
  float seatHeight = 0.0f;
  float seatLength = 0.0f;
  float seatZ = 0.0f;
  Vector3 tankSize{0.0f};
  float tankZ = 0.0f;
  float barWidth = 0.0f;
  float barHeight = 0.0f;
  Color fittedColor{0.0f};
  palette::Finish fittedFinish = palette::Finish::Paint;
  // Entry k: the bike offers the part of tuning button k (part k + 1).
  std::array<bool, kTuningButtonCount> offeredParts{};
  // Where the exhaust's tips are and the gear-change flame comes out: one
  // per tip of the style's exhaust (ExhaustTips).
  std::vector<Vector3> fireOffsets;
  float garageOffsetZ = 0.0f;  // puts the back axle on the dyno's rollers
  float raceOffsetZ = 0.0f;
  EngineVoice voice;  // how its engine sounds
};

using BikeDesigns = std::vector<BikeDesign>;

// How many tips the style's exhaust has: one can, or a pair of pipes.
int ExhaustTips(BikeStyle style);

}  // namespace redline
