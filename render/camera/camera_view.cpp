/*
 * Builds the matrices the 3D world is drawn with. ResolveCamera hands a live camera to ViewOf,
 * which turns its links into an eye and a target point, or supplies fixed points when there is
 * none; both routes end in Make. WorldToScreen later applies the finished matrices to a single
 * point.
 */
#include "render/camera/camera_view.h"

#include <glm/gtc/matrix_transform.hpp>

#include "engine/graphics/virtual_camera.h"
#include "engine/scene/game_object.h"
#include "engine/scene/scene.h"

namespace redline::render {
namespace {

constexpr Vector3 kUp{0.0f, 1.0f, 0.0f};

CameraView Make(Vector3 eye, Vector3 target, float fieldOfView, Vector2 viewport) {
  CameraView view;
  view.position = eye;
  Vector3 direction = target - eye;
  // An eye lying on its target leaves no direction, and normalizing zero would fill the view
  // matrix with NaNs. The limit is a squared length, so it acts below a distance of 0.00001.
  if (glm::dot(direction, direction) < 1e-10f) direction = {0.0f, 0.0f, 1.0f};
  view.forward = glm::normalize(direction);
  // Looking straight up or down needs another up vector.
  const Vector3 up = std::abs(glm::dot(view.forward, kUp)) > 0.999f ? Vector3{0.0f, 0.0f, 1.0f} : kUp;
  // The engine's world is left-handed, as game engines' are: looking along
  // +z with +y up, +x is to the right.
  view.view = glm::lookAtLH(eye, eye + view.forward, up);
  view.fieldOfView = fieldOfView;
  const float aspect = viewport.y > 0.0f ? viewport.x / viewport.y : 1.0f;
  view.projection = glm::perspectiveLH_NO(glm::radians(fieldOfView), aspect, view.nearPlane, view.farPlane);
  return view;
}

}  // namespace

std::optional<Vector2> CameraView::WorldToScreen(Vector3 world, Vector2 viewport) const {
  const glm::vec4 clip = viewProjection() * glm::vec4(world, 1.0f);
  // Here w is the depth in front of the eye; dividing by a zero or negative one would fail or
  // mirror a point from behind onto the screen.
  if (clip.w <= 1e-6f) return std::nullopt;
  const Vector2 ndc = Vector2(clip) / clip.w;
  // From -1..1 to pixels: x = 0.5 on a viewport 1920 wide gives 0.75 * 1920 = 1440.
  return (ndc * 0.5f + 0.5f) * viewport;
}

CameraView ViewOf(const VirtualCamera& camera, Vector2 viewport) {
  const Transform& own = camera.gameObject().transform();
  Vector3 eye = own.position();
  if (const Transform* follow = camera.follow.get()) eye = follow->position() + camera.followOffset;
  Vector3 target;
  if (const Transform* lookAt = camera.lookAt.get())
    target = lookAt->position();
  else
    target = eye + own.rotation() * Vector3{0.0f, 0.0f, 1.0f};
  return Make(eye, target, camera.fieldOfView, viewport);
}

CameraView ResolveCamera(const Scene& scene, Vector2 viewport) {
  if (const VirtualCamera* live = LiveCamera(scene)) return ViewOf(*live, viewport);
  return Make({0.0f, 2.0f, -6.0f}, {0.0f, 0.0f, 0.0f}, 60.0f, viewport);
}

}  // namespace redline::render
