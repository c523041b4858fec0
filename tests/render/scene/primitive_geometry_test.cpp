/*
 * Runs one set of checks over the mesh that BuildPrimitive returns for each shape in kShapes: its
 * extent, its normals and winding, and whether its surface is closed. The checks read only
 * vertices and indices, so no GL context is needed.
 */
#include "render/scene/primitive_geometry.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <tuple>

namespace redline::render {
namespace {

using Key = std::tuple<long, long, long>;

// Snaps a position to a grid of 1/10000 unit, so 0.5 becomes 5000. Vertices that differ only by
// float rounding then give the same map key.
Key Quantise(Vector3 p) {
  return {std::lround(p.x * 1e4f), std::lround(p.y * 1e4f), std::lround(p.z * 1e4f)};
}

// The triangle limits are inclusive, and closed selects the shapes whose edges must all pair up. A
// box has exactly 12 triangles, two for each of six faces.
struct Shape {
  PrimitiveMesh mesh;
  const char* name;
  bool closed;
  int minTriangles, maxTriangles;
};

const Shape kShapes[] = {
    {PrimitiveMesh::Box, "Box", true, 12, 12},
    {PrimitiveMesh::Sphere, "Sphere", true, 200, 3000},
    {PrimitiveMesh::Cylinder, "Cylinder", true, 48, 512},
    {PrimitiveMesh::Cone, "Cone", true, 32, 512},
    {PrimitiveMesh::Torus, "Torus", true, 200, 3000},
    {PrimitiveMesh::Plane, "Plane", false, 2, 2},
};

class PrimitiveGeometry : public ::testing::TestWithParam<Shape> {};

TEST_P(PrimitiveGeometry, FillsTheUnitCubeAndNoMore) {
  const MeshData mesh = BuildPrimitive(GetParam().mesh);
  Vector3 low(1e9f), high(-1e9f);
  for (const MeshVertex& vertex : mesh.vertices) {
    low = glm::min(low, vertex.position);
    high = glm::max(high, vertex.position);
  }
  for (int axis = 0; axis < 3; ++axis) {
    EXPECT_GE(low[axis], -0.5f - 1e-5f) << "axis " << axis;
    EXPECT_LE(high[axis], 0.5f + 1e-5f) << "axis " << axis;
  }
  // Every shape spans the full unit in x and z; only the flat plane has no height.
  EXPECT_NEAR(high.x - low.x, 1.0f, 1e-3f);
  EXPECT_NEAR(high.z - low.z, 1.0f, 1e-3f);
  // The torus tube has its centre circle at radius 0.375 and reaches out to 0.5, so its radius is
  // 0.125 and its height 0.25.
  const float height = GetParam().mesh == PrimitiveMesh::Plane   ? 0.0f
                       : GetParam().mesh == PrimitiveMesh::Torus ? 0.25f
                                                                 : 1.0f;
  EXPECT_NEAR(high.y - low.y, height, 1e-3f);
}

TEST_P(PrimitiveGeometry, NormalsAreUnitAndFacesWindCounterClockwiseAroundThem) {
  const MeshData mesh = BuildPrimitive(GetParam().mesh);
  ASSERT_EQ(mesh.indices.size() % 3, 0u);
  for (const MeshVertex& vertex : mesh.vertices) EXPECT_NEAR(glm::length(vertex.normal), 1.0f, 1e-4f);
  for (std::size_t i = 0; i < mesh.indices.size(); i += 3) {
    const MeshVertex& a = mesh.vertices.at(mesh.indices[i]);
    const MeshVertex& b = mesh.vertices.at(mesh.indices[i + 1]);
    const MeshVertex& c = mesh.vertices.at(mesh.indices[i + 2]);
    // Points to the side from which a, b, c run counter-clockwise. Its length is twice the
    // triangle's area, and a zero length could not be normalised below.
    const Vector3 face = glm::cross(b.position - a.position, c.position - a.position);
    ASSERT_GT(glm::length(face), 1e-7f) << "degenerate triangle " << i / 3;
    const Vector3 averaged = a.normal + b.normal + c.normal;
    // A cosine above 0.5 allows up to 60 degrees between the flat face and its smoothed normals,
    // but never a flipped triangle.
    EXPECT_GT(glm::dot(glm::normalize(face), glm::normalize(averaged)), 0.5f) << "triangle " << i / 3;
  }
}

// Outward: away from the solid's inside. For the torus that is away from the
// tube's centre circle (radius 0.375 in the xz plane).
TEST_P(PrimitiveGeometry, NormalsPointOutwards) {
  const Shape shape = GetParam();
  if (shape.mesh == PrimitiveMesh::Plane) {
    for (const MeshVertex& vertex : BuildPrimitive(shape.mesh).vertices) EXPECT_GT(vertex.normal.y, 0.99f);
    return;
  }
  for (const MeshVertex& vertex : BuildPrimitive(shape.mesh).vertices) {
    // The origin lies inside every solid but the torus, where it falls in the hole.
    Vector3 inside{0.0f};
    if (shape.mesh == PrimitiveMesh::Torus) {
      const Vector2 flat{vertex.position.x, vertex.position.z};
      // The nearest point of the centre circle: a vertex at (0.5, 0, 0) gives (0.375, 0, 0), and
      // the offset of 0.125 points out of the tube.
      const Vector2 centre = glm::normalize(flat) * 0.375f;
      inside = {centre.x, 0.0f, centre.y};
    }
    EXPECT_GT(glm::dot(vertex.normal, vertex.position - inside), 0.0f);
  }
}

// Closed and consistently wound: every edge a->b of a triangle is met by b->a
// of a neighbour (by position, as seams and hard edges repeat vertices).
TEST_P(PrimitiveGeometry, ClosedShapesHaveNoOpenEdges) {
  const Shape shape = GetParam();
  const MeshData mesh = BuildPrimitive(shape.mesh);
  // Checked before the early return, so the open plane has its triangle count tested too.
  EXPECT_GE(mesh.triangleCount(), shape.minTriangles);
  EXPECT_LE(mesh.triangleCount(), shape.maxTriangles);
  if (!shape.closed) return;
  std::map<std::pair<Key, Key>, int> edges;
  for (std::size_t i = 0; i < mesh.indices.size(); i += 3)
    for (int corner = 0; corner < 3; ++corner) {
      const Key from = Quantise(mesh.vertices[mesh.indices[i + corner]].position);
      const Key to = Quantise(mesh.vertices[mesh.indices[i + (corner + 1) % 3]].position);
      ++edges[{from, to}];
    }
  int open = 0;
  for (const auto& [edge, count] : edges) {
    const auto reverse = edges.find({edge.second, edge.first});
    // Counts are compared as well, because an edge may occur more than once in the same direction;
    // each occurrence needs its opposite.
    if (reverse == edges.end() || reverse->second != count) ++open;
  }
  EXPECT_EQ(open, 0);
}

INSTANTIATE_TEST_SUITE_P(Shapes, PrimitiveGeometry, ::testing::ValuesIn(kShapes),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace redline::render
