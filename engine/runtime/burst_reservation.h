#pragma once
// Room set aside at every scene load for the largest burst of short-lived
// objects the game makes in one frame. Fresh memory faults in page by page
// on first use, so without it the first such burst of a process costs about
// three times what later ones do. A zero field reserves nothing.
#include <cstddef>

namespace redline {

struct BurstReservation {
  std::size_t smallBlockBytes = 0;  // scene objects, components, tween nodes (engine/core/small_blocks.h)
  std::size_t tweens = 0;           // top-level tweens and sequences alive at once
  std::size_t destroys = 0;         // deferred destroys pending at once
  std::size_t behaviours = 0;       // behaviours made in one frame (waiting for their Start)
};

}  // namespace redline
