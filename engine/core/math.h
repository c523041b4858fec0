#pragma once
// Vector and rotation types of the engine. GLM does the arithmetic; these
// aliases are the names the rest of the code uses.
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace redline {

using Vector2 = glm::vec2;
using Vector3 = glm::vec3;
using Vector4 = glm::vec4;
using Quaternion = glm::quat;  // w, x, y, z; identity is Quaternion(1, 0, 0, 0)
using Color = glm::vec4;       // r, g, b, a in 0..1

inline constexpr Color kWhite{1.0f, 1.0f, 1.0f, 1.0f};

}  // namespace redline
