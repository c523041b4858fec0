#pragma once
// A handle to an entity of an EcsWorld: a slot index plus the generation of
// that slot, so a handle kept after its entity was destroyed (and the slot
// reused) never names the new occupant.
#include <cstdint>
#include <string>

namespace redline {

struct EcsEntity {
  std::uint32_t index = 0;
  // Generations start at 1, so the default handle {0, 0} never names a live entity.
  std::uint32_t generation = 0;

  bool IsNull() const { return generation == 0; }
  friend bool operator==(const EcsEntity&, const EcsEntity&) = default;
};

// "entity 3 (generation 2)" or "null entity", for error messages and logs.
std::string ToString(EcsEntity entity);

}  // namespace redline
