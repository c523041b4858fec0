#pragma once
// The bike catalogue: one template per bike in unlock order, each a model
// whose children are its ten tuning parts in PartType order (child k is part
// k, children 0 and 1 the back and front wheel), then child 10, "Rider", the
// player's rider with the bike's Animator (rider.h). A part shows its worn, rusty
// look until it is fitted; fitted parts take the bike's colorMaterials[0].
// Templates sit under the inactive "BikeTemplates" root and are copied onto
// the dyno or the race pivots.
#include <array>
#include <vector>

#include "engine/scene/ref.h"
#include "engine/scene/scene.h"
#include "game/scenes/bike_design.h"
#include "game/world/bike.h"
#include "game/world/game_settings.h"

namespace redline {

inline constexpr std::array<const char*, GameSettings::kTuningPartCount> kPartNames = {
    "BackWheel", "FrontWheel", "Body",       "Seat", "Engine",
    "Exhaust",   "Steering",   "Suspension", "Tank", "Front"};

// Model units: about 1 tall and 2 long, the front toward +z, the origin this
// far above the ground (the tyres' lowest point) and between the axles.
inline constexpr float kBikeOriginAboveGround = 0.45f;
// Every back wheel has this radius, so each bike sits the same way on the
// dyno's rollers.
inline constexpr float kBackWheelRadius = 0.33f;

// Where the dyno's rollers cradle the back axle, along z in the frame of the
// mount the bike model hangs under.
inline constexpr float kDynoCradleZ = -0.7f;

// One template per design, named after it; index = bike number.
std::vector<Ref<Bike>> BuildBikeCatalogue(Scene& scene, const BikeDesigns& designs);
// The shipped catalogue (assets/Bikes.json): "Bike0" .. "Bike5", a sport
// bike, a naked, a chopper, a supermoto, a cafe racer and a hyper bike.
std::vector<Ref<Bike>> BuildBikeCatalogue(Scene& scene);

// Gives every fitted part of `model` (a copy of `bike`) the bike's shiny
// material. The wheels are fitted as a pair, as the tuning screen sells them.
void ApplyFittedLook(Transform& model, const Bike& bike,
                     const std::array<bool, GameSettings::kTuningPartCount>& tunings);

}  // namespace redline
