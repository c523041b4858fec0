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

// A light found while collecting, before the slots are chosen.
struct LightCandidate {
  Vector4 positionOrDirection{0.0f};
  Vector3 color{0.0f};
  float range = 0.0f;
  int priority = 0;
  bool castsShadows = false;
};

struct SceneDrawList {
  // Per shape: the shadow casters first, then the others (the shadow pass
  // draws the first casterCount instances).
  std::array<std::vector<MeshInstance>, 6> instances;
  std::array<std::size_t, 6> casterCount{};
  std::vector<const TextMesh*> texts;
  SceneLights lights;
  // Scratch for the non-casters and the lights while collecting.
  std::array<std::vector<MeshInstance>, 6> others;
  std::vector<LightCandidate> lightCandidates;
  std::vector<const LightCandidate*> rankedLights;
};

// The lights: the ambient and the directional lights of the highest priority
// present (a lower one is out of the picture), then point lights. When they
// are more than kMaxLights, directional lights go first and the point lights
// that reach nearest `viewer` take the rest; the chosen keep hierarchy order.
void CollectScene(const Scene& scene, SceneDrawList& list, Vector3 viewer = Vector3(0.0f));

}  // namespace redline::render
