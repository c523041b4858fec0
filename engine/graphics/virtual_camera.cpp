/*
 * Picks the live camera in one pass.
 */
#include "engine/graphics/virtual_camera.h"

#include "engine/scene/scene.h"

namespace redline {

VirtualCamera* LiveCamera(const Scene& scene) {
  VirtualCamera* live = nullptr;
  // With >=, priorities 10, 20, 20 choose the third.
  for (VirtualCamera* camera : scene.FindComponents<VirtualCamera>())
    if (!live || camera->priority >= live->priority) live = camera;
  return live;
}

}  // namespace redline
