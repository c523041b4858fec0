#pragma once
// The 3D pass: every enabled MeshRenderer on an active object, lit by the
// scene's ambient light and up to four lights, the planar ground shadows of
// the first shadow-casting directional light, then the 3D texts.
//
// It does not clear the framebuffer. It sets up its own state and, after
// Draw, leaves: depth test off, depth writes on, face culling off, stencil
// test off (stencil mask 0xFF; the stencil buffer holds the shadow marks),
// polygon offset off, blending enabled or disabled and its function as it
// found them, no program, vertex array or array buffer bound, texture unit 0
// active. Needs a current OpenGL 3.3 context.
#include <array>

#include "engine/core/math.h"
#include "render/gl/shader_program.h"
#include "render/scene/mesh_library.h"
#include "render/scene/scene_collector.h"
#include "render/scene/text_mesh_renderer.h"

namespace redline {
class Scene;
}

namespace redline::render {

class FontAtlas;
struct CameraView;

// What the planar shadows look like: dark and see-through.
inline constexpr Color kShadowColor{0.0f, 0.0f, 0.0f, 0.45f};
// A light flatter than this (the y of its direction) casts no ground
// shadow: the shadows would run off to infinity.
inline constexpr float kMinShadowLightSteepness = 0.1f;

class SceneRenderer {
 public:
  // Builds the meshes, shaders and the font texture; throws RenderError.
  explicit SceneRenderer(const FontAtlas& font);

  void Draw(const Scene& scene, const CameraView& camera, Vector2 viewport);

  // Draw calls of the last Draw (meshes, shadows and texts).
  int lastDrawCalls() const { return drawCalls_; }

 private:
  void DrawMeshes(const CameraView& camera);
  void DrawShadows(const CameraView& camera);
  // Uses one of the mesh programs, giving it this frame's camera and lights
  // the first time it is used in the frame.
  void UseMeshProgram(int index, const CameraView& camera);

  MeshLibrary meshes_;
  std::array<ShaderProgram, 4> meshPrograms_;  // see shaders::kMeshProgramCount
  ShaderProgram shadowProgram_;
  TextMeshRenderer texts_;
  SceneDrawList list_;
  int drawCalls_ = 0;

  struct MeshUniforms {
    GLint viewProjection, cameraPosition, ambient, lightCount, lightPosition, lightColor, lightRange;
  };
  std::array<MeshUniforms, 4> mesh_{};
  std::array<bool, 4> surfaceReady_{};
  struct ShadowUniforms {
    GLint viewProjection, lightDirection, shadowColor;
  } shadow_{};
};

}  // namespace redline::render
