#include "render/scene/primitive_geometry.h"

#include <cmath>
#include <stdexcept>
#include <string>

namespace redline::render {
namespace {

constexpr float kPi = 3.14159265358979f;
// Round enough at garage distances, cheap enough for llvmpipe.
constexpr int kSlices = 20;  // a multiple of 4: round shapes reach their full width
constexpr int kStacks = 10;
constexpr int kTubeSegments = 12;  // a multiple of 4: the tube reaches its top and bottom

std::uint16_t Add(MeshData& mesh, Vector3 position, Vector3 normal, Vector2 uv) {
  mesh.vertices.push_back({position, glm::normalize(normal), uv});
  return std::uint16_t(mesh.vertices.size() - 1);
}

void Triangle(MeshData& mesh, std::uint16_t a, std::uint16_t b, std::uint16_t c) {
  mesh.indices.insert(mesh.indices.end(), {a, b, c});
}

// A quad a-b-c-d given counter-clockwise as seen from its front.
void Quad(MeshData& mesh, std::uint16_t a, std::uint16_t b, std::uint16_t c, std::uint16_t d) {
  Triangle(mesh, a, b, c);
  Triangle(mesh, a, c, d);
}

// Point on the unit circle in the xz plane. Angle grows from +x towards -z, so
// that walking the angle up is counter-clockwise seen from +y.
Vector3 Ring(float angle) {
  return {std::cos(angle), 0.0f, -std::sin(angle)};
}

MeshData Box() {
  MeshData mesh;
  // Each face: its normal, and two in-plane axes u, v with u x v = normal.
  const Vector3 normals[6] = {{1, 0, 0}, {-1, 0, 0}, {0, 1, 0}, {0, -1, 0}, {0, 0, 1}, {0, 0, -1}};
  for (const Vector3& n : normals) {
    const Vector3 helper = std::abs(n.y) > 0.5f ? Vector3{0, 0, 1} : Vector3{0, 1, 0};
    const Vector3 v = helper;
    const Vector3 u = glm::cross(v, n);
    const Vector3 centre = n * 0.5f;
    auto corner = [&](float su, float sv) {
      return Add(mesh, centre + u * (0.5f * su) + v * (0.5f * sv), n, {su * 0.5f + 0.5f, sv * 0.5f + 0.5f});
    };
    const auto a = corner(-1, -1), b = corner(1, -1), c = corner(1, 1), d = corner(-1, 1);
    Quad(mesh, a, b, c, d);
  }
  return mesh;
}

MeshData Sphere() {
  MeshData mesh;
  for (int stack = 0; stack <= kStacks; ++stack) {
    const float polar = kPi * float(stack) / kStacks;  // 0 at the top
    for (int slice = 0; slice <= kSlices; ++slice) {
      const float angle = 2.0f * kPi * float(slice) / kSlices;
      const Vector3 ring = Ring(angle);
      const Vector3 normal{ring.x * std::sin(polar), std::cos(polar), ring.z * std::sin(polar)};
      Add(mesh, normal * 0.5f, normal, {float(slice) / kSlices, 1.0f - float(stack) / kStacks});
    }
  }
  auto at = [](int stack, int slice) { return std::uint16_t(stack * (kSlices + 1) + slice); };
  for (int stack = 0; stack < kStacks; ++stack) {
    for (int slice = 0; slice < kSlices; ++slice) {
      const auto topA = at(stack, slice), topB = at(stack, slice + 1);
      const auto lowA = at(stack + 1, slice), lowB = at(stack + 1, slice + 1);
      // The rows at the poles collapse to a point: one triangle, not two.
      if (stack != 0) Triangle(mesh, topA, lowA, topB);
      if (stack != kStacks - 1) Triangle(mesh, topB, lowA, lowB);
    }
  }
  return mesh;
}

// A flat disc of radius 0.5 at height y, facing up (+y) or down.
void Cap(MeshData& mesh, float y, bool facingUp) {
  const Vector3 normal{0.0f, facingUp ? 1.0f : -1.0f, 0.0f};
  const auto centre = Add(mesh, {0.0f, y, 0.0f}, normal, {0.5f, 0.5f});
  const std::uint16_t first = std::uint16_t(mesh.vertices.size());
  for (int slice = 0; slice <= kSlices; ++slice) {
    const Vector3 ring = Ring(2.0f * kPi * float(slice) / kSlices);
    Add(mesh, ring * 0.5f + Vector3{0.0f, y, 0.0f}, normal, {ring.x * 0.5f + 0.5f, ring.z * 0.5f + 0.5f});
  }
  for (int slice = 0; slice < kSlices; ++slice) {
    const auto a = std::uint16_t(first + slice), b = std::uint16_t(first + slice + 1);
    if (facingUp)
      Triangle(mesh, centre, a, b);
    else
      Triangle(mesh, centre, b, a);
  }
}

MeshData Cylinder() {
  MeshData mesh;
  for (int slice = 0; slice <= kSlices; ++slice) {
    const Vector3 ring = Ring(2.0f * kPi * float(slice) / kSlices);
    const float u = float(slice) / kSlices;
    Add(mesh, ring * 0.5f + Vector3{0.0f, -0.5f, 0.0f}, ring, {u, 0.0f});
    Add(mesh, ring * 0.5f + Vector3{0.0f, 0.5f, 0.0f}, ring, {u, 1.0f});
  }
  for (int slice = 0; slice < kSlices; ++slice) {
    const auto lowA = std::uint16_t(slice * 2), topA = std::uint16_t(slice * 2 + 1);
    const auto lowB = std::uint16_t(slice * 2 + 2), topB = std::uint16_t(slice * 2 + 3);
    Quad(mesh, lowA, lowB, topB, topA);
  }
  Cap(mesh, 0.5f, true);
  Cap(mesh, -0.5f, false);
  return mesh;
}

MeshData Cone() {
  MeshData mesh;
  // Side normal of a cone of radius 0.5 and height 1: (h * ring, r) normalised.
  auto sideNormal = [](float angle) {
    const Vector3 ring = Ring(angle);
    return Vector3{ring.x, 0.5f, ring.z};
  };
  for (int slice = 0; slice < kSlices; ++slice) {
    const float a0 = 2.0f * kPi * float(slice) / kSlices;
    const float a1 = 2.0f * kPi * float(slice + 1) / kSlices;
    const auto base0 =
        Add(mesh, Ring(a0) * 0.5f + Vector3{0, -0.5f, 0}, sideNormal(a0), {float(slice) / kSlices, 0});
    const auto base1 =
        Add(mesh, Ring(a1) * 0.5f + Vector3{0, -0.5f, 0}, sideNormal(a1), {float(slice + 1) / kSlices, 0});
    // One apex vertex per slice, its normal halfway, so the side shades smoothly.
    const float mid = 0.5f * (a0 + a1);
    const auto apex = Add(mesh, {0.0f, 0.5f, 0.0f}, sideNormal(mid), {(float(slice) + 0.5f) / kSlices, 1});
    Triangle(mesh, base0, base1, apex);
  }
  Cap(mesh, -0.5f, false);
  return mesh;
}

MeshData Torus() {
  MeshData mesh;
  constexpr float kTube = 0.125f;
  constexpr float kMajor = 0.5f - kTube;
  for (int around = 0; around <= kSlices; ++around) {
    const float angle = 2.0f * kPi * float(around) / kSlices;
    const Vector3 ring = Ring(angle);
    for (int tube = 0; tube <= kTubeSegments; ++tube) {
      const float t = 2.0f * kPi * float(tube) / kTubeSegments;
      const Vector3 normal = ring * std::cos(t) + Vector3{0.0f, std::sin(t), 0.0f};
      Add(mesh, ring * kMajor + normal * kTube, normal,
          {float(around) / kSlices, float(tube) / kTubeSegments});
    }
  }
  auto at = [](int around, int tube) { return std::uint16_t(around * (kTubeSegments + 1) + tube); };
  for (int around = 0; around < kSlices; ++around)
    for (int tube = 0; tube < kTubeSegments; ++tube)
      Quad(mesh, at(around, tube), at(around + 1, tube), at(around + 1, tube + 1), at(around, tube + 1));
  return mesh;
}

MeshData Plane() {
  MeshData mesh;
  const Vector3 up{0.0f, 1.0f, 0.0f};
  const auto a = Add(mesh, {-0.5f, 0.0f, 0.5f}, up, {0, 0});
  const auto b = Add(mesh, {0.5f, 0.0f, 0.5f}, up, {1, 0});
  const auto c = Add(mesh, {0.5f, 0.0f, -0.5f}, up, {1, 1});
  const auto d = Add(mesh, {-0.5f, 0.0f, -0.5f}, up, {0, 1});
  Quad(mesh, a, b, c, d);
  return mesh;
}

}  // namespace

MeshData BuildPrimitive(PrimitiveMesh mesh) {
  switch (mesh) {
    case PrimitiveMesh::Box:
      return Box();
    case PrimitiveMesh::Cylinder:
      return Cylinder();
    case PrimitiveMesh::Torus:
      return Torus();
    case PrimitiveMesh::Sphere:
      return Sphere();
    case PrimitiveMesh::Cone:
      return Cone();
    case PrimitiveMesh::Plane:
      return Plane();
  }
  throw std::invalid_argument("BuildPrimitive: unknown primitive mesh " + std::to_string(int(mesh)));
}

}  // namespace redline::render
