// The race camera made with the garage's cameras: it waits switched off and
// takes over as soon as a race activates it, whether or not the garage camera
// is switched off as well.
#include <gtest/gtest.h>

#include "engine/graphics/virtual_camera.h"
#include "engine/scene/game_object.h"
#include "engine/scene/scene.h"
#include "game/scenes/camera_rig.h"

namespace redline {
namespace {

TEST(RaceCamera, WaitsSwitchedOffAndIsLiveOnceActivated) {
  Scene scene;
  Transform& bike = scene.CreateObject("Bike").transform();
  const CameraRig cameras = BuildCameraRig(scene, bike);
  EXPECT_EQ(cameras.race.gameObject().name(), "RaceCamera");
  EXPECT_EQ(cameras.race.follow.get(), &bike);
  EXPECT_EQ(cameras.race.lookAt.get(), &bike);
  EXPECT_EQ(LiveCamera(scene), &cameras.garage);

  cameras.race.gameObject().SetActive(true);
  EXPECT_EQ(LiveCamera(scene), &cameras.race) << "with the garage camera still on";
  cameras.garage.gameObject().SetActive(false);
  EXPECT_EQ(LiveCamera(scene), &cameras.race);
}

}  // namespace
}  // namespace redline
