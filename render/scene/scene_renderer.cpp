#include "render/scene/scene_renderer.h"

#include <glm/gtc/type_ptr.hpp>

#include "render/camera/camera_view.h"
#include "render/scene/blend_state.h"
#include "render/scene/primitive_geometry.h"
#include "render/scene/scene_shaders.h"

namespace redline::render {

SceneRenderer::SceneRenderer(const FontAtlas& font)
    : meshProgram_("3D meshes", shaders::kMeshVertex, shaders::kMeshFragment),
      shadowProgram_("ground shadows", shaders::kShadowVertex, shaders::kShadowFragment),
      texts_(font) {
  mesh_ = {meshProgram_.Uniform("uViewProjection"), meshProgram_.Uniform("uCameraPosition"),
           meshProgram_.Uniform("uAmbient"),        meshProgram_.Uniform("uLightCount"),
           meshProgram_.Uniform("uLightPosition"),  meshProgram_.Uniform("uLightColor"),
           meshProgram_.Uniform("uLightRange")};
  shadow_ = {shadowProgram_.Uniform("uViewProjection"), shadowProgram_.Uniform("uLightDirection"),
             shadowProgram_.Uniform("uShadowColor")};
}

void SceneRenderer::Draw(const Scene& scene, const CameraView& camera, Vector2 viewport) {
  drawCalls_ = 0;
  if (!(viewport.x > 0.0f && viewport.y > 0.0f)) return;
  CollectScene(scene, list_);
  const BlendState blend = BlendState::Read();

  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LESS);
  glDepthMask(GL_TRUE);
  glDisable(GL_BLEND);
  glEnable(GL_CULL_FACE);
  glCullFace(GL_BACK);
  glFrontFace(GL_CCW);
  DrawMeshes(camera);

  glDisable(GL_CULL_FACE);
  glEnable(GL_BLEND);
  glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  glDepthMask(GL_FALSE);
  DrawShadows(camera);
  texts_.Draw(list_.texts, camera);
  if (!list_.texts.empty()) ++drawCalls_;

  glDisable(GL_DEPTH_TEST);
  glDepthMask(GL_TRUE);
  blend.Restore();
  glUseProgram(0);
  glBindVertexArray(0);
  glActiveTexture(GL_TEXTURE0);
}

void SceneRenderer::DrawMeshes(const CameraView& camera) {
  const SceneLights& lights = list_.lights;
  meshProgram_.Use();
  glUniformMatrix4fv(mesh_.viewProjection, 1, GL_FALSE, glm::value_ptr(camera.viewProjection()));
  glUniform3fv(mesh_.cameraPosition, 1, glm::value_ptr(camera.position));
  glUniform3fv(mesh_.ambient, 1, glm::value_ptr(lights.ambient));
  glUniform1i(mesh_.lightCount, lights.count);
  glUniform4fv(mesh_.lightPosition, kMaxLights, glm::value_ptr(lights.positionOrDirection[0]));
  glUniform3fv(mesh_.lightColor, kMaxLights, glm::value_ptr(lights.color[0]));
  glUniform1fv(mesh_.lightRange, kMaxLights, lights.range.data());

  for (PrimitiveMesh primitive : kAllPrimitives) {
    const auto& instances = list_.instances[std::size_t(primitive)];
    if (instances.empty()) continue;
    meshes_.UploadInstances(primitive, instances.data(), instances.size());
    const GpuMesh& mesh = meshes_.Get(primitive);
    glBindVertexArray(mesh.vertexArray.id());
    glDrawElementsInstanced(GL_TRIANGLES, mesh.indexCount, GL_UNSIGNED_SHORT, nullptr,
                            GLsizei(instances.size()));
    ++drawCalls_;
  }
  glBindVertexArray(0);
}

void SceneRenderer::DrawShadows(const CameraView& camera) {
  const SceneLights& lights = list_.lights;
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
  glDisable(GL_STENCIL_TEST);
}

}  // namespace redline::render
