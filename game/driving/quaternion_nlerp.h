#pragma once
// Normalised linear interpolation of rotations, along the shorter arc. Cheaper
// than slerp and what the bike's settle and lean use every frame.
#include <glm/gtc/quaternion.hpp>

#include "engine/core/math.h"

namespace redline {

inline Quaternion NlerpRotation(const Quaternion& from, const Quaternion& to, float t) {
  // q and -q are the same rotation; flipping keeps the blend on the short way round.
  const Quaternion target = glm::dot(from, to) < 0.0f ? -to : to;
  return glm::normalize(from * (1.0f - t) + target * t);
}

}  // namespace redline
