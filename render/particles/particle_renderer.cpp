/*
 * Turns the simulation's live particles into one instanced draw of camera-facing quads. The
 * constructor records the whole vertex layout in one vertex array: corners shared by the quads,
 * and a second buffer with one Instance per particle. Update only moves the simulation on; Draw
 * then copies the visible particles into staging_, uploads them and blends them over the bound
 * framebuffer. The instance buffer is sized from the simulation's capacity, which bounds what Draw
 * can upload.
 */
#include "render/particles/particle_renderer.h"

#include <algorithm>
#include <glm/gtc/type_ptr.hpp>

#include "render/camera/camera_view.h"
#include "render/scene/blend_state.h"

namespace redline::render {
namespace {

// aCorner runs from -1 to 1, so half the diameter scales it: a size of 2 moves the corners 1 unit
// from the centre on each axis.
const char* const kVertex = R"(#version 330 core
layout(location = 0) in vec2 aCorner;
layout(location = 1) in vec4 iPositionSize;
layout(location = 2) in vec4 iColor;

uniform mat4 uView;
uniform mat4 uProjection;

out vec2 vCorner;
out vec4 vColor;

void main() {
  // Offset in view space: the quad always faces the camera.
  vec4 centre = uView * vec4(iPositionSize.xyz, 1.0);
  centre.xy += aCorner * (0.5 * iPositionSize.w);
  vCorner = aCorner;
  vColor = iColor;
  gl_Position = uProjection * centre;
}
)";

// The quad's corners lie about 1.41 from its centre, so the discard cuts it to a disc. Alpha falls
// with the square of the glow: halfway out, 0.5 * 0.5 leaves a quarter.
const char* const kFragment = R"(#version 330 core
in vec2 vCorner;
in vec4 vColor;
out vec4 fragColor;

void main() {
  float distance = length(vCorner);
  if (distance >= 1.0) discard;
  float glow = 1.0 - distance;
  fragColor = vec4(vColor.rgb, vColor.a * glow * glow);
}
)";

// With a buffer bound, glVertexAttribPointer takes a byte offset in its pointer argument.
const void* Offset(std::size_t bytes) {
  return reinterpret_cast<const void*>(bytes);
}

}  // namespace

ParticleRenderer::ParticleRenderer()
    : program_("particles", kVertex, kFragment),
      vertexArray_(MakeVertexArray()),
      corners_(MakeBuffer()),
      instances_(MakeBuffer()) {
  viewLocation_ = program_.Uniform("uView");
  projectionLocation_ = program_.Uniform("uProjection");
  staging_.reserve(simulation_.capacity());

  // Triangle strip order: the two bottom corners, then the two top ones.
  const float corners[8] = {-1.0f, -1.0f, 1.0f, -1.0f, -1.0f, 1.0f, 1.0f, 1.0f};
  glBindVertexArray(vertexArray_.id());
  glBindBuffer(GL_ARRAY_BUFFER, corners_.id());
  glBufferData(GL_ARRAY_BUFFER, sizeof(corners), corners, GL_STATIC_DRAW);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 2 * sizeof(float), nullptr);

  // Each glVertexAttribPointer call captures the array buffer bound at that moment, so this bind
  // must come after attribute 0 is set and before 1 and 2.
  glBindBuffer(GL_ARRAY_BUFFER, instances_.id());
  instanceCapacity_ = simulation_.capacity();
  glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(instanceCapacity_ * sizeof(Instance)), nullptr, GL_STREAM_DRAW);
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 4, GL_FLOAT, GL_FALSE, sizeof(Instance), Offset(offsetof(Instance, positionSize)));
  // A divisor of 1 steps the attribute once per instance, so the four corners share one particle's
  // values.
  glVertexAttribDivisor(1, 1);
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, sizeof(Instance), Offset(offsetof(Instance, color)));
  glVertexAttribDivisor(2, 1);
  glBindVertexArray(0);
  glBindBuffer(GL_ARRAY_BUFFER, 0);
}

void ParticleRenderer::Update(const Scene& scene, float deltaTime) {
  simulation_.Update(scene, deltaTime);
}

void ParticleRenderer::Draw(const CameraView& camera, Vector2 viewport) {
  if (!(viewport.x > 0.0f && viewport.y > 0.0f)) return;
  staging_.clear();
  for (const Particle& particle : simulation_.particles()) {
    const float size = particle.size();
    const Color color = particle.color();
    // The negated tests also skip NaN sizes and alphas.
    if (!(size > 0.0f) || !(color.a > 0.0f)) continue;
    staging_.push_back({Vector4(particle.position, size), color});
  }
  if (staging_.empty()) return;

  glBindBuffer(GL_ARRAY_BUFFER, instances_.id());
  // A fresh store each frame, so the driver need not wait for last frame's draw.
  glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(instanceCapacity_ * sizeof(Instance)), nullptr, GL_STREAM_DRAW);
  glBufferSubData(GL_ARRAY_BUFFER, 0, GLsizeiptr(staging_.size() * sizeof(Instance)), staging_.data());
  glBindBuffer(GL_ARRAY_BUFFER, 0);

  // Read before the blend calls below change what Restore has to put back.
  const BlendState blend = BlendState::Read();
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LESS);
  // Without depth writes particles do not hide one another, and since adding gives the same sum in
  // either order they need no sorting.
  glDepthMask(GL_FALSE);
  glEnable(GL_BLEND);
  // Colour adds source times alpha: 0.8 at alpha 0.25 over 0.3 gives 0.5. The framebuffer's own
  // alpha stays as it was.
  glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE, GL_ZERO, GL_ONE);
  glDisable(GL_CULL_FACE);

  program_.Use();
  glUniformMatrix4fv(viewLocation_, 1, GL_FALSE, glm::value_ptr(camera.view));
  glUniformMatrix4fv(projectionLocation_, 1, GL_FALSE, glm::value_ptr(camera.projection));
  glBindVertexArray(vertexArray_.id());
  glDrawArraysInstanced(GL_TRIANGLE_STRIP, 0, 4, GLsizei(staging_.size()));
  glBindVertexArray(0);
  glUseProgram(0);

  glDisable(GL_DEPTH_TEST);
  glDepthMask(GL_TRUE);
  blend.Restore();
}

}  // namespace redline::render
