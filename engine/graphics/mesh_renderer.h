#pragma once
#include "engine/graphics/material.h"
#include "engine/graphics/primitive_mesh.h"
#include "engine/scene/component.h"

namespace redline {

// Draws a primitive shape with the object's world transform.
class MeshRenderer : public ComponentOf<MeshRenderer> {
 public:
  PrimitiveMesh mesh = PrimitiveMesh::Box;
  Material material;
  bool enabled = true;
  // Whether it throws a shadow on the floor (walls, floors and lamps do not).
  bool castShadows = true;
};

}  // namespace redline
