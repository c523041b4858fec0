#pragma once
// What the scenes set aside for the effects' largest burst: the coins of a
// Coins effect at its cap (2 000 money or more), each a copy of the coin
// template (an object with an image), a grow-then-fly sequence of two tweens
// and a deferred destroy, all made in one frame.
#include <cstddef>

#include "engine/runtime/burst_reservation.h"
#include "game/fx/fx_system.h"

namespace redline {

inline constexpr std::size_t kReservedBurstCoins = FXSystem::kMaxCoinsPerBurst;
// Small-block memory one coin takes (measured: fx_first_burst_bench's
// small_block_bytes counter over its coins, rounded up, when a burst held
// 10 000 coins and the bench scene's own objects were a negligible share).
inline constexpr std::size_t kSmallBlockBytesPerCoin = 1536;

inline constexpr BurstReservation kCoinBurstReservation{
    .smallBlockBytes = kReservedBurstCoins * kSmallBlockBytesPerCoin,
    .tweens = kReservedBurstCoins,      // one sequence a coin
    .destroys = kReservedBurstCoins,    // one destroy a coin
    .behaviours = kReservedBurstCoins,  // the coin's image
};

}  // namespace redline
