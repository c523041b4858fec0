/*
 * Builds a vertex array with its buffers for each primitive shape at construction, then refills
 * only the instance buffers. UploadInstances replaces the instances of a shape, and
 * PointInstancesAt moves the place where its next draw starts reading them.
 */
#include "render/scene/mesh_library.h"

#include <algorithm>

#include "render/scene/primitive_geometry.h"

namespace redline::render {
namespace {

// With a buffer bound to GL_ARRAY_BUFFER, GL takes the pointer argument as a byte offset into it.
const void* Offset(std::size_t bytes) {
  return reinterpret_cast<const void*>(bytes);
}

void InstanceAttribute(GLuint location, GLint components, std::size_t offset);

// An attribute holds at most four components, so each matrix column gets its own location. `base`
// is the byte offset of the instance to start from.
void InstanceAttributes(std::size_t base) {
  for (GLuint column = 0; column < 4; ++column)
    InstanceAttribute(3 + column, 4, base + offsetof(MeshInstance, model) + column * sizeof(glm::vec4));
  for (GLuint column = 0; column < 3; ++column)
    InstanceAttribute(7 + column, 3,
                      base + offsetof(MeshInstance, normalMatrix) + column * sizeof(glm::vec3));
  InstanceAttribute(10, 4, base + offsetof(MeshInstance, color));
  InstanceAttribute(11, 4, base + offsetof(MeshInstance, surface));
}

void InstanceAttribute(GLuint location, GLint components, std::size_t offset) {
  glEnableVertexAttribArray(location);
  glVertexAttribPointer(location, components, GL_FLOAT, GL_FALSE, sizeof(MeshInstance), Offset(offset));
  // Advances once per instance instead of once per vertex.
  glVertexAttribDivisor(location, 1);
}

GpuMesh Upload(const MeshData& data) {
  GpuMesh mesh;
  mesh.vertexArray = MakeVertexArray();
  mesh.vertices = MakeBuffer();
  mesh.indices = MakeBuffer();
  mesh.instances = MakeBuffer();
  mesh.indexCount = GLsizei(data.indices.size());

  glBindVertexArray(mesh.vertexArray.id());
  glBindBuffer(GL_ARRAY_BUFFER, mesh.vertices.id());
  glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(data.vertices.size() * sizeof(MeshVertex)), data.vertices.data(),
               GL_STATIC_DRAW);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex), Offset(offsetof(MeshVertex, position)));
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex), Offset(offsetof(MeshVertex, normal)));
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, sizeof(MeshVertex), Offset(offsetof(MeshVertex, uv)));
  // The index buffer binding is stored in the vertex array, so it must happen while that is bound,
  // and it must not be unbound before the vertex array is.
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, mesh.indices.id());
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(data.indices.size() * sizeof(std::uint16_t)),
               data.indices.data(), GL_STATIC_DRAW);

  glBindBuffer(GL_ARRAY_BUFFER, mesh.instances.id());
  // Each attribute pointer remembers the buffer bound now, though that has no storage until
  // UploadInstances first grows it.
  InstanceAttributes(0);

  glBindVertexArray(0);
  glBindBuffer(GL_ARRAY_BUFFER, 0);
  return mesh;
}

}  // namespace

void MeshLibrary::PointInstancesAt(PrimitiveMesh primitive, std::size_t first) {
  GpuMesh& mesh = Get(primitive);
  glBindVertexArray(mesh.vertexArray.id());
  glBindBuffer(GL_ARRAY_BUFFER, mesh.instances.id());
  InstanceAttributes(first * sizeof(MeshInstance));
  glBindBuffer(GL_ARRAY_BUFFER, 0);
}

MeshLibrary::MeshLibrary() {
  for (PrimitiveMesh primitive : kAllPrimitives)
    meshes_[std::size_t(primitive)] = Upload(BuildPrimitive(primitive));
}

void MeshLibrary::UploadInstances(PrimitiveMesh primitive, const MeshInstance* instances, std::size_t count) {
  GpuMesh& mesh = Get(primitive);
  glBindBuffer(GL_ARRAY_BUFFER, mesh.instances.id());
  if (count > mesh.instanceCapacity) {
    // At least doubling keeps reallocations rare: from capacity 10, a count of 11 gives 20 and a
    // count of 50 gives 50. The buffer keeps its name, so the vertex array still points at it; the
    // old contents are dropped, but all instances are rewritten below.
    mesh.instanceCapacity = std::max<std::size_t>(count, mesh.instanceCapacity * 2);
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(mesh.instanceCapacity * sizeof(MeshInstance)), nullptr,
                 GL_STREAM_DRAW);
  }
  if (count > 0) glBufferSubData(GL_ARRAY_BUFFER, 0, GLsizeiptr(count * sizeof(MeshInstance)), instances);
  glBindBuffer(GL_ARRAY_BUFFER, 0);
}

}  // namespace redline::render
