#pragma once
// The primitive shapes on the GPU, uploaded once. Each shape has its own
// vertex array with a per-instance buffer beside it, so the 3D pass draws all
// objects of one shape in a single instanced call. Needs a current GL context.
#include <array>
#include <cstddef>

#include "engine/core/math.h"
#include "engine/graphics/primitive_mesh.h"
#include "render/gl/gl_handle.h"

namespace redline::render {

// What the 3D pass knows about one drawn object. Attribute locations:
// 0 position, 1 normal, 2 uv (per vertex); 3..6 model, 7..9 normalMatrix,
// 10 color, 11 surface (per instance).
struct MeshInstance {
  glm::mat4 model{1.0f};
  glm::mat3 normalMatrix{1.0f};
  Vector4 color{1.0f};
  Vector4 surface{0.0f};  // shininess, pattern, patternScale, unlit (0 or 1)
};

struct GpuMesh {
  GlVertexArray vertexArray;
  GlBuffer vertices;
  GlBuffer indices;
  GlBuffer instances;
  GLsizei indexCount = 0;
  std::size_t instanceCapacity = 0;  // instances the instance buffer holds
};

class MeshLibrary {
 public:
  MeshLibrary();

  GpuMesh& Get(PrimitiveMesh mesh) { return meshes_[std::size_t(mesh)]; }
  // Puts `count` instances into the mesh's instance buffer (growing it when
  // needed; the vertex array keeps pointing at it).
  void UploadInstances(PrimitiveMesh mesh, const MeshInstance* instances, std::size_t count);
  // Makes instance 0 of the next draws the `first` one uploaded (GL 3.3 has
  // no base instance), with the mesh's vertex array bound.
  void PointInstancesAt(PrimitiveMesh mesh, std::size_t first);

 private:
  std::array<GpuMesh, 6> meshes_;
};

}  // namespace redline::render
