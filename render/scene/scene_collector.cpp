/*
 * Walks the active scene once and sorts what it finds into draw lists: meshes by shape, texts, and
 * light candidates. Meshes go to a caster or a non-caster list, and the two are joined at the end
 * with the casters in front. Lights are only gathered during the walk, because choosing among them
 * needs the full set; ChooseLights then fills the fixed slots. All results and scratch live in the
 * caller's SceneDrawList.
 */
#include "render/scene/scene_collector.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <glm/gtc/matrix_inverse.hpp>

#include "engine/graphics/light.h"
#include "engine/graphics/mesh_renderer.h"
#include "engine/graphics/text_mesh.h"
#include "render/scene/active_objects.h"

namespace redline::render {
namespace {

bool IsFinite(const glm::mat4& matrix) {
  for (int column = 0; column < 4; ++column)
    for (int row = 0; row < 4; ++row)
      if (!std::isfinite(matrix[column][row])) return false;
  return true;
}

Vector3 Forward(const Transform& transform) {
  return glm::normalize(transform.rotation() * Vector3{0.0f, 0.0f, 1.0f});
}

void AddMesh(const MeshRenderer& renderer, const Transform& transform, SceneDrawList& list) {
  const glm::mat4 model = transform.LocalToWorldMatrix();
  const glm::mat3 linear(model);
  // A zero scale or NaN in the scene data: nothing sensible to draw.
  if (!IsFinite(model) || std::abs(glm::determinant(linear)) < 1e-12f) return;
  const Material& material = renderer.material;
  MeshInstance instance;
  instance.model = model;
  // Keeps normals perpendicular to the surface under uneven scale: a scale of (2, 1, 1) gives
  // (0.5, 1, 1) here. The determinant check above makes sure there is an inverse.
  instance.normalMatrix = glm::inverseTranspose(linear);
  instance.color = material.color;
  instance.surface = {std::clamp(material.shininess, 0.0f, 1.0f), float(int(material.pattern)),
                      material.patternScale, material.unlit ? 1.0f : 0.0f};
  const auto shape = std::size_t(renderer.mesh);
  if (shape >= list.instances.size()) return;
  // Height is read from the translation column, so the object's origin counts, not its lowest
  // point.
  if (renderer.castShadows && model[3].y >= kShadowCasterMinHeight)
    list.instances[shape].push_back(instance);
  else
    list.others[shape].push_back(instance);
}

// Point lights get priority 0 and no shadow whatever the component says. Range is held to at least
// 0.001, so zero or negative values do not get through.
void AddCandidate(const Light& light, const Transform& transform, std::vector<LightCandidate>& candidates) {
  if (!light.enabled) return;
  const bool directional = light.type == Light::Type::Directional;
  candidates.push_back({.positionOrDirection = directional ? Vector4(Forward(transform), 0.0f)
                                                           : Vector4(transform.position(), 1.0f),
                        .color = Vector3(light.color) * light.intensity,
                        .range = std::max(light.range, 1e-3f),
                        .priority = directional ? light.priority : 0,
                        .castsShadows = directional && light.castsShadows});
}

bool IsDirectional(const LightCandidate& light) { return light.positionOrDirection.w < 0.5f; }

// How far from `viewer` a point light stops reaching (negative inside its range).
float Reach(const LightCandidate& light, Vector3 viewer) {
  // A farther light can rank first: distance 5 with range 8 gives -3, while distance 2 with range
  // 1 gives 1.
  return glm::distance(Vector3(light.positionOrDirection), viewer) - light.range;
}

void ChooseLights(SceneDrawList& list, Vector3 viewer) {
  std::vector<LightCandidate>& candidates = list.lightCandidates;
  SceneLights& lights = list.lights;
  // Without a directional light this stays at the minimum and nothing is erased. With priorities
  // 0, 2 and 2, both lights of priority 2 stay.
  int topPriority = std::numeric_limits<int>::min();
  for (const LightCandidate& light : candidates)
    if (IsDirectional(light)) topPriority = std::max(topPriority, light.priority);
  std::erase_if(candidates, [topPriority](const LightCandidate& light) {
    return IsDirectional(light) && light.priority < topPriority;
  });
  // The first shadow-casting directional light in hierarchy order wins, picked before the slots
  // are limited.
  for (const LightCandidate& light : candidates)
    if (light.castsShadows) {
      lights.castsShadow = true;
      lights.shadowDirection = Vector3(light.positionOrDirection);
      break;
    }
  if (candidates.size() > std::size_t(kMaxLights)) {
    // Directional lights first, then the point lights nearest the viewer;
    // a stable sort keeps hierarchy order among equals.
    std::array<const LightCandidate*, kMaxLights> chosen{};
    // These point into the candidates, so that vector must not change until the slots are filled.
    std::vector<const LightCandidate*>& ranked = list.rankedLights;
    ranked.clear();
    for (const LightCandidate& light : candidates) ranked.push_back(&light);
    std::ranges::stable_sort(ranked, [viewer](const LightCandidate* a, const LightCandidate* b) {
      if (IsDirectional(*a) != IsDirectional(*b)) return IsDirectional(*a);
      return !IsDirectional(*a) && Reach(*a, viewer) < Reach(*b, viewer);
    });
    std::copy_n(ranked.begin(), kMaxLights, chosen.begin());
    // With point lights at 0, 1, 3 and 4, a directional one at 2, and light 3 ranked last, the
    // slots are filled in the order 0, 1, 2, 4.
    std::ranges::sort(chosen);  // back to hierarchy order: the candidates are contiguous
    for (const LightCandidate* light : chosen) {
      const int slot = lights.count++;
      lights.positionOrDirection[slot] = light->positionOrDirection;
      lights.color[slot] = light->color;
      lights.range[slot] = light->range;
    }
    return;
  }
  for (const LightCandidate& light : candidates) {
    const int slot = lights.count++;
    lights.positionOrDirection[slot] = light.positionOrDirection;
    lights.color[slot] = light.color;
    lights.range[slot] = light.range;
  }
}

}  // namespace

void CollectScene(const Scene& scene, SceneDrawList& list, Vector3 viewer) {
  for (auto& shape : list.instances) shape.clear();
  for (auto& shape : list.others) shape.clear();
  list.texts.clear();
  // Brings back the default ambient and a count of zero, which ChooseLights counts up from.
  list.lights = SceneLights{};
  list.lightCandidates.clear();
  bool ambientFound = false;
  int ambientPriority = 0;

  ForEachActiveObject(scene, [&](const GameObject& object) {
    for (const auto& component : object.components()) {
      Component* raw = component.get();
      if (auto* renderer = dynamic_cast<MeshRenderer*>(raw)) {
        if (renderer->enabled) AddMesh(*renderer, object.transform(), list);
      } else if (auto* text = dynamic_cast<TextMesh*>(raw)) {
        // The list borrows the component, so the entry is valid only while the scene keeps that
        // text.
        if (text->enabled && !text->text.empty()) list.texts.push_back(text);
      } else if (auto* light = dynamic_cast<Light*>(raw)) {
        AddCandidate(*light, object.transform(), list.lightCandidates);
      } else if (auto* ambient = dynamic_cast<AmbientLight*>(raw)) {
        // The strict comparison lets the first of equals win, and the flag lets the first light in
        // even if its priority is negative.
        if (!ambientFound || ambient->priority > ambientPriority) {
          list.lights.ambient = Vector3(ambient->color);
          ambientPriority = ambient->priority;
        }
        ambientFound = true;
      }
    }
  });

  ChooseLights(list, viewer);
  for (std::size_t shape = 0; shape < list.instances.size(); ++shape) {
    // Counted before the others are appended: 3 casters and 2 others give casterCount 3 and 5
    // instances.
    list.casterCount[shape] = list.instances[shape].size();
    list.instances[shape].insert(list.instances[shape].end(), list.others[shape].begin(),
                                 list.others[shape].end());
  }
}

}  // namespace redline::render
