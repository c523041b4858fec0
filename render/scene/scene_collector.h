#pragma once
// Gathers what the 3D pass draws this frame from the scene graph: the mesh
// instances by shape, the lights and the 3D texts. No GL here; the lists are
// kept between frames so a steady scene allocates nothing.
#include <array>
#include <vector>

#include "engine/core/math.h"
#include "render/scene/mesh_library.h"

namespace redline {
class Scene;
class TextMesh;
}  // namespace redline

namespace redline::render {

inline constexpr int kMaxLights = 4;
// Objects whose origin sits lower than this are the floor and what lies on
// it: they cast no ground shadow.
inline constexpr float kShadowCasterMinHeight = 0.001f;

struct SceneLights {
  Vector3 ambient{0.25f, 0.25f, 0.28f};
  int count = 0;
  // xyz: direction the light travels (w = 0) or the point light's position (w = 1).
  std::array<Vector4, kMaxLights> positionOrDirection{};
  std::array<Vector3, kMaxLights> color{};  // colour times intensity
  std::array<float, kMaxLights> range{};
  bool castsShadow = false;
  Vector3 shadowDirection{0.0f, -1.0f, 0.0f};  // direction the shadowing light travels
};

struct SceneDrawList {
  // Per shape: the shadow casters first, then the others (the shadow pass
  // draws the first casterCount instances).
  std::array<std::vector<MeshInstance>, 6> instances;
  std::array<std::size_t, 6> casterCount{};
  std::vector<const TextMesh*> texts;
  SceneLights lights;
  // Scratch for the non-casters while collecting.
  std::array<std::vector<MeshInstance>, 6> others;
};

void CollectScene(const Scene& scene, SceneDrawList& list);

}  // namespace redline::render
