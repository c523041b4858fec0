/*
 * Checks the CPU side of UI drawing as plain numbers, with no GL context. Quads go into a batch
 * under a current scissor and spin; the batch groups them into draw ranges and stores corners that
 * are already turned. The rounding of scissor boxes, the chaining of turns and the cutting of
 * linear fills are tested by themselves.
 */
#include "render/ui/ui_quad_batch.h"

#include <gtest/gtest.h>

namespace redline::render {
namespace {

const Rect kUnit{Vector2(0.0f), Vector2(1.0f)};

TEST(UiQuadBatch, StartsADrawRangeOnlyWhenTheScissorChanges) {
  UiQuadBatch batch;
  const Rect quad{{0, 0}, {10, 10}};
  const ScissorBox box{1, 2, 3, 4};
  batch.AddQuad(quad, kUnit, kWhite, quad.size(), Vector4(0.0f));
  batch.AddQuad(quad, kUnit, kWhite, quad.size(), Vector4(0.0f));
  batch.SetScissor(box);
  batch.AddQuad(quad, kUnit, kWhite, quad.size(), Vector4(0.0f));
  // Setting the box already in force must not split the range. The five quads end up as two
  // without a scissor, two under the box and one without again.
  batch.SetScissor(box);
  batch.AddQuad(quad, kUnit, kWhite, quad.size(), Vector4(0.0f));
  batch.SetScissor(std::nullopt);
  batch.AddQuad(quad, kUnit, kWhite, quad.size(), Vector4(0.0f));

  ASSERT_EQ(batch.ranges().size(), 3u);
  EXPECT_EQ(batch.ranges()[0].firstQuad, 0u);
  EXPECT_EQ(batch.ranges()[0].quadCount, 2u);
  EXPECT_FALSE(batch.ranges()[0].scissor);
  EXPECT_EQ(batch.ranges()[1].firstQuad, 2u);
  EXPECT_EQ(batch.ranges()[1].quadCount, 2u);
  EXPECT_EQ(batch.ranges()[1].scissor, box);
  EXPECT_EQ(batch.ranges()[2].quadCount, 1u);
  EXPECT_EQ(batch.quadCount(), 5u);

  batch.Clear();
  EXPECT_EQ(batch.quadCount(), 0u);
  EXPECT_TRUE(batch.ranges().empty());
}

TEST(UiQuadBatch, ScissorBoxesRoundToWholePixelsAndInvertedRectsAreEmpty) {
  // The corners are rounded first and the size is their difference: x runs from 10 to 20 and y
  // from 10 to 31, which makes 10 by 21.
  EXPECT_EQ(ScissorBox::Of(Rect{{9.6f, 10.4f}, {20.4f, 30.5f}}), (ScissorBox{10, 10, 10, 21}));
  EXPECT_TRUE(ScissorBox::Of(Rect{{50, 50}, {40, 60}}).empty());
  EXPECT_FALSE(ScissorBox::Of(Rect{{0, 0}, {1, 1}}).empty());
}

void ExpectPoint(Vector2 actual, Vector2 expected) {
  EXPECT_NEAR(actual.x, expected.x, 1e-4f);
  EXPECT_NEAR(actual.y, expected.y, 1e-4f);
}

TEST(UiSpin, TurnsCounterClockwiseAboutThePivotAndAChildTurnsInsideItsParent) {
  const float quarter = glm::radians(90.0f);
  const UiSpin parent = UiSpin{}.ThenTurnedAbout({10.0f, 10.0f}, quarter);
  // The point is (10, 0) away from the pivot; a quarter turn makes that (0, 10), hence (10, 20).
  ExpectPoint(parent.Apply({20.0f, 10.0f}), {10.0f, 20.0f});
  ExpectPoint(parent.Apply({10.0f, 10.0f}), {10.0f, 10.0f});
  // The child turns about its own pivot first, then the parent's turn applies.
  const UiSpin child = UiSpin{}.ThenTurnedAbout({0.0f, 0.0f}, quarter).ThenTurnedAbout({10.0f, 0.0f}, quarter);
  // The turn chained last acts on the point first. About (10, 0), the point (20, 0) goes to (10,
  // 10); the parent's turn about the origin then takes that to (-10, 10). The opposite order would
  // give (-10, -10).
  ExpectPoint(child.Apply({20.0f, 0.0f}), {-10.0f, 10.0f});
  EXPECT_FALSE(UiSpin{}.ThenTurnedAbout({5.0f, 5.0f}, 0.0f).turned) << "no turn, no work";
}

TEST(UiQuadBatch, TurnsTheCornersOfQuadsAddedUnderASpin) {
  UiQuadBatch batch;
  batch.SetSpin(UiSpin{}.ThenTurnedAbout({0.0f, 0.0f}, glm::radians(-90.0f)));
  batch.AddQuad(Rect{{0.0f, 0.0f}, {2.0f, 10.0f}}, Rect{{0.0f, 0.0f}, {1.0f, 1.0f}}, Color(1.0f), {2.0f, 10.0f},
                Vector4(0.0f));
  // A needle standing up from the pivot, turned clockwise: it lies to the right.
  ExpectPoint(batch.vertices()[3].position, {10.0f, 0.0f});
  // Vertex 1 is the bottom-right corner, (2, 0) before the turn, and vertex 3 above is the
  // top-left one, (0, 10).
  ExpectPoint(batch.vertices()[1].position, {0.0f, -2.0f});
}

TEST(LinearFill, KeepsTheShareFromTheOriginEdgeWithTheMatchingUv) {
  // The rect is 200 wide and 400 high, so a quarter is 50 pixels across or 100 up. From the right
  // that leaves x 250..300, from the top y 500..600.
  const Rect pixels{{100, 200}, {300, 600}};
  const struct {
    const char* name;
    Image::FillMethod method;
    int origin;
    Rect expectedPixels, expectedUv;
  } cases[] = {
      {"left", Image::FillMethod::Horizontal, Image::Left, {{100, 200}, {150, 600}}, {{0, 0}, {0.25f, 1}}},
      {"right", Image::FillMethod::Horizontal, Image::Right, {{250, 200}, {300, 600}}, {{0.75f, 0}, {1, 1}}},
      {"bottom", Image::FillMethod::Vertical, Image::Bottom, {{100, 200}, {300, 300}}, {{0, 0}, {1, 0.25f}}},
      {"top", Image::FillMethod::Vertical, Image::Top, {{100, 500}, {300, 600}}, {{0, 0.75f}, {1, 1}}},
  };
  for (const auto& c : cases) {
    const auto part = LinearFill(pixels, c.method, c.origin, 0.25f);
    ASSERT_TRUE(part) << c.name;
    EXPECT_EQ(part->pixels.min, c.expectedPixels.min) << c.name;
    EXPECT_EQ(part->pixels.max, c.expectedPixels.max) << c.name;
    EXPECT_EQ(part->uv.min, c.expectedUv.min) << c.name;
    EXPECT_EQ(part->uv.max, c.expectedUv.max) << c.name;
  }
  // A zero or NaN amount yields no part at all, so the result has to be tested before it is
  // dereferenced.
  EXPECT_FALSE(LinearFill(pixels, Image::FillMethod::Horizontal, Image::Left, 0.0f));
  EXPECT_FALSE(LinearFill(pixels, Image::FillMethod::Horizontal, Image::Left, std::nanf("")));
  EXPECT_EQ(LinearFill(pixels, Image::FillMethod::Vertical, Image::Top, 1.0f)->pixels.min, pixels.min);
}

}  // namespace
}  // namespace redline::render
