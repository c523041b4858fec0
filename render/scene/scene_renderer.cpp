/*
 * Renders one frame in a fixed order: opaque meshes, then the ground shadows blended over them,
 * then the texts. Draw has CollectScene refill list_, and the three passes read from it.
 * DrawMeshes sorts the instances in place, uploads them and leaves each shape's instance pointers
 * at the start. DrawShadows reuses those buffers without uploading anything, so it has to run
 * after DrawMeshes. Camera and light values reach a mesh program at its first use in a frame,
 * tracked by surfaceReady_.
 */
#include "render/scene/scene_renderer.h"

#include <algorithm>
#include <cstdlib>
#include <glm/gtc/type_ptr.hpp>
#include <string>

#include "render/camera/camera_view.h"
#include "render/scene/blend_state.h"
#include "render/scene/primitive_geometry.h"
#include "render/scene/scene_shaders.h"

namespace redline::render {

namespace {

// GLSL wants #version ahead of everything else, so the define follows it. The number selects one
// #if PROGRAM branch of the shared source.
std::string MeshFragmentSource(int program) {
  return "#version 330 core\n#define PROGRAM " + std::to_string(program) + "\n" + shaders::kMeshFragment;
}

// The surface kind of an instance: its pattern, or unlit.
constexpr int kUnlitKind = 5;
int SurfaceKind(const MeshInstance& instance) {
  // Unlit wins over the pattern: an unlit rust instance is kind 5 and never reaches the rust
  // program.
  if (instance.surface.w > 0.5f) return kUnlitKind;
  // Rounds the float back to a whole number, so 1.9999 still reads as 2. Values outside 0..4
  // become plain; a stored 5 therefore cannot pass for kUnlitKind.
  const int pattern = int(instance.surface.y + 0.5f);
  return pattern >= 0 && pattern < kUnlitKind ? pattern : 0;
}

// Which program draws a surface kind (see shaders::kMeshProgramCount).
int MeshProgram(int kind) {
  switch (kind) {
    case shaders::kRustPattern:
    case shaders::kChromePattern:
      return kind;
    case shaders::kCheckerPattern:
    case shaders::kStripesPattern:
      return shaders::kPatternMeshProgram;
    // Plain (0) and unlit (5) share a program but sort to opposite ends, so patterned instances
    // between them split them into separate draws.
    default:
      return shaders::kPlainMeshProgram;
  }
}

}  // namespace

SceneRenderer::SceneRenderer(const FontAtlas& font)
    : shadowProgram_("ground shadows", shaders::kShadowVertex, shaders::kShadowFragment), texts_(font) {
  // MeshProgram returns the rust and chrome kinds directly as program indices, and the member
  // arrays are sized 4, so a change to these constants must stop the build here.
  static_assert(shaders::kMeshProgramCount == 4 && shaders::kRustPattern == 1 && shaders::kChromePattern == 2);
  for (int index = 0; index < shaders::kMeshProgramCount; ++index) {
    ShaderProgram& program = meshPrograms_[std::size_t(index)];
    program = ShaderProgram("3D meshes (program " + std::to_string(index) + ")", shaders::kMeshVertex,
                            MeshFragmentSource(index));
    // Filled by position: the order must follow the fields of MeshUniforms. All are GLint, so the
    // compiler would accept a swapped pair.
    mesh_[std::size_t(index)] = {program.Uniform("uViewProjection"), program.Uniform("uCameraPosition"),
                                program.Uniform("uAmbient"),        program.Uniform("uLightCount"),
                                program.Uniform("uLightPosition"),  program.Uniform("uLightColor"),
                                program.Uniform("uLightRange")};
  }
  shadow_ = {shadowProgram_.Uniform("uViewProjection"), shadowProgram_.Uniform("uLightDirection"),
             shadowProgram_.Uniform("uShadowColor")};
}

void SceneRenderer::Draw(const Scene& scene, const CameraView& camera, Vector2 viewport) {
  drawCalls_ = 0;
  // Phrased as a negated test so that a NaN size returns too. The count is already 0 and no GL
  // state has been touched.
  if (!(viewport.x > 0.0f && viewport.y > 0.0f)) return;
  CollectScene(scene, list_, camera.position);
  const BlendState blend = BlendState::Read();

  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LESS);
  glDepthMask(GL_TRUE);
  glDisable(GL_BLEND);
  glEnable(GL_CULL_FACE);
  glCullFace(GL_BACK);
  glFrontFace(GL_CW);  // the left-handed view mirrors the meshes' counter-clockwise fronts
  DrawMeshes(camera);

  // Flattening a mesh onto the floor can turn its triangles either way round, so culling would
  // punch holes in the shadows.
  glDisable(GL_CULL_FACE);
  glFrontFace(GL_CCW);
  glEnable(GL_BLEND);
  // Alpha has its own factors so an opaque target stays opaque: a 0.45 shadow over alpha 1 gives
  // 0.45 + 1 * 0.55 = 1.
  glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  glDepthMask(GL_FALSE);
  DrawShadows(camera);
  texts_.Draw(list_.texts, camera);
  if (!list_.texts.empty()) ++drawCalls_;

  glDisable(GL_DEPTH_TEST);
  // glClear obeys the depth mask, so leaving it off would turn a later depth clear into a no-op.
  glDepthMask(GL_TRUE);
  blend.Restore();
  glUseProgram(0);
  glBindVertexArray(0);
  glActiveTexture(GL_TEXTURE0);
}

void SceneRenderer::UseMeshProgram(int index, const CameraView& camera) {
  const auto slot = std::size_t(index);
  meshPrograms_[slot].Use();
  // Uniform values stay with their program object, so returning to it within the frame needs no
  // second upload. DrawMeshes resets the flags.
  if (surfaceReady_[slot]) return;
  surfaceReady_[slot] = true;
  const SceneLights& lights = list_.lights;
  const MeshUniforms& uniforms = mesh_[slot];
  glUniformMatrix4fv(uniforms.viewProjection, 1, GL_FALSE, glm::value_ptr(camera.viewProjection()));
  glUniform3fv(uniforms.cameraPosition, 1, glm::value_ptr(camera.position));
  glUniform3fv(uniforms.ambient, 1, glm::value_ptr(lights.ambient));
  glUniform1i(uniforms.lightCount, lights.count);
  glUniform4fv(uniforms.lightPosition, kMaxLights, glm::value_ptr(lights.positionOrDirection[0]));
  glUniform3fv(uniforms.lightColor, kMaxLights, glm::value_ptr(lights.color[0]));
  glUniform1fv(uniforms.lightRange, kMaxLights, lights.range.data());
}

void SceneRenderer::DrawMeshes(const CameraView& camera) {
  surfaceReady_.fill(false);
  // Near things first, so the depth test rejects what they hide before it is
  // shaded (software GL shades every pixel it cannot reject): the small round
  // parts of the bike, then boxes, then the floor. Within a shape, grouped by
  // surface kind, nearest first, and kinds side by side that share a program
  // in one draw; the shadow casters and the others each keep their own range.
  constexpr PrimitiveMesh kDrawOrder[] = {PrimitiveMesh::Cylinder, PrimitiveMesh::Torus,
                                          PrimitiveMesh::Sphere,   PrimitiveMesh::Cone,
                                          PrimitiveMesh::Box,      PrimitiveMesh::Plane};
  const Vector3 eye = camera.position;
  auto before = [eye](const MeshInstance& a, const MeshInstance& b) {
    const int kindA = SurfaceKind(a), kindB = SurfaceKind(b);
    if (kindA != kindB) return kindA < kindB;
    // Column 3 of the model matrix is the instance's origin; squared distances order the same as
    // distances and save the roots.
    const Vector3 da = Vector3(a.model[3]) - eye, db = Vector3(b.model[3]) - eye;
    return glm::dot(da, da) < glm::dot(db, db);
  };
  for (PrimitiveMesh primitive : kDrawOrder) {
    auto& instances = list_.instances[std::size_t(primitive)];
    if (instances.empty()) continue;
    const auto casters = std::ptrdiff_t(list_.casterCount[std::size_t(primitive)]);
    std::sort(instances.begin(), instances.begin() + casters, before);
    std::sort(instances.begin() + casters, instances.end(), before);
    meshes_.UploadInstances(primitive, instances.data(), instances.size());
    const GpuMesh& mesh = meshes_.Get(primitive);
    for (std::size_t first = 0; first < instances.size();) {
      const int program = MeshProgram(SurfaceKind(instances[first]));
      std::size_t end = first + 1;
      // A run ends where the program changes or the casters end. With casters of kinds 0, 0, 3 and
      // others of kinds 4, 5, the draws are [0,2), [2,3), [3,4) and [4,5).
      while (end < instances.size() && end != std::size_t(casters) &&
             MeshProgram(SurfaceKind(instances[end])) == program)
        ++end;
      UseMeshProgram(program, camera);
      // OpenGL 3.3 has no base-instance draw, so the instance attributes are moved to start at
      // this run instead.
      meshes_.PointInstancesAt(primitive, first);
      glDrawElementsInstanced(GL_TRIANGLES, mesh.indexCount, GL_UNSIGNED_SHORT, nullptr,
                              GLsizei(end - first));
      ++drawCalls_;
      first = end;
    }
    meshes_.PointInstancesAt(primitive, 0);  // the shadow pass draws the casters from the start
  }
  glBindVertexArray(0);
}

void SceneRenderer::DrawShadows(const CameraView& camera) {
  const SceneLights& lights = list_.lights;
  // Light directions point down with negative y, so -0.05 is rejected and -0.5 accepted. This also
  // keeps the division by y in kShadowVertex away from zero.
  if (!lights.castsShadow || lights.shadowDirection.y > -kMinShadowLightSteepness) return;
  bool anyCaster = false;
  for (std::size_t count : list_.casterCount) anyCaster = anyCaster || count > 0;
  if (!anyCaster) return;

  // Each floor pixel darkens once however many casters overlap there: the
  // first shadow fragment marks the stencil and the rest fail against it.
  glStencilMask(0xFF);
  glClearStencil(0);
  glClear(GL_STENCIL_BUFFER_BIT);
  glEnable(GL_STENCIL_TEST);
  glStencilFunc(GL_EQUAL, 0, 0xFF);
  // Only a fragment passing both stencil and depth raises the mark. Under two overlapping casters
  // the first takes 0 to 1 and the second fails, so the floor keeps 55% of its colour, not 0.55 *
  // 0.55, about 30%.
  glStencilOp(GL_KEEP, GL_KEEP, GL_INCR);
  glEnable(GL_POLYGON_OFFSET_FILL);
  glPolygonOffset(-1.0f, -1.0f);

  shadowProgram_.Use();
  glUniformMatrix4fv(shadow_.viewProjection, 1, GL_FALSE, glm::value_ptr(camera.viewProjection()));
  glUniform3fv(shadow_.lightDirection, 1, glm::value_ptr(lights.shadowDirection));
  glUniform4fv(shadow_.shadowColor, 1, glm::value_ptr(kShadowColor));
  for (PrimitiveMesh primitive : kAllPrimitives) {
    const std::size_t casters = list_.casterCount[std::size_t(primitive)];
    if (casters == 0) continue;
    const GpuMesh& mesh = meshes_.Get(primitive);
    glBindVertexArray(mesh.vertexArray.id());
    glDrawElementsInstanced(GL_TRIANGLES, mesh.indexCount, GL_UNSIGNED_SHORT, nullptr, GLsizei(casters));
    ++drawCalls_;
  }
  glBindVertexArray(0);
  glDisable(GL_POLYGON_OFFSET_FILL);
  // The texts are drawn next and would otherwise be cut out wherever a shadow has marked the
  // stencil.
  glDisable(GL_STENCIL_TEST);
}

}  // namespace redline::render
