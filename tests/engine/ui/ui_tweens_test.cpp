/*
 * Drives the UI tween shortcuts against components on one object and reads the components' own
 * fields once real engine frames have passed. Each test starts tweens through the engine's tween
 * manager, steps time with Run and then checks where the values landed. Besides end values, the
 * tests pin down how a tween is tied to its component: it is killed by the component's address, it
 * ends when the component is destroyed, and it cannot start on a component without an object.
 */
#include "engine/ui/ui_tweens.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "engine/graphics/virtual_camera.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/rect_mask_2d.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "tests/engine/ui/ui_scene_fixture.h"

namespace redline::testing {
namespace {

class UiTweensTest : public UiSceneTest {
 protected:
  // Runs whole frames until `seconds` have passed (plus one to let the end land).
  void Run(float seconds) {
    // For 0.5 s the bound is 31 and the loop counts from 0, so 32 frames run where 30 would do in
    // exact arithmetic; rounding in the summed steps then cannot leave a tween short of its end.
    for (int frame = 0; frame <= int(seconds * 60.0f) + 1; ++frame) engine.Frame(1.0f / 60.0f);
  }
  tween::TweenManager& tweens() { return engine.tweens(); }
  // Initialised after the base constructor has loaded the scene, which CreateObject needs.
  GameObject& object = scene().CreateObject("Widget");
};

TEST_F(UiTweensTest, EachShortcutReachesItsEndValue) {
  auto& image = object.AddComponent<Image>();
  auto& text = object.AddComponent<Text>();
  auto& group = object.AddComponent<CanvasGroup>();
  auto& mask = object.AddComponent<RectMask2D>();
  auto& camera = object.AddComponent<VirtualCamera>();
  // Moves the fill away from its end value so that the tween has a distance to cover.
  image.SetFillAmount(0.0f);
  TweenFade(tweens(), image, 0.2f, 0.5f);
  TweenFade(tweens(), text, 0.3f, 0.5f);
  TweenFade(tweens(), group, 0.4f, 0.5f);
  TweenFillAmount(tweens(), image, 0.89f, 0.5f);
  TweenPadding(tweens(), mask, {0, 0, 90, 10}, 0.5f);
  TweenFieldOfView(tweens(), camera, 35.0f, 0.5f);
  Run(0.5f);
  EXPECT_FLOAT_EQ(image.color.a, 0.2f);
  EXPECT_FLOAT_EQ(image.color.r, 1.0f) << "only the alpha moves";
  EXPECT_FLOAT_EQ(text.color.a, 0.3f);
  EXPECT_FLOAT_EQ(group.alpha, 0.4f);
  EXPECT_FLOAT_EQ(image.fillAmount(), 0.89f);
  EXPECT_EQ(mask.padding, Vector4(0, 0, 90, 10));
  EXPECT_FLOAT_EQ(camera.fieldOfView, 35.0f);
}

TEST_F(UiTweensTest, SliderTweenGoesThroughTheSlidersRules) {
  auto& slider = object.AddComponent<Slider>();
  std::vector<float> seen;
  slider.onValueChanged += [&](float v) { seen.push_back(v); };
  TweenValue(tweens(), slider, 3.0f, 0.2f);  // beyond the 0..1 range
  Run(0.2f);
  EXPECT_FLOAT_EQ(slider.value(), 1.0f);
  ASSERT_FALSE(seen.empty());
  EXPECT_FLOAT_EQ(seen.back(), 1.0f);
  // The tween goes on towards 3 after the slider has stopped at 1, so the repeated clamped writes
  // must raise no further events.
  EXPECT_EQ(std::count(seen.begin(), seen.end(), 1.0f), 1) << "no event once the value stops changing";
}

TEST_F(UiTweensTest, ComponentIsTheTargetForKill) {
  auto& mask = object.AddComponent<RectMask2D>();
  TweenPadding(tweens(), mask, {0, 0, 0, 230}, 1.0f);
  engine.Frame(1.0f / 60.0f);
  EXPECT_EQ(tweens().Kill(&mask), 1);
  // Taken by value, so that any later change to the padding shows up in the comparison.
  const Vector4 stopped = mask.padding;
  Run(1.0f);
  EXPECT_EQ(mask.padding, stopped);
}

TEST_F(UiTweensTest, TweenOfADestroyedComponentDiesQuietly) {
  auto& image = object.AddComponent<Image>();
  TweenFillAmount(tweens(), image, 0.0f, 1.0f);
  engine.Frame(1.0f / 60.0f);
  scene().Destroy(object);
  Run(1.0f);  // would touch freed memory under the sanitizers if the tween kept going
  // The image reference dangles by now, so the check asks the tween manager alone.
  EXPECT_EQ(tweens().ActiveCount(), 0);
}

TEST_F(UiTweensTest, DetachedComponentIsRefusedWithItsShortcutNamed) {
  // A component on the stack that was never added to a GameObject.
  Image loose;
  try {
    TweenFade(tweens(), loose, 0.0f, 1.0f);
    FAIL() << "expected an error";
  } catch (const std::invalid_argument& error) {
    EXPECT_NE(std::string(error.what()).find("TweenFade"), std::string::npos) << error.what();
  }
}

}  // namespace
}  // namespace redline::testing
