#pragma once
// The built-in shapes a mesh renderer can draw; the renderer makes them.
namespace redline {

enum class PrimitiveMesh { Box, Cylinder, Torus, Sphere, Cone, Plane };

}  // namespace redline
