#pragma once
// Where the 3D scene is seen from this frame: the live virtual camera turned
// into view and projection matrices. Both the 3D pass and the UI pass (for
// texts placed in the world) read it. The world is left-handed: a camera
// looking along +z with +y up has +x to its right, so front faces wound
// counter-clockwise in their object's frame appear clockwise on screen.
#include <optional>

#include "engine/core/math.h"

namespace redline {
class Scene;
class VirtualCamera;
}  // namespace redline

namespace redline::render {

struct CameraView {
  glm::mat4 view{1.0f};
  glm::mat4 projection{1.0f};
  Vector3 position{0.0f};
  Vector3 forward{0.0f, 0.0f, 1.0f};
  float fieldOfView = 60.0f;  // vertical, degrees
  float nearPlane = 0.05f;
  // Far enough for a race's horizon and sky seen from the far end of its track.
  float farPlane = 800.0f;

  glm::mat4 viewProjection() const { return projection * view; }
  // Screen pixel (origin bottom-left) of a world point, or nothing when the
  // point is behind the camera.
  std::optional<Vector2> WorldToScreen(Vector3 world, Vector2 viewport) const;
};

// The camera a virtual camera describes for a viewport of `viewport` pixels.
// It sits at follow's world position + followOffset (world axes) when it has a
// follow target, else at its own object's position; it aims at lookAt's world
// position when it has one, else along its own object's forward (+z) axis.
CameraView ViewOf(const VirtualCamera& camera, Vector2 viewport);
// The live camera of the scene, or a default view of the origin from
// (0, 2, -6) when no camera is live.
CameraView ResolveCamera(const Scene& scene, Vector2 viewport);

}  // namespace redline::render
