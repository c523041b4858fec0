#include <gtest/gtest.h>

#include <set>
#include <string>

#include "render/ui/ui_sprite_shapes.h"
#include "tests/render/ui/ui_pixel_fixture.h"

namespace redline::render {
namespace {

// The sprite names the scenes use.
const char* const kSpriteNames[] = {
    "rounded",    "panel",       "button",    "circle",     "ring",       "bar",
    "coin",       "rewarded_ad", "gauge_arc", "gauge_dial", "needle",     "icon_stamina",
    "icon_power", "icon_income", "lock",      "star",       "arrow_left", "arrow_right",
    "finger",     "sound_on",    "sound_off", "gradient",   "shadow",     "moto_locked",
    "moto_unlocked",
};

TEST(UiSpriteShapes, EveryNamedSpriteHasItsOwnShapeAndOthersAreRectangles) {
  std::set<UiShape> seen;
  for (const char* name : kSpriteNames) {
    const UiShape shape = ShapeForSprite(name);
    EXPECT_NE(shape, UiShape::kRectangle) << name;
    EXPECT_TRUE(seen.insert(shape).second) << name << " shares its shape";
  }
  // A tuning part's two looks borrow the button's and the panel's.
  EXPECT_EQ(ShapeForSprite("tune_sale"), UiShape::kButton);
  EXPECT_EQ(ShapeForSprite("tune_bought"), UiShape::kPanel);
  EXPECT_EQ(ShapeForSprite(""), UiShape::kRectangle);
  EXPECT_EQ(ShapeForSprite("no_such_sprite"), UiShape::kRectangle);
  EXPECT_EQ(ShapeForSprite("Circle"), UiShape::kRectangle);
}

// Each sprite in a 100x100 white image: it must draw something, and not the
// plain rectangle an unknown name gives.
TEST_F(UiPixelTest, EveryNamedSpriteDrawsAShapeOfItsOwn) {
  const auto coverage = [this](const std::string& name, std::vector<float>& out) {
    engine.LoadScene("ui", {});
    AddImage(AddCanvas("Canvas"), "Sprite", {50, 50}, {100, 100}, kWhite).sprite.name = name;
    Render();
    const std::vector<std::uint8_t> pixels = gl.ReadPixels();
    out.clear();
    for (int y = 50; y < 150; y += 4)
      for (int x = 50; x < 150; x += 4) {
        const std::size_t at = (std::size_t(y) * kWidth + std::size_t(x)) * 4;
        out.push_back(float(pixels[at] + pixels[at + 1] + pixels[at + 2]) / (3.0f * 255.0f));
      }
  };
  std::vector<float> plain, sprite;
  coverage("", plain);
  for (float v : plain) ASSERT_NEAR(v, 1.0f, 0.01f) << "an unnamed sprite is a full white rectangle";
  for (const char* name : kSpriteNames) {
    coverage(name, sprite);
    float lit = 0.0f, differs = 0.0f;
    for (std::size_t i = 0; i < sprite.size(); ++i) {
      lit += sprite[i] > 0.05f ? 1.0f : 0.0f;
      differs += std::abs(sprite[i] - plain[i]) > 0.1f ? 1.0f : 0.0f;
    }
    if (std::string(name) == "shadow") continue;  // dark on black: see below
    EXPECT_GT(lit, 0.05f * float(sprite.size())) << name << " draws almost nothing";
    EXPECT_GT(differs, 0.02f * float(sprite.size())) << name << " looks like a plain rectangle";
  }
}

// The sound button shows "sound_off" while the sound plays and "sound_on"
// while it is muted: the first must picture a sounding speaker (waves), the
// second a silent one (crossed out).
TEST_F(UiPixelTest, TheSoundButtonsPicturesShowTheSoundsCurrentState) {
  // In a 100x100 image about (100, 100): a point on the outer wave only, and
  // one on the cross only.
  constexpr int kWaveX = 128, kWaveY = 118;
  constexpr int kCrossX = 140, kCrossY = 88;
  const struct {
    const char* sprite;
    bool waves;
  } cases[] = {{"sound_off", true}, {"sound_on", false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.sprite);
    engine.LoadScene("ui", {});
    AddImage(AddCanvas("Canvas"), "Sound", {50, 50}, {100, 100}, kWhite).sprite.name = c.sprite;
    Render();
    EXPECT_EQ(Lit(At(kWaveX, kWaveY)), c.waves) << "the waves";
    EXPECT_EQ(Lit(At(kCrossX, kCrossY)), !c.waves) << "the cross";
    EXPECT_TRUE(Lit(At(72, 100))) << "the speaker itself";
  }
}

TEST_F(UiPixelTest, AShadowIsASoftDarkBlob) {
  AddImage(AddCanvas("Canvas"), "Shadow", {50, 50}, {100, 100}, kWhite).sprite.name = "shadow";
  gl.BeginFrame(kWhite);
  renderer->Draw(scene(), gl.viewport(), ResolveCamera(scene(), gl.viewport()));
  EXPECT_LT(At(100, 100).r, 0.3f);
  EXPECT_GT(At(100, 125).r, At(100, 100).r);
  EXPECT_LT(At(100, 125).r, At(100, 145).r);
  ExpectColor(At(52, 52), kWhite, "corner");
}

TEST_F(UiPixelTest, RoundedSpritesKeepTheirCornersOnALongRect) {
  // A bar (capsule) 160x40: round end caps of radius 20, not a stretched ellipse.
  AddImage(AddCanvas("Canvas"), "Bar", {20, 80}, {160, 40}, kWhite).sprite.name = "bar";
  Render();
  ExpectColor(At(21, 81), kBlack, "bottom-left corner");
  ExpectColor(At(40, 115), kWhite, "inside the left cap, outside an ellipse");
  ExpectColor(At(100, 118), kWhite, "top edge in the middle");
  ExpectColor(At(22, 100), kWhite, "leftmost point of the cap");
}

TEST_F(UiPixelTest, ASpriteIsTintedByTheImageColour) {
  AddImage(AddCanvas("Canvas"), "Circle", {50, 50}, {100, 100}, kGreen).sprite.name = "circle";
  Render();
  ExpectColor(At(100, 100), kGreen, "centre");
  ExpectColor(At(52, 52), kBlack, "corner outside the circle");
}

// The bike pictures of the win screen fill a rect 1.7 times as wide as tall:
// the locked one a dark silhouette, the unlocked one the same outline in the
// image's colour with dark tyres, and clear around and inside the wheels.
TEST_F(UiPixelTest, TheBikePicturesAreASilhouetteAndThePaintedBike) {
  // Picture units (height 2, width 3.4) to window pixels.
  const auto at = [this](float x, float y) {
    return At(int(15.0f + (x / 3.4f + 0.5f) * 170.0f), int(50.0f + (y / 2.0f + 0.5f) * 100.0f));
  };
  struct Case {
    const char* sprite;
    Color tint;
    Color tank;
    bool darkTyres;  // the painted bike's tyres stay dark whatever the tint
  };
  const Color darkGrey{0.22f, 0.22f, 0.22f, 1.0f};
  const auto brightness = [](Color c) { return (c.r + c.g + c.b) / 3.0f; };
  for (const Case& c : {Case{"moto_locked", kWhite, darkGrey, false}, Case{"moto_unlocked", kGreen, kGreen, true}}) {
    SCOPED_TRACE(c.sprite);
    engine.LoadScene("ui", {});
    AddImage(AddCanvas("Canvas"), "Moto", {15, 50}, {170, 100}, c.tint).sprite.name = c.sprite;
    Render();
    ExpectColor(at(0.1f, 0.3f), c.tank, "tank");
    // The tyres are drawn at the rect's foot and at its right end.
    for (Color tyre : {at(-1.08f, -0.88f), at(1.55f, -0.48f)}) {
      EXPECT_GT(brightness(tyre), 0.03f);
      if (c.darkTyres) {
        EXPECT_LT(brightness(tyre), 0.5f * brightness(c.tank));
      }
    }
    ExpectColor(at(-1.08f, -0.7f), kBlack, "between hub and tyre");
    ExpectColor(at(-1.0f, 0.8f), kBlack, "above the seat");
  }
}

}  // namespace
}  // namespace redline::render
