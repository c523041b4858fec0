/*
 * Checks how FontAtlas loads font files and places text. Loading is judged by the bitmap or by the
 * message of the RenderError it throws. Layouts are mostly compared with one another, because
 * glyph shapes depend on the font, while a line is 1 unit high. x runs right and y up, so a block
 * anchored UpperLeft lies at x >= 0 and y <= 0. Quads come in reading order and a newline adds
 * none, so an index into them picks out a character.
 */
#include "render/text/font_atlas.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <string>

#include "render/gl/render_error.h"
#include "tests/support/temp_dir.h"

namespace redline::render {
namespace {

// Baking takes a moment, so the shipped font is loaded once for the suite.
const FontAtlas& Font() {
  // Initialised on the first call. If Load throws, the static stays uninitialised and the next
  // caller tries again.
  static const FontAtlas atlas = FontAtlas::Load(FontAtlas::DefaultFontPath());
  return atlas;
}

// The quads' bounding box.
struct Box {
  // Starts inside out, so the first quad replaces both corners. With no quads it stays that way,
  // min above max.
  Vector2 min{1e9f}, max{-1e9f};
};
Box BoundsOf(const TextLayout& layout) {
  Box box;
  for (const GlyphQuad& quad : layout.quads) {
    box.min = glm::min(box.min, quad.min);
    box.max = glm::max(box.max, quad.max);
  }
  return box;
}

// uvMin shows which glyph of the atlas a quad uses, so two characters in the same place still
// differ. Exact comparison works because equal input goes through the same arithmetic.
bool SameQuads(const TextLayout& a, const TextLayout& b) {
  if (a.quads.size() != b.quads.size()) return false;
  for (std::size_t i = 0; i < a.quads.size(); ++i)
    if (a.quads[i].min != b.quads[i].min || a.quads[i].uvMin != b.quads[i].uvMin) return false;
  return true;
}

// Turns a refusal into its message. If the file loads there is no message, and the caller's search
// for the file name fails; any other exception type passes through and fails the test.
std::string ErrorOf(const std::filesystem::path& file) {
  try {
    FontAtlas::Load(file);
  } catch (const RenderError& error) {
    return error.what();
  }
  return "";
}

TEST(FontAtlas, LoadsTheShippedFontIntoACoverageBitmap) {
  const FontAtlas& font = Font();
  ASSERT_GT(font.width(), 0);
  EXPECT_LE(std::size_t(font.width()) * std::size_t(font.height()), std::size_t(1024 * 1024));
  ASSERT_GT(font.height(), 0);
  // One byte of coverage per pixel, rows packed without padding, which the last test relies on to
  // index the bitmap.
  ASSERT_EQ(font.pixels().size(), std::size_t(font.width()) * std::size_t(font.height()));
  EXPECT_TRUE(
      std::any_of(font.pixels().begin(), font.pixels().end(), [](std::uint8_t v) { return v == 255; }));
}

TEST(FontAtlas, FilesThatAreNoFontAreRefusedWithTheirNameAndCause) {
  testing::TempDir dir;
  const auto missing = dir.path() / "missing.ttf";
  const auto text = dir.path() / "notes.ttf";
  // The unnamed stream is destroyed at the end of the statement, so the text is on disk before
  // Load opens the file.
  std::ofstream(text) << "this is plain text, long enough to look like a header";
  const auto truncated = dir.path() / "truncated.ttf";
  {
    // A real font's first bytes: a valid tag whose table directory points past the end.
    std::ifstream in(FontAtlas::DefaultFontPath(), std::ios::binary);
    std::string head(200, '\0');
    in.read(head.data(), std::streamsize(head.size()));
    std::ofstream(truncated, std::ios::binary) << head;
  }
  const struct {
    std::filesystem::path file;
    const char* cause;
  } cases[] = {
      {missing, "does not exist"},
      {text, "not a TrueType"},
      {truncated, "not a TrueType"},
      {dir.path(), "directory"},
  };
  for (const auto& c : cases) {
    const std::string error = ErrorOf(c.file);
    EXPECT_NE(error.find(c.file.string()), std::string::npos) << error;
    EXPECT_NE(error.find(c.cause), std::string::npos) << error;
  }
}

TEST(FontAtlas, OneLineIsOneLineHeightTallAndTwoAreTwice) {
  const TextLayout one = Font().Layout("Ag", TextAnchor::UpperLeft);
  const TextLayout two = Font().Layout("Ag\nAg", TextAnchor::UpperLeft);
  EXPECT_FLOAT_EQ(one.size.y, 1.0f);
  EXPECT_FLOAT_EQ(two.size.y, 2.0f);
  // The width is that of the widest line, so repeating a line does not change it.
  EXPECT_FLOAT_EQ(two.size.x, one.size.x);
  EXPECT_GT(one.size.x, 0.5f);
  // The glyphs stay inside their lines: the second line is one line lower.
  const Box box = BoundsOf(two);
  EXPECT_LE(box.max.y, 0.0f + 1e-3f);
  EXPECT_GE(box.min.y, -2.0f - 1e-3f);
  // Quads 0 and 1 are the first "Ag", so quad 2 is the second A, one line height of 1 below the
  // first.
  EXPECT_NEAR(two.quads[2].min.y, two.quads[0].min.y - 1.0f, 1e-5f);
}

TEST(FontAtlas, TheAnchorPutsThatPointOfTheBlockAtTheOrigin) {
  const std::string text = "Redline\nRPM";
  const TextLayout upperLeft = Font().Layout(text, TextAnchor::UpperLeft);
  const Vector2 size = upperLeft.size;
  // With UpperLeft the block covers x = 0 .. w and y = -h .. 0. Moving its centre (w / 2, -h / 2)
  // to the origin shifts every quad by (-w / 2, h / 2); for these two lines h is 2, so
  // MiddleCenter moves them up by 1.
  const struct {
    TextAnchor anchor;
    Vector2 shift;  // of every quad against UpperLeft's
  } cases[] = {
      {TextAnchor::UpperLeft, {0.0f, 0.0f}},
      {TextAnchor::MiddleCenter, {-size.x * 0.5f, size.y * 0.5f}},
      {TextAnchor::LowerRight, {-size.x, size.y}},
      {TextAnchor::UpperRight, {-size.x, 0.0f}},
      {TextAnchor::LowerLeft, {0.0f, size.y}},
  };
  for (const auto& c : cases) {
    const TextLayout layout = Font().Layout(text, c.anchor);
    EXPECT_EQ(layout.size, size);
    ASSERT_EQ(layout.quads.size(), upperLeft.quads.size());
    // The first line is the widest, so its glyphs only move with the block.
    for (std::size_t i = 0; i < 7; ++i) {
      EXPECT_NEAR(layout.quads[i].min.x, upperLeft.quads[i].min.x + c.shift.x, 1e-5f) << int(c.anchor);
      EXPECT_NEAR(layout.quads[i].min.y, upperLeft.quads[i].min.y + c.shift.y, 1e-5f) << int(c.anchor);
    }
  }
  // A centred single line's ink straddles the origin.
  const Box centred = BoundsOf(Font().Layout("HH", TextAnchor::MiddleCenter));
  // The anchor centres the line's box, not its ink. The space around the glyphs need not be even,
  // hence the tolerances, with the wider one for the height.
  EXPECT_NEAR(centred.min.x + centred.max.x, 0.0f, 0.05f);
  EXPECT_NEAR(centred.min.y + centred.max.y, 0.0f, 0.15f);
  EXPECT_LT(centred.min.y, 0.0f);
  EXPECT_GT(centred.max.y, 0.0f);
}

TEST(FontAtlas, ShortLinesAreAlignedByTheAnchorsColumn) {
  const std::string text = "WWWWWW\nI";
  const float blockWidth = Font().Layout(text, TextAnchor::UpperLeft).size.x;
  const float lineWidth = Font().Layout("I", TextAnchor::UpperLeft).size.x;
  const GlyphQuad soloI = Font().Layout("I", TextAnchor::UpperLeft).quads[0];
  const struct {
    TextAnchor anchor;
    float blockLeft;
    float lineLeft;  // of the short line within the block
  } cases[] = {
      {TextAnchor::UpperLeft, 0.0f, 0.0f},
      {TextAnchor::MiddleCenter, -blockWidth * 0.5f, (blockWidth - lineWidth) * 0.5f},
      {TextAnchor::LowerRight, -blockWidth, blockWidth - lineWidth},
  };
  for (const auto& c : cases) {
    const TextLayout layout = Font().Layout(text, c.anchor);
    ASSERT_EQ(layout.quads.size(), 7u);
    EXPECT_NEAR(layout.quads[6].min.x, soloI.min.x + c.blockLeft + c.lineLeft, 1e-5f) << int(c.anchor);
  }
  // Right alignment: both lines end at the block's right edge, the origin.
  const TextLayout right = Font().Layout(text, TextAnchor::UpperRight);
  // A line's width includes the blank space after its last glyph, so it is the ink plus this gap
  // that ends at the origin.
  const float lastGlyphRightBearing = lineWidth - soloI.max.x;
  EXPECT_NEAR(right.quads[6].max.x + lastGlyphRightBearing, 0.0f, 1e-5f);
}

TEST(FontAtlas, CharactersItCannotShowAndBrokenUtf8DrawAsQuestionMarks) {
  const TextLayout question = Font().Layout("?", TextAnchor::UpperLeft);
  ASSERT_EQ(question.quads.size(), 1u);
  // The first two are valid UTF-8 for characters beyond the atlas, the next three are broken
  // UTF-8, and the last is valid but has no picture. Each must give exactly one '?', so a valid
  // three-byte character does not become three.
  const struct {
    const char* name;
    std::string text;
  } cases[] = {
      {"outside Latin-1 (U+20AC)", "\xE2\x82\xAC"},
      {"CJK (U+4E2D)", "\xE4\xB8\xAD"},
      {"stray continuation byte", "\x80"},
      {"invalid lead byte", "\xFF"},
      {"truncated sequence", "\xC3"},
      {"control character", "\x01"},
  };
  for (const auto& c : cases) {
    const TextLayout layout = Font().Layout(c.text, TextAnchor::UpperLeft);
    EXPECT_TRUE(SameQuads(layout, question)) << c.name;
    EXPECT_EQ(layout.size, question.size) << c.name;
  }
  // A valid two-byte character is its own glyph, not a '?'.
  const TextLayout eAcute = Font().Layout("\xC3\xA9", TextAnchor::UpperLeft);
  // 0xC3 0xA9 decodes to 3 * 64 + 41 = 233, which is U+00E9 and within Latin-1.
  ASSERT_EQ(eAcute.quads.size(), 1u);
  EXPECT_FALSE(SameQuads(eAcute, question));
  // Every byte of a broken sequence is one '?' (an overlong '/' is two), and
  // the rest still reads.
  EXPECT_EQ(Font().Layout("\xC0\xAF", TextAnchor::UpperLeft).quads.size(), 2u);
  // The literal is split because a hex escape takes every hex digit that follows, and b is one.
  // The result is 'a', '?' and 'b'.
  EXPECT_EQ(Font()
                .Layout("a\xFF"
                        "b",
                        TextAnchor::UpperLeft)
                .quads.size(),
            3u);
}

TEST(FontAtlas, GlyphUvsPointAtInkInTheAtlas) {
  const FontAtlas& font = Font();
  // at() throws if the layout has no quads, where [] would be undefined.
  const GlyphQuad quad = font.Layout("H", TextAnchor::UpperLeft).quads.at(0);
  EXPECT_LT(quad.uvMin.x, quad.uvMax.x);
  EXPECT_LT(quad.uvMin.y, quad.uvMax.y);
  // The middle of an 'H' is its crossbar: fully covered.
  const Vector2 centre = (quad.uvMin + quad.uvMax) * 0.5f;
  // Texture coordinates run from 0 to 1 over the atlas, so scaling by its size gives the pixel
  // column and row.
  const int x = int(centre.x * float(font.width()));
  const int y = int(centre.y * float(font.height()));
  EXPECT_GT(font.pixels()[std::size_t(y) * std::size_t(font.width()) + std::size_t(x)], 200);
}

}  // namespace
}  // namespace redline::render
