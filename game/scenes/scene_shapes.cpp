/*
 * Turns placements into child objects that draw a primitive mesh. AddShape creates the child,
 * writes the placement to its transform and fills in the renderer. AddAttachedShape reuses it with
 * a default placement, then overwrites the transform with values split out of a matrix.
 */
#include "game/scenes/scene_shapes.h"

#include <cmath>
#include <glm/gtc/matrix_transform.hpp>

namespace redline {
namespace {

glm::mat4 Matrix(const Placement& placement) {
  const glm::mat4 translation = glm::translate(glm::mat4(1.0f), placement.position);
  const glm::mat4 rotation = glm::mat4_cast(EulerToQuaternion(placement.eulerDegrees));
  // Read right to left: size acts first, along the shape's own axes, then the rotation, then the
  // move. Another order would shear the shape or scale its position.
  return translation * rotation * glm::scale(glm::mat4(1.0f), placement.size);
}

void Place(Transform& transform, const Placement& placement) {
  transform.localPosition = placement.position;
  transform.SetLocalEulerAngles(placement.eulerDegrees);
  transform.localScale = placement.size;
}

}  // namespace

Material Paint(std::string name, Color color, float shininess, Material::Pattern pattern,
               float patternScale) {
  return Material{.name = std::move(name),
                  .color = color,
                  .shininess = shininess,
                  .pattern = pattern,
                  .patternScale = patternScale,
                  .unlit = false};
}

Material Glow(std::string name, Color color) {
  Material material = Paint(std::move(name), color, 0.0f);
  material.unlit = true;
  return material;
}

MeshRenderer& AddShape(GameObject& parent, std::string name, PrimitiveMesh mesh, const Material& material,
                       const Placement& placement) {
  GameObject& object = parent.CreateChild(std::move(name));
  Place(object.transform(), placement);
  auto& renderer = object.AddComponent<MeshRenderer>();
  renderer.mesh = mesh;
  renderer.material = material;
  return renderer;
}

MeshRenderer& AddAttachedShape(GameObject& owner, std::string name, PrimitiveMesh mesh,
                               const Material& material, const Placement& placement) {
  // The shape's matrix relative to the owner, split back into position,
  // rotation and per-axis scale.
  const glm::mat4 local = glm::inverse(owner.transform().LocalMatrix()) * Matrix(placement);
  Vector3 scale;
  glm::mat3 axes;
  for (int axis = 0; axis < 3; ++axis) {
    // Each of the first three columns is one axis of the shape, already scaled. For an unrotated
    // owner of size (2, 1, 1) and an unrotated unit shape, column 0 is (0.5, 0, 0), so scale.x
    // becomes 0.5 and the owner's 2 brings it back to 1.
    const Vector3 column(local[axis]);
    scale[axis] = glm::length(column);
    // A shape of zero size along an axis has a zero column, which must not be divided by its
    // length.
    axes[axis] = scale[axis] > 0.0f ? column / scale[axis] : Vector3(0.0f);
  }
  MeshRenderer& renderer = AddShape(owner, std::move(name), mesh, material, {});
  Transform& transform = renderer.transform();
  transform.localPosition = Vector3(local[3]);
  transform.localRotation = glm::normalize(glm::quat_cast(axes));
  transform.localScale = scale;
  return renderer;
}

}  // namespace redline
