#pragma once
// Reads the designer's GameSettings record from its JSON asset and checks that
// every list is long enough for the indexes the game reaches.
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

#include "game/world/game_settings.h"

namespace redline {

// A settings asset the game cannot use. what() names the source, the field
// and what it needs.
class SettingsError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// A JSON number as a float, or nothing when it lies beyond the float range
// (where it would read as infinity and pass every later check). The designer
// files' loaders share it.
std::optional<float> FloatInRange(double number);

// A field missing from the text keeps its built-in default; an unknown field
// is logged as a warning and ignored. Throws SettingsError for invalid JSON,
// a number out of range (beyond the double range, an integer outside int, a
// float field outside the float range), a wrong type, a negative value,
// winsToOpen < 1 or a list of the wrong length.
GameSettings LoadGameSettings(std::string_view jsonText, std::string_view sourceName);

// LoadGameSettings on the asset "GameSettings.json", its errors naming the
// file's full path; a missing or unreadable file (or a directory or FIFO in
// its place) is a SettingsError naming the path and the cause.
GameSettings LoadGameSettingsAsset();

// The checks LoadGameSettings applies after reading: no negative values,
// winsToOpen >= 1 and every list of the length the game indexes with.
void ValidateGameSettings(const GameSettings& settings, std::string_view sourceName);

}  // namespace redline
