#include "render/scene/scene_collector.h"

#include <algorithm>
#include <cmath>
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
  instance.normalMatrix = glm::inverseTranspose(linear);
  instance.color = material.color;
  instance.surface = {std::clamp(material.shininess, 0.0f, 1.0f), float(int(material.pattern)),
                      material.patternScale, material.unlit ? 1.0f : 0.0f};
  const auto shape = std::size_t(renderer.mesh);
  if (shape >= list.instances.size()) return;
  if (renderer.castShadows && model[3].y >= kShadowCasterMinHeight)
    list.instances[shape].push_back(instance);
  else
    list.others[shape].push_back(instance);
}

void AddLight(const Light& light, const Transform& transform, SceneLights& lights) {
  if (!light.enabled) return;
  const bool directional = light.type == Light::Type::Directional;
  if (directional && light.castsShadows && !lights.castsShadow) {
    lights.castsShadow = true;
    lights.shadowDirection = Forward(transform);
  }
  if (lights.count >= kMaxLights) return;
  const int slot = lights.count++;
  lights.positionOrDirection[slot] =
      directional ? Vector4(Forward(transform), 0.0f) : Vector4(transform.position(), 1.0f);
  lights.color[slot] = Vector3(light.color) * light.intensity;
  lights.range[slot] = std::max(light.range, 1e-3f);
}

}  // namespace

void CollectScene(const Scene& scene, SceneDrawList& list) {
  for (auto& shape : list.instances) shape.clear();
  for (auto& shape : list.others) shape.clear();
  list.texts.clear();
  list.lights = SceneLights{};
  bool ambientFound = false;

  ForEachActiveObject(scene, [&](const GameObject& object) {
    for (const auto& component : object.components()) {
      Component* raw = component.get();
      if (auto* renderer = dynamic_cast<MeshRenderer*>(raw)) {
        if (renderer->enabled) AddMesh(*renderer, object.transform(), list);
      } else if (auto* text = dynamic_cast<TextMesh*>(raw)) {
        if (text->enabled && !text->text.empty()) list.texts.push_back(text);
      } else if (auto* light = dynamic_cast<Light*>(raw)) {
        AddLight(*light, object.transform(), list.lights);
      } else if (auto* ambient = dynamic_cast<AmbientLight*>(raw)) {
        if (!ambientFound) list.lights.ambient = Vector3(ambient->color);
        ambientFound = true;
      }
    }
  });

  for (std::size_t shape = 0; shape < list.instances.size(); ++shape) {
    list.casterCount[shape] = list.instances[shape].size();
    list.instances[shape].insert(list.instances[shape].end(), list.others[shape].begin(),
                                 list.others[shape].end());
  }
}

}  // namespace redline::render
