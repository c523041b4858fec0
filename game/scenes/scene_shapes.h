#pragma once
// Small builders for the garage's 3D content: primitive shapes placed by
// position, rotation and size, and materials by colour and finish. Every
// primitive fits the unit cube, so a shape's size is its object's scale.
#include <string>

#include "engine/core/math.h"
#include "engine/graphics/material.h"
#include "engine/graphics/mesh_renderer.h"
#include "engine/graphics/primitive_mesh.h"
#include "engine/scene/game_object.h"

namespace redline {

struct Placement {
  Vector3 position{0.0f};
  Vector3 eulerDegrees{0.0f};  // applied Z, then X, then Y
  Vector3 size{1.0f};
};

Material Paint(std::string name, Color color, float shininess,
               Material::Pattern pattern = Material::Pattern::None, float patternScale = 1.0f);
// Drawn at its colour whatever the lights do: lamps, lenses, screens.
Material Glow(std::string name, Color color);

// A child of `parent` showing `mesh` at `placement` (in the parent's frame).
MeshRenderer& AddShape(GameObject& parent, std::string name, PrimitiveMesh mesh, const Material& material,
                       const Placement& placement);

// A child of `owner` placed as if it were a sibling of it: `placement` is in
// the frame of owner's parent. Decorations of a scaled part use it, so they
// keep their own proportions and still move (spin, lean) with the part. The
// combined rotation and scale are exact when the shape's axes line up with
// the owner's scaled axes, as every decoration here does.
MeshRenderer& AddAttachedShape(GameObject& owner, std::string name, PrimitiveMesh mesh,
                               const Material& material, const Placement& placement);

}  // namespace redline
