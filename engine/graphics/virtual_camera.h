#pragma once
// A camera placement the renderer may use. Among the virtual cameras whose
// objects are active, the one with the highest priority is live (the later
// in the hierarchy among equals); switching cameras is (de)activating objects.
#include "engine/core/math.h"
#include "engine/scene/component.h"
#include "engine/scene/ref.h"
#include "engine/scene/transform.h"

namespace redline {

class Scene;

class VirtualCamera : public ComponentOf<VirtualCamera> {
 public:
  Ref<Transform> follow;  // the camera sits at follow's position + followOffset
  Ref<Transform> lookAt;  // and aims at lookAt; without these, its own transform counts
  Vector3 followOffset{0.0f, 2.0f, -6.0f};
  float fieldOfView = 60.0f;  // vertical, degrees
  int priority = 10;
};

// The live camera of `scene`, or nullptr when no camera object is active.
VirtualCamera* LiveCamera(const Scene& scene);

}  // namespace redline
