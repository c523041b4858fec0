/*
 * Renders labels, input fields and world texts and judges them by their ink, the pixels bright
 * enough to count, since exact glyph shapes depend on the font. InkOf reads the frame back and
 * gathers the count, bounding box and mean position, which the tests compare with the label's rect
 * or with a projected point. Screen tests use the fixture's Render; world-text tests add a camera
 * and draw through RenderWith, so that the expected point and the picture come from the same view.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "engine/graphics/virtual_camera.h"
#include "engine/ui/input_field.h"
#include "engine/ui/text.h"
#include "tests/render/ui/ui_pixel_fixture.h"

namespace redline::render {
namespace {

// The lit pixels' bounding box and centre.
struct Ink {
  int count = 0;
  // The bounds start inside out, so the first pixel sets both. They stay at these huge values when
  // nothing is lit, so check the count before using them.
  Vector2 min{1e9f}, max{-1e9f}, sum{0.0f};
  // Without ink this returns (-1, -1), a point off the screen, and avoids dividing by zero.
  Vector2 centre() const { return count ? sum / float(count) : Vector2(-1.0f); }
};

class UiTextTest : public UiPixelTest {
 protected:
  Ink InkOf() const {
    Ink ink;
    const std::vector<std::uint8_t> pixels = gl.ReadPixels();
    for (int y = 0; y < kHeight; ++y)
      for (int x = 0; x < kWidth; ++x) {
        // Pixels are four bytes each, stored row by row from the bottom of the screen up.
        const std::size_t at = (std::size_t(y) * kWidth + std::size_t(x)) * 4;
        // The three channels are added before the test, out of a possible 765. Pure red, at 255,
        // counts as ink, while the faintest smoothed edges do not.
        if (pixels[at] + pixels[at + 1] + pixels[at + 2] < 128) continue;
        ++ink.count;
        ink.min = glm::min(ink.min, Vector2(float(x), float(y)));
        ink.max = glm::max(ink.max, Vector2(float(x), float(y)));
        ink.sum += Vector2(float(x), float(y));
      }
    return ink;
  }

  Text& AddText(GameObject& parent, const std::string& text, int fontSize, TextAnchor alignment) {
    return ui::AddLabel(parent, "Label", ui::Cornered({20, 40}, {160, 120}), text,
                        {.fontSize = fontSize, .color = kWhite, .alignment = alignment});
  }

  // A camera at (0, 0, -10) looking along +z.
  void AddCamera() {
    GameObject& camera = scene().CreateObject("Camera");
    camera.AddComponent<VirtualCamera>();
    camera.transform().SetPosition({0.0f, 0.0f, -10.0f});
  }

  CameraView Camera() { return ResolveCamera(scene(), gl.viewport()); }

  // Takes the view as an argument so that a test can project a point through the very camera it
  // draws with.
  void RenderWith(const CameraView& camera) {
    gl.BeginFrame(kBlack);
    renderer->Draw(scene(), gl.viewport(), camera);
  }
};

TEST_F(UiTextTest, ATextDrawsGlyphsAlignedInItsRect) {
  // The rect spans x 20..180, y 40..160.
  const struct {
    // In the corner cases, 15 is half of the 30-pixel line and 22 is roughly half the width of the
    // two letters, measured inwards from the rect's edges.
    TextAnchor alignment;
    Vector2 expectedCentre;  // roughly, of the ink
    float tolerance;
  } cases[] = {
      {TextAnchor::MiddleCenter, {100, 100}, 6.0f},
      {TextAnchor::UpperLeft, {20 + 22, 160 - 15}, 12.0f},
      {TextAnchor::LowerRight, {180 - 22, 40 + 15}, 12.0f},
  };
  for (const auto& c : cases) {
    engine.LoadScene("ui", {});
    AddText(AddCanvas("Canvas"), "HH", 30, c.alignment);
    Render();
    const Ink ink = InkOf();
    ASSERT_GT(ink.count, 100) << int(c.alignment);
    EXPECT_NEAR(ink.centre().x, c.expectedCentre.x, c.tolerance) << int(c.alignment);
    EXPECT_NEAR(ink.centre().y, c.expectedCentre.y, c.tolerance) << int(c.alignment);
    EXPECT_GE(ink.min.x, 19.0f);
    EXPECT_LE(ink.max.x, 181.0f);
    // Cap height of a 30-pixel line: about 22 pixels of ink.
    EXPECT_NEAR(ink.max.y - ink.min.y, 21.0f, 4.0f) << int(c.alignment);
  }
}

TEST_F(UiTextTest, FontSizeIsCanvasUnitsPerLine) {
  GameObject& canvas = AddCanvas("Canvas");
  Text& label = AddText(canvas, "H", 20, TextAnchor::MiddleCenter);
  Render();
  const float small = InkOf().max.y - InkOf().min.y;
  label.fontSize = 40;
  Render();
  const float large = InkOf().max.y - InkOf().min.y;
  // Cap height is about 0.7 of the line, so some 14 pixels become 28. The bounds are whole pixels,
  // and being one off already moves the ratio by about 0.07 or more, hence the tolerance.
  EXPECT_NEAR(large / small, 2.0f, 0.15f);
}

TEST_F(UiTextTest, TextColourAndGroupAlphaApply) {
  // Large letters have stems wide enough to hold pixels that are wholly covered, which the search
  // for full red below needs.
  Text& label = AddText(AddCanvas("Canvas"), "IIIIII", 60, TextAnchor::MiddleCenter);
  label.color = kRed;
  Render();
  const Ink ink = InkOf();
  ASSERT_GT(ink.count, 50);
  // Somewhere in the ink is fully red; nothing is green or blue.
  bool fullRed = false;
  for (int x = int(ink.min.x); x <= int(ink.max.x); ++x) {
    const Color c = At(x, int(ink.centre().y));
    fullRed = fullRed || c.r > 0.95f;
    EXPECT_LT(c.g + c.b, 0.02f);
  }
  EXPECT_TRUE(fullRed);
  label.color.a = 0.0f;
  Render();
  EXPECT_EQ(InkOf().count, 0);
}

TEST_F(UiTextTest, AnInputFieldShowsItsText) {
  // The field's own object carries its background image; the text goes over it.
  GameObject& field = AddRect(AddCanvas("Canvas"), "Field", {20, 80}, {160, 40});
  field.AddComponent<Image>().color = kWhite;
  InputField& typed = field.AddComponent<InputField>();
  Render();
  ExpectColor(At(40, 100), kWhite, "empty field");
  typed.SetText("HHHH");
  Render();
  int darkPixels = 0;
  // Row 100 runs through the middle of the field, which spans y 80..120.
  for (int x = 20; x < 180; ++x) darkPixels += At(x, 100).r < 0.5f ? 1 : 0;
  EXPECT_GT(darkPixels, 10) << "the field's text in dark ink on the white background";
  // Scanning from right to left leaves the leftmost dark pixel here. The starting value of 200
  // fails the check if there is none.
  int firstDark = 200;
  for (int x = 179; x >= 20; --x)
    if (At(x, 100).r < 0.5f) firstDark = x;
  EXPECT_LT(firstDark, 40) << "the text starts at the field's left";

  // With a Text of its own, the Text shows the field's text, and its own
  // string while the field is empty.
  engine.LoadScene("ui", {});
  GameObject& field3 = AddRect(AddCanvas("Canvas"), "Field", {20, 80}, {160, 40});
  InputField& input = field3.AddComponent<InputField>();
  // This field has no background image, so its white glyphs stand on black and can be counted as
  // ink.
  Text& shown = field3.AddComponent<Text>();
  shown.fontSize = 30;
  shown.alignment = TextAnchor::MiddleLeft;
  shown.text = "I";
  Render();
  const int placeholderInk = InkOf().count;
  input.SetText("WWWW");
  Render();
  EXPECT_GT(InkOf().count, placeholderInk * 3);
}

TEST_F(UiTextTest, AWorldTextIsCentredOnItsProjectedPositionAndHiddenBehindTheCamera) {
  AddCamera();
  GameObject& anchor = scene().CreateObject("Bike");
  GameObject& floating = anchor.CreateChild("MoneyText");
  // No canvas stands above this object, so its text is placed by projecting its world position.
  Text& text = floating.AddComponent<Text>();
  text.text = "+$5";
  text.fontSize = 200;  // 200 x 200 / 1920 = about 21 pixels per line
  text.color = kWhite;
  // The last position is five units deeper than the others, yet the same ink height is expected:
  // distance moves a world text but does not shrink it.
  const struct {
    Vector3 position;
  } cases[] = {{{0.0f, 0.0f, 0.0f}}, {{2.0f, 1.5f, 0.0f}}, {{-3.0f, -2.0f, 5.0f}}};
  for (const auto& c : cases) {
    floating.transform().SetPosition(c.position);
    const CameraView camera = Camera();
    const std::optional<Vector2> expected = camera.WorldToScreen(c.position, gl.viewport());
    ASSERT_TRUE(expected);
    RenderWith(camera);
    const Ink ink = InkOf();
    ASSERT_GT(ink.count, 20);
    // The middle of the bounding box is compared rather than the mean of the pixels, which would
    // lean towards the heavier glyphs.
    EXPECT_NEAR((ink.min.x + ink.max.x) * 0.5f, expected->x, 4.0f);
    EXPECT_NEAR((ink.min.y + ink.max.y) * 0.5f, expected->y, 4.0f);
    EXPECT_NEAR(ink.max.y - ink.min.y, 200.0f * 200.0f / 1920.0f, 6.0f);
  }
  // The camera stands at z = -10 and looks along +z, so this point is ten units behind it.
  floating.transform().SetPosition({0.0f, 0.0f, -20.0f});
  RenderWith(Camera());
  EXPECT_EQ(InkOf().count, 0);
}

TEST_F(UiTextTest, ScreenUiCoversWorldTexts) {
  AddCamera();
  // The object stays at the origin, straight ahead of the camera, so its text falls on the
  // screen's centre, where the probe is.
  Text& text = scene().CreateObject("Floating").AddComponent<Text>();
  text.text = "HHH";
  text.fontSize = 400;
  text.color = kWhite;
  AddImage(AddCanvas("Canvas"), "Panel", {0, 0}, {200, 200}, kRed);
  RenderWith(Camera());
  ExpectColor(At(100, 100), kRed, "the panel over the world text");
}

}  // namespace
}  // namespace redline::render
