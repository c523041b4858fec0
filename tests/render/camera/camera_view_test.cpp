/*
 * Checks that ResolveCamera turns the scene's virtual cameras into one view, and that the view
 * projects world points to the right place on screen. The tests place objects, resolve for a 540
 * by 960 viewport and look at the view's fields or at WorldToScreen, where y grows upwards and the
 * middle is (270, 480). WorldToScreen gives an optional, empty for a point behind the camera, so
 * it is dereferenced only for points in front.
 */
#include "render/camera/camera_view.h"

#include <gtest/gtest.h>

#include "engine/graphics/virtual_camera.h"
#include "engine/runtime/engine.h"

namespace redline::render {
namespace {

constexpr Vector2 kViewport{540.0f, 960.0f};

struct CameraFixture : ::testing::Test {
  Engine engine;
  Scene* scene = nullptr;
  CameraFixture() {
    engine.LoadScene("camera", [this](Scene& s) { scene = &s; });
  }
};

void ExpectNear(Vector2 actual, Vector2 expected) {
  EXPECT_NEAR(actual.x, expected.x, 0.5f);
  EXPECT_NEAR(actual.y, expected.y, 0.5f);
}

TEST_F(CameraFixture, FollowAndLookAtPutTheTargetInTheMiddle) {
  GameObject& bike = scene->CreateObject("Bike");
  bike.transform().localPosition = {3.0f, 1.0f, 2.0f};
  auto& camera = scene->CreateObject("Camera").AddComponent<VirtualCamera>();
  camera.follow = bike.transform().ref();
  camera.lookAt = bike.transform().ref();
  camera.followOffset = {0.0f, 2.0f, -6.0f};

  const CameraView view = ResolveCamera(*scene, kViewport);
  // The follow offset is added to the target's position: (3, 1, 2) + (0, 2, -6) = (3, 3, -4).
  EXPECT_EQ(view.position, Vector3(3.0f, 3.0f, -4.0f));
  ExpectNear(*view.WorldToScreen(bike.transform().position(), kViewport), kViewport * 0.5f);
  // Up in the world is up on the screen; right of the bike as the camera sees it is right.
  EXPECT_GT(view.WorldToScreen({3.0f, 1.5f, 2.0f}, kViewport)->y, kViewport.y * 0.5f);
  EXPECT_GT(view.WorldToScreen({4.0f, 1.0f, 2.0f}, kViewport)->x, kViewport.x * 0.5f)
      << "looking along +z, world +x is to the camera's right";
  // The camera stands at z = -4 and faces towards +z, so a point at z = -10 lies behind it.
  EXPECT_FALSE(view.WorldToScreen({3.0f, 3.0f, -10.0f}, kViewport).has_value()) << "behind the camera";
}

TEST_F(CameraFixture, WithoutTargetsTheCameraLooksAlongItsOwnForward) {
  GameObject& object = scene->CreateObject("Camera");
  object.transform().localPosition = {0.0f, 1.0f, 0.0f};
  object.transform().SetLocalEulerAngles({0.0f, 90.0f, 0.0f});  // turned to face +x
  object.AddComponent<VirtualCamera>();
  const CameraView view = ResolveCamera(*scene, kViewport);
  EXPECT_NEAR(view.forward.x, 1.0f, 1e-5f);
  ExpectNear(*view.WorldToScreen({5.0f, 1.0f, 0.0f}, kViewport), kViewport * 0.5f);
}

TEST_F(CameraFixture, TheHighestPriorityActiveCameraIsLiveAndFieldOfViewCounts) {
  auto& wide = scene->CreateObject("Wide").AddComponent<VirtualCamera>();
  wide.fieldOfView = 90.0f;
  wide.priority = 20;
  GameObject& narrowObject = scene->CreateObject("Narrow");
  auto& narrow = narrowObject.AddComponent<VirtualCamera>();
  narrow.fieldOfView = 30.0f;
  narrow.priority = 30;
  EXPECT_FLOAT_EQ(ResolveCamera(*scene, kViewport).fieldOfView, 30.0f);
  // With the priority 30 camera inactive, the one with 20 takes over and its 90 degrees show.
  narrowObject.SetActive(false);
  EXPECT_FLOAT_EQ(ResolveCamera(*scene, kViewport).fieldOfView, 90.0f);
}

TEST_F(CameraFixture, ACameraOnItsTargetStillGivesAUsableView) {
  GameObject& target = scene->CreateObject("Target");
  auto& camera = scene->CreateObject("Camera").AddComponent<VirtualCamera>();
  camera.follow = target.transform().ref();
  camera.lookAt = target.transform().ref();
  // A zero offset puts the camera exactly on the point it looks at, so the look direction has no
  // length; normalising it would divide by zero and fill the matrix with NaN.
  camera.followOffset = Vector3(0.0f);
  const CameraView view = ResolveCamera(*scene, kViewport);
  for (int i = 0; i < 4; ++i)
    for (int j = 0; j < 4; ++j) EXPECT_TRUE(std::isfinite(view.view[i][j]));
}

}  // namespace
}  // namespace redline::render
