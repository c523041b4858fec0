#pragma once
// One simulated player on the real game: a fresh save in its own folder,
// the headless engine with the loader and the game scene built as the
// shipped game builds them, the outside services' local stand-ins (adverts
// run and close by themselves), and the demo session playing with the
// player's traits. Every sitting is a process of its own, as a game closed
// and opened again is: nothing but the save goes from one to the next.
#include <cstdint>
#include <filesystem>
#include <ostream>

#include "game/autoplay/player_style.h"
#include "game/world/game_settings.h"
#include "tools/balance/player_record.h"

namespace redline::balance {

struct SimulatedPlayer {
  autoplay::PlayerProfile profile;
  std::uint64_t seed = 1;
  double spanSeconds = 3600.0;           // game time to play
  double sampleEverySeconds = 10.0;      // the wallet's sampling
  std::filesystem::path saveDirectory;   // an empty folder of its own
  std::ostream* log = nullptr;           // the session's log lines, when given
};

// Plays the whole span. The process's asset root and GameSettings are the
// simulated game's. Forks a process per sitting: call it from one thread.
PlayerRecord Play(const SimulatedPlayer& player, const GameSettings& settings);

}  // namespace redline::balance
