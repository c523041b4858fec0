#pragma once
// Reads the bike catalogue's designs from assets/Bikes.json and checks every
// field of every bike, so the game never builds a model from half a design.
#include <string_view>

#include "game/scenes/bike_design.h"
#include "game/world/game_settings_loader.h"

namespace redline {

inline constexpr std::string_view kBikeCatalogueAsset = "Bikes.json";

// A catalogue file the game cannot use. what() names the file, the bike (its
// number and name), the field and the cause. A designer asset like the
// settings, so start-up treats it the same way.
class BikeCatalogueError : public SettingsError {
 public:
  using SettingsError::SettingsError;
};

// The designs of `jsonText`, in unlock order. Throws BikeCatalogueError for
// invalid JSON, a missing or unknown field, a wrong type, a value out of its
// range, a wrong number of bikes or of fire offsets, or a garage offset that
// takes the back wheel off the dyno's rollers.
BikeDesigns LoadBikeDesigns(std::string_view jsonText, std::string_view sourceName);

// LoadBikeDesigns on the asset; an unreadable file (missing, a directory,
// too large) is a BikeCatalogueError naming the path and the cause.
BikeDesigns LoadBikeDesignsAsset();

// The shipped catalogue, read and checked on the first call and kept for the
// process; the application makes that call at start-up, so a broken file
// stops the game before anything is built.
const BikeDesigns& ShippedBikeDesigns();

}  // namespace redline
