#pragma once
// Draws the simulated particles: camera-facing soft round billboards, all in
// one instanced draw call, added onto what is there (additive blending),
// depth-tested against the scene without writing depth.
//
// After Draw: depth test off, depth writes on, blending enabled or disabled
// and its function as it found them, no program, vertex array or array
// buffer bound. Needs a current OpenGL 3.3 context.
#include <vector>

#include "engine/core/math.h"
#include "render/gl/gl_handle.h"
#include "render/gl/shader_program.h"
#include "render/particles/particle_simulation.h"

namespace redline {
class Scene;
}

namespace redline::render {

struct CameraView;

class ParticleRenderer {
 public:
  // Builds the shader and buffers; throws RenderError.
  ParticleRenderer();

  // Advances the particles by `deltaTime` seconds (0 keeps the same moment).
  void Update(const Scene& scene, float deltaTime);
  void Draw(const CameraView& camera, Vector2 viewport);
  int liveParticles() const { return simulation_.liveCount(); }
  const ParticleSimulation& simulation() const { return simulation_; }

 private:
  struct Instance {
    Vector4 positionSize{0.0f};  // world position, diameter
    Vector4 color{1.0f};
  };

  ParticleSimulation simulation_;
  ShaderProgram program_;
  GLint viewLocation_ = -1, projectionLocation_ = -1;
  GlVertexArray vertexArray_;
  GlBuffer corners_;
  GlBuffer instances_;
  std::size_t instanceCapacity_ = 0;
  std::vector<Instance> staging_;
};

}  // namespace redline::render
