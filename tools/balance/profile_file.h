#pragma once
// Player profiles as designers write them: one JSON file per profile, every
// field optional (a missing one keeps the demo player's value).
//   {"name": "typical", "reactionSeconds": [0.1, 0.4], "revStopAt": [0.8, 1.0],
//    "raceChance": {"HARD": 0.03, "CHALLENGING": 0.9, "EASY": 1.0}, ...}
// A range is [low, high] or one number.
#include <filesystem>
#include <stdexcept>
#include <string>
#include <string_view>

#include "game/autoplay/player_style.h"

namespace redline::balance {

// what(): the file, the field and what is wrong.
class ProfileError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

autoplay::PlayerProfile ParseProfile(std::string_view jsonText, const std::string& sourceName);
autoplay::PlayerProfile LoadProfileFile(const std::filesystem::path& file);

// A profile by name ("typical": <folder>/typical.json) or by path (ends in
// .json or holds a '/').
std::filesystem::path ProfilePath(const std::string& nameOrPath, const std::filesystem::path& folder);

}  // namespace redline::balance
