#pragma once
// Plays many simulated players at once, one process per player (the game's
// progress facade and store are one per process), at most `jobs` at a time.
// Each child plays on a save folder of its own and hands its record back as
// JSON in a file; a child that dies leaves a record that says how.
#include <filesystem>
#include <string>
#include <vector>

#include "game/world/game_settings.h"
#include "tools/balance/simulated_player.h"

namespace redline::balance {

// One settings record to simulate: the settings, and the asset folder the
// game reads everything else from (Bikes.json among it).
struct Variant {
  std::string label;
  GameSettings settings;
  std::filesystem::path assets;
};

struct PlayerJob {
  const Variant* variant = nullptr;
  SimulatedPlayer player;  // its saveDirectory is filled in by RunPlayers
  // Where the session's log and the game's own log lines go; empty: nowhere.
  std::filesystem::path logFile;
};

// Records in the order of `jobs`. `scratch` is an existing folder for the
// saves and the records.
std::vector<PlayerRecord> RunPlayers(std::vector<PlayerJob> jobs, int parallel, const std::filesystem::path& scratch);

}  // namespace redline::balance
