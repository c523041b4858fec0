#pragma once
// CPU meshes of the built-in primitive shapes. The scene data is laid out
// against these conventions, so they are fixed:
//   - every shape fits the unit cube centred at the origin;
//   - Box: 1 x 1 x 1;
//   - Sphere: diameter 1;
//   - Cylinder: diameter 1 around the y axis, height 1 (y = -0.5 .. 0.5), both ends capped;
//   - Cone: base of diameter 1 at y = -0.5 (capped), apex at y = +0.5;
//   - Torus: lying in the xz plane around the y axis, outer diameter 1, tube radius 0.125;
//   - Plane: 1 x 1 in the xz plane at y = 0, facing +y (one-sided).
// Normals are unit length and point outwards; front faces wind counter-clockwise.
#include <cstdint>
#include <vector>

#include "engine/core/math.h"
#include "engine/graphics/primitive_mesh.h"

namespace redline::render {

struct MeshVertex {
  Vector3 position{0.0f};
  Vector3 normal{0.0f, 1.0f, 0.0f};
  Vector2 uv{0.0f};
};

struct MeshData {
  std::vector<MeshVertex> vertices;
  std::vector<std::uint16_t> indices;  // three per triangle
  int triangleCount() const { return int(indices.size() / 3); }
};

MeshData BuildPrimitive(PrimitiveMesh mesh);

inline constexpr PrimitiveMesh kAllPrimitives[] = {PrimitiveMesh::Box,   PrimitiveMesh::Cylinder,
                                                   PrimitiveMesh::Torus, PrimitiveMesh::Sphere,
                                                   PrimitiveMesh::Cone,  PrimitiveMesh::Plane};
inline constexpr int kPrimitiveCount = 6;

}  // namespace redline::render
