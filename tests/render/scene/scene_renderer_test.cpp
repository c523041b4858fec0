/*
 * Builds small scenes, draws them, and checks the pixels, the draw-call count and the GL state
 * that are left behind. A test first fills the scene with a camera, lights and meshes, then calls
 * Render, and only then reads the picture or the counters. Changes to a component show after the
 * next Render, so several tests draw one scene twice and compare the pictures, with a single
 * property changed in between. The fixtures share their camera and light set-ups, and tables of
 * cases run one check over several variants.
 */
#include "render/scene/scene_renderer.h"

#include <gtest/gtest.h>

#include <limits>

#include "engine/graphics/text_mesh.h"
#include "render/scene/primitive_geometry.h"
#include "tests/render/scene/scene_render_fixture.h"

namespace redline::render {
namespace {

constexpr Color kRed{0.85f, 0.1f, 0.1f, 1.0f};

class SceneRendererTest : public SceneRenderTest {
 protected:
  // A camera four units in front of the origin (on the -z side), a light
  // over its shoulder.
  void FrontView() {
    AddCamera({0.0f, 0.0f, -4.0f}, {0.0f, 0.0f, 0.0f});
    AddDirectionalLight({0.3f, -0.5f, 1.0f});
  }
};

TEST_F(SceneRendererTest, LitBoxColoursTheCentreAndLeavesTheCornersAlone) {
  FrontView();
  AddMesh("box", PrimitiveMesh::Box, {0.0f, 0.0f, 0.0f}, kRed);
  Render();
  const Color centre = Centre();
  EXPECT_GT(centre.r, 0.3f);
  // The paint's red is 8.5 times its green and blue (0.85 against 0.1), so asking for a factor of
  // two proves the hue while leaving room for what the lighting does to the colour.
  EXPECT_GT(centre.r, 2.0f * centre.g);
  EXPECT_GT(centre.r, 2.0f * centre.b);
  for (auto [x, y] : {std::pair{0, 0}, {kWidth - 1, 0}, {0, kHeight - 1}, {kWidth - 1, kHeight - 1}})
    EXPECT_TRUE(Near(gl.PixelAt(x, y), kClear)) << x << "," << y;
}

TEST_F(SceneRendererTest, EveryPrimitiveDrawsSomethingAtTheCentre) {
  FrontView();
  // One renderer serves the whole loop: only its mesh and rotation change, so a single shape is in
  // view at a time.
  MeshRenderer& renderer = AddMesh("shape", PrimitiveMesh::Box, {0.0f, 0.0f, 0.0f}, kRed);
  // The plane is seen from above, the others from the front.
  for (PrimitiveMesh mesh : kAllPrimitives) {
    renderer.mesh = mesh;
    // The plane lies flat at the camera's own height and would be seen edge-on, so it is tilted.
    // The rotation is set on each pass, otherwise the plane's tilt would carry over to the shape
    // after it.
    renderer.gameObject().transform().localRotation =
        mesh == PrimitiveMesh::Plane ? Facing({0.0f, 1.0f, 1.0f}) : Quaternion(1.0f, 0.0f, 0.0f, 0.0f);
    Render();
    EXPECT_FALSE(Near(Centre(), kClear)) << "mesh " << int(mesh);
  }
}

// One way to keep a mesh off the screen. `hide` is a plain function pointer, so the lambdas in the
// table can't capture anything.
struct HiddenCase {
  const char* name;
  void (*hide)(MeshRenderer& renderer);
};

class HiddenMeshTest : public SceneRendererTest, public ::testing::WithParamInterface<HiddenCase> {};

TEST_P(HiddenMeshTest, DrawsNothing) {
  FrontView();
  MeshRenderer& box = AddMesh("box", PrimitiveMesh::Box, {0.0f, 0.0f, 0.0f}, kRed);
  GetParam().hide(box);
  Render();
  // The whole picture is searched, not just the centre, because a box with a broken transform
  // could turn up anywhere. Pixels are four bytes each; the alpha byte is replaced by 255 so that
  // only colour decides.
  const std::vector<std::uint8_t> pixels = gl.ReadPixels();
  int changed = 0;
  for (std::size_t i = 0; i < pixels.size(); i += 4)
    if (!Near(Color(pixels[i], pixels[i + 1], pixels[i + 2], 255) / 255.0f, kClear)) ++changed;
  EXPECT_EQ(changed, 0);
}

const HiddenCase kHiddenCases[] = {
    {"DisabledRenderer", [](MeshRenderer& box) { box.enabled = false; }},
    {"InactiveObject", [](MeshRenderer& box) { box.gameObject().SetActive(false); }},
    {"InactiveParent",
     [](MeshRenderer& box) {
       // The box itself stays active, so this case passes only if the renderer heeds the state of
       // an object's parent too.
       GameObject& parent = box.gameObject().scene().CreateObject("parent");
       box.gameObject().SetParent(&parent);
       parent.SetActive(false);
     }},
    {"ZeroScale", [](MeshRenderer& box) { box.gameObject().transform().localScale = Vector3(0.0f); }},
    {"NaNPosition",
     [](MeshRenderer& box) {
       box.gameObject().transform().localPosition.x = std::numeric_limits<float>::quiet_NaN();
     }},
};

// The case name becomes part of the test's name, so it must be unique and hold only letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(Cases, HiddenMeshTest, ::testing::ValuesIn(kHiddenCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(SceneRendererTest, UnlitMaterialDrawsItsFlatColour) {
  FrontView();
  MeshRenderer& box = AddMesh("lamp", PrimitiveMesh::Box, {0.0f, 0.0f, 0.0f}, {0.2f, 0.8f, 0.4f, 1.0f});
  // The front view's light still shines on the box, so an exact match with the material's colour
  // shows that no shading was applied.
  box.material.unlit = true;
  Render();
  EXPECT_TRUE(Near(Centre(), box.material.color));
}

TEST_F(SceneRendererTest, PointLightFadesOutAtItsRange) {
  // FrontView is not used here because its directional light would brighten the face in both
  // pictures; the bulb is the only light the test adds.
  AddCamera({0.0f, 0.0f, -4.0f}, {0.0f, 0.0f, 0.0f});
  GameObject& bulb = scene().CreateObject("bulb");
  bulb.transform().localPosition = {0.0f, 0.0f, -2.0f};
  Light& light = bulb.AddComponent<Light>();
  light.type = Light::Type::Point;
  AddMesh("box", PrimitiveMesh::Box, {0.0f, 0.0f, 0.0f}, kRed);
  // The bulb is at z = -2 and the unit box's front face at z = -0.5, so they are 1.5 apart: inside
  // a range of 4, outside a range of 1.
  light.range = 4.0f;
  Render();
  const float inRange = Centre().r;
  light.range = 1.0f;  // the box face is 1.5 away
  Render();
  const float outOfRange = Centre().r;
  EXPECT_GT(inRange, outOfRange + 0.15f);
}

// Worn parts and fitted parts must look apart at a glance.
TEST_F(SceneRendererTest, RustAndChromeVersionsOfTheSameBoxLookClearlyDifferent) {
  FrontView();
  MeshRenderer& box = AddMesh("part", PrimitiveMesh::Box, {0.0f, 0.0f, 0.0f}, kRed, Vector3(1.5f));
  // Averages a block of 20 by 20 pixels round the centre, because a patterned surface varies from
  // pixel to pixel and a single sample could hit an odd spot. It reads the current picture, so it
  // must be called after Render and before the next one.
  auto faceAverage = [this]() {
    Color sum(0.0f);
    int count = 0;
    for (int y = kHeight / 2 - 10; y < kHeight / 2 + 10; ++y)
      for (int x = kWidth / 2 - 10; x < kWidth / 2 + 10; ++x, ++count) sum += gl.PixelAt(x, y);
    return sum / float(count);
  };
  box.material.pattern = Material::Pattern::Rust;
  box.material.shininess = 0.8f;  // rust stays matte whatever the paint was
  Render();
  const Color rust = faceAverage();
  box.material.pattern = Material::Pattern::Chrome;
  Render();
  const Color chrome = faceAverage();
  box.material.pattern = Material::Pattern::None;
  Render();
  const Color paint = faceAverage();

  // The distance between the two average colours in RGB; the conversion to Vector3 drops alpha.
  const float difference = glm::length(Vector3(rust) - Vector3(chrome));
  EXPECT_GT(difference, 0.25f) << "rust " << glm::length(Vector3(rust)) << " chrome "
                               << glm::length(Vector3(chrome));
  EXPECT_GT(Brightness(chrome), Brightness(rust) + 0.1f);
  // Rust is duller and less saturated than the paint underneath.
  EXPECT_LT(rust.r - rust.g, paint.r - paint.g);
}

TEST_F(SceneRendererTest, CheckerFloorShowsTwoTones) {
  AddCamera({0.0f, 3.0f, -3.0f}, {0.0f, 0.0f, 0.0f});
  AddDirectionalLight({0.0f, -1.0f, 0.2f});
  MeshRenderer& floor = AddMesh("floor", PrimitiveMesh::Plane, {0.0f, 0.0f, 0.0f}, {0.8f, 0.8f, 0.8f, 1.0f},
                                {8.0f, 1.0f, 8.0f});
  floor.material.pattern = Material::Pattern::Checker;
  floor.material.patternScale = 2.0f;
  Render();
  // The extremes start at the opposite ends of the range, so the first sample replaces both unless
  // it is itself pure black or white. One row across the floor is enough to meet both tones.
  float darkest = 1.0f, brightest = 0.0f;
  for (int x = 20; x < kWidth - 20; x += 3) {
    const float b = Brightness(gl.PixelAt(x, kHeight / 3));
    darkest = std::min(darkest, b);
    brightest = std::max(brightest, b);
  }
  EXPECT_GT(brightest, darkest * 1.4f);
}

class ShadowTest : public SceneRendererTest {
 protected:
  // A lit floor seen from above and in front; the light comes from -x.
  void Floor() {
    AddCamera({0.0f, 6.0f, -6.0f}, {0.0f, 0.0f, 0.0f});
    AddMesh("floor", PrimitiveMesh::Plane, {0.0f, 0.0f, 0.0f}, {0.7f, 0.7f, 0.7f, 1.0f},
            {20.0f, 1.0f, 20.0f});
  }
  // Returns the light so that a test can switch it or its shadow off between two pictures.
  Light& Sun(bool castsShadows) { return AddDirectionalLight({1.0f, -1.0f, 0.0f}, castsShadows); }
};

TEST_F(ShadowTest, DarkensTheFloorOnTheSideAwayFromTheLight) {
  Floor();
  Light& sun = Sun(true);
  // The box spans x = -0.5 .. 0.5 and y = 0.5 .. 1.5, and a point at (x, y) throws its shadow to x
  // + y on the floor: from -0.5 + 0.5 = 0 to 0.5 + 1.5 = 2. The sample at 1.2 is inside that span,
  // and the camera's line to it passes beside the box.
  AddMesh("box", PrimitiveMesh::Box, {0.0f, 1.0f, 0.0f}, kRed);
  // Along (1, -1, 0) the box's shadow covers x = 0 .. 2 (screen left, as the camera looks along +z).
  const Vector3 away{1.2f, 0.0f, 0.0f}, towards{-1.2f, 0.0f, 0.0f};
  Render();
  const Color shaded = PixelOf(away), lit = PixelOf(towards);
  sun.castsShadows = false;
  Render();
  const Color unshadowedAway = PixelOf(away), unshadowedTowards = PixelOf(towards);

  EXPECT_LT(Brightness(shaded), Brightness(lit) * 0.75f);
  // Comparing the same spot with the shadow off rules out that the two sides of the floor are just
  // lit differently.
  EXPECT_LT(Brightness(shaded), Brightness(unshadowedAway) * 0.75f);
  // The floor itself lies at y = 0 and casts nothing.
  EXPECT_TRUE(Near(lit, unshadowedTowards));
}

TEST_F(ShadowTest, OverlappingShadowsDarkenOnlyOnce) {
  Floor();
  Sun(true);
  AddMesh("box", PrimitiveMesh::Box, {0.0f, 1.0f, 0.0f}, kRed);
  Render();
  const Color single = PixelOf({1.2f, 0.0f, 0.0f});
  // The twin shares the box's centre, which throws its shadow to x = 1, so the two shadows overlap
  // at the sampled spot. Darkening once per object would make the second picture darker there.
  AddMesh("twin", PrimitiveMesh::Sphere, {0.0f, 1.0f, 0.0f}, kRed);
  Render();
  EXPECT_TRUE(Near(PixelOf({1.2f, 0.0f, 0.0f}), single));
}

TEST_F(ShadowTest, NeedsAnEnabledShadowCastingDirectionalLight) {
  Floor();
  Light& sun = Sun(false);
  AddMesh("box", PrimitiveMesh::Box, {0.0f, 1.0f, 0.0f}, kRed);
  Render();
  const Color reference = PixelOf({1.2f, 0.0f, 0.0f});
  // Added only after the reference picture is taken. Being disabled, it may bring neither extra
  // light nor a shadow, so the picture must not change.
  Light& shadowing = Sun(true);
  shadowing.enabled = false;
  Render();
  EXPECT_TRUE(Near(PixelOf({1.2f, 0.0f, 0.0f}), reference));
  (void)sun;
}

TEST_F(SceneRendererTest, TextMeshDrawsItsColourReadingToTheRight) {
  AddCamera({0.0f, 0.0f, -4.0f}, {0.0f, 0.0f, 0.0f});
  GameObject& label = scene().CreateObject("label");
  TextMesh& text = label.AddComponent<TextMesh>();
  text.text = "HHHH";
  text.color = {0.1f, 0.9f, 0.2f, 1.0f};
  text.characterSize = 0.6f;
  // The anchor is at the origin, which the camera looks straight at, so the text should start in
  // the middle column of the screen.
  text.anchor = TextAnchor::MiddleLeft;
  Render();
  int green = 0, leftOfAnchor = 0;
  for (int y = 0; y < kHeight; ++y)
    for (int x = 0; x < kWidth; ++x) {
      const Color pixel = gl.PixelAt(x, y);
      // Counts pixels close to the text's colour (green 0.9, red 0.1); the thresholds leave room
      // for blended edges.
      if (pixel.g > 0.6f && pixel.r < 0.3f) {
        ++green;
        // Two pixels of slack to the left of the anchor. World +x is screen left in this view, so
        // text laid out along +x would be caught here.
        if (x < kWidth / 2 - 2) ++leftOfAnchor;
      }
    }
  EXPECT_GT(green, 100);
  EXPECT_EQ(leftOfAnchor, 0);  // the text starts at its anchor and runs to the right on screen

  text.enabled = false;
  Render();
  EXPECT_TRUE(Near(gl.PixelAt(kWidth / 2 + 10, kHeight / 2), kClear));
}

TEST_F(SceneRendererTest, TextIsHiddenBehindAMeshInFrontOfIt) {
  AddCamera({0.0f, 0.0f, -4.0f}, {0.0f, 0.0f, 0.0f});
  TextMesh& text = scene().CreateObject("label").AddComponent<TextMesh>();
  text.text = "HHH";
  text.color = {0.1f, 0.9f, 0.2f, 1.0f};
  // The wall at z = -1 stands between the camera at z = -4 and the text at z = 0. It is unlit so
  // that its colour can be compared exactly.
  MeshRenderer& wall =
      AddMesh("wall", PrimitiveMesh::Box, {0.0f, 0.0f, -1.0f}, {0.5f, 0.5f, 0.5f, 1.0f}, {4.0f, 4.0f, 0.1f});
  wall.material.unlit = true;
  Render();
  EXPECT_TRUE(Near(Centre(), wall.material.color));
}

struct BlendCase {
  bool enabled;
  GLenum source, destination;
};

// A box, a shadow-casting light and a text are all in the scene, so state left over from drawing
// any of them would show. Blending must come back as the caller had it, while depth test, stencil
// test and culling must be off whatever was drawn.
TEST_F(SceneRendererTest, LeavesTheStateTheUiPassExpects) {
  FrontView();
  AddMesh("box", PrimitiveMesh::Box, {0.0f, 1.0f, 0.0f}, kRed);
  AddDirectionalLight({1.0f, -1.0f, 0.0f}, true);
  scene().CreateObject("label").AddComponent<TextMesh>().text = "A";
  // Three different settings, so that a renderer which resets blending to one fixed state can't
  // pass them all.
  for (const BlendCase blend : {BlendCase{true, GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA},
                                BlendCase{false, GL_ONE, GL_ZERO}, BlendCase{true, GL_ONE, GL_ONE}}) {
    if (blend.enabled)
      glEnable(GL_BLEND);
    else
      glDisable(GL_BLEND);
    glBlendFunc(blend.source, blend.destination);
    Render();
    EXPECT_EQ(glIsEnabled(GL_BLEND), blend.enabled ? GL_TRUE : GL_FALSE);
    GLint source = 0, destination = 0;
    glGetIntegerv(GL_BLEND_SRC_RGB, &source);
    glGetIntegerv(GL_BLEND_DST_RGB, &destination);
    EXPECT_EQ(GLenum(source), blend.source);
    EXPECT_EQ(GLenum(destination), blend.destination);
    EXPECT_EQ(glIsEnabled(GL_DEPTH_TEST), GL_FALSE);
    EXPECT_EQ(glIsEnabled(GL_STENCIL_TEST), GL_FALSE);
    EXPECT_EQ(glIsEnabled(GL_CULL_FACE), GL_FALSE);
    // Starts as the opposite of the expected value, so a query that writes nothing fails the test;
    // `program` starts at -1 for the same reason.
    GLboolean depthWrites = GL_FALSE;
    glGetBooleanv(GL_DEPTH_WRITEMASK, &depthWrites);
    EXPECT_EQ(depthWrites, GL_TRUE);
    GLint program = -1;
    glGetIntegerv(GL_CURRENT_PROGRAM, &program);
    EXPECT_EQ(program, 0);
  }
}

TEST_F(SceneRendererTest, DrawsEachShapeAndSurfaceInOneCallWhateverTheObjectCount) {
  FrontView();
  // Fifty spheres and fifty boxes in ten columns (x = -5 .. 4) and ten rows (z = 0 .. 9): two
  // shapes with one surface make two calls.
  for (int i = 0; i < 100; ++i)
    AddMesh("crate", i % 2 ? PrimitiveMesh::Box : PrimitiveMesh::Sphere,
            {float(i % 10) - 5.0f, 0.0f, float(i / 10)}, kRed, Vector3(0.3f));
  Render();
  EXPECT_EQ(renderer->lastDrawCalls(), 2);
  // The new crates reuse the box shape with another surface, which adds exactly one call for all
  // ten.
  for (int i = 0; i < 10; ++i)
    AddMesh("rusty crate", PrimitiveMesh::Box, {float(i) - 5.0f, 1.0f, 0.0f}, kRed, Vector3(0.3f))
        .material.pattern = Material::Pattern::Rust;
  Render();
  EXPECT_EQ(renderer->lastDrawCalls(), 3);
}

// Objects of one shape with different surfaces are drawn by different
// programs from one instance buffer: each draw must start at its own objects.
TEST_F(SceneRendererTest, EachSurfaceDrawsItsOwnObjectsOfAShape) {
  FrontView();
  const Color green{0.1f, 0.9f, 0.2f, 1.0f};
  AddMesh("plain", PrimitiveMesh::Box, {0.8f, 0.0f, 0.0f}, kRed, Vector3(0.6f));
  MeshRenderer& lamp = AddMesh("lamp", PrimitiveMesh::Box, {-0.8f, 0.0f, 0.0f}, green, Vector3(0.6f));
  lamp.material.unlit = true;
  Render();
  // Boxes scaled to 0.6 have their front face at z = -0.3, so both samples lie in the middle of a
  // face. If a draw started at the wrong object, a box would be missing or wear the other's look.
  const Color plain = PixelOf({0.8f, 0.0f, -0.3f});
  EXPECT_GT(plain.r, 2.0f * plain.g) << "the plain box is lit red where it stands";
  EXPECT_TRUE(Near(PixelOf({-0.8f, 0.0f, -0.3f}), green)) << "the unlit box is flat green where it stands";
}

// Plain and unlit share a program, and so do checker and stripes, which
// tell their objects apart: drawn together in one call, each keeps its look.
TEST_F(SceneRendererTest, SurfacesSharingAProgramDrawInOneCallEachWithItsLook) {
  const Color green{0.1f, 0.9f, 0.2f, 1.0f};
  // A box and the look expected of it. The unlit one has a stripes pattern but expects a single
  // tone, as unlit wins over the pattern.
  struct Box {
    const char* name;
    float x;
    Material::Pattern pattern;
    bool unlit;
    bool twoTones;
  };
  struct Case {
    Box boxes[2];
  };
  const Case cases[] = {
      {{{"plain", 0.6f, Material::Pattern::None, false, false},
        {"unlit stripes", -0.6f, Material::Pattern::Stripes, true, false}}},
      {{{"checker", 0.6f, Material::Pattern::Checker, false, true},
        {"stripes", -0.6f, Material::Pattern::Stripes, false, true}}},
  };
  for (const Case& c : cases) {
    // Without this the first case's boxes would still be there, overlapping the new ones and
    // upsetting the call count. The camera and light go with the old scene, so FrontView has to
    // follow.
    engine.LoadScene("render test", {});  // a fresh scene for each case
    FrontView();
    for (const Box& b : c.boxes) {
      MeshRenderer& box = AddMesh(b.name, PrimitiveMesh::Box, {b.x, 0.0f, 0.0f}, b.unlit ? green : kRed, Vector3(0.8f));
      box.material.pattern = b.pattern;
      box.material.patternScale = 6.0f;
      box.material.unlit = b.unlit;
    }
    Render();
    EXPECT_EQ(renderer->lastDrawCalls(), 1) << c.boxes[0].name << " and " << c.boxes[1].name;
    for (const Box& b : c.boxes) {
      float darkest = 1.0f, brightest = 0.0f;
      for (int i = -3; i <= 3; ++i) {
        // Seven points on the front face, at z = -0.4 for a box scaled to 0.8. They run from -0.3
        // to 0.3 in x and -0.15 to 0.15 in y, inside the face's half size of 0.4. The line slants
        // so that it crosses a pattern changing along either axis.
        const Color pixel = PixelOf({b.x + 0.1f * float(i), 0.05f * float(i), -0.4f});
        darkest = std::min(darkest, Brightness(pixel));
        brightest = std::max(brightest, Brightness(pixel));
        if (b.unlit) {
          EXPECT_TRUE(Near(pixel, green)) << b.name << " is flat green at " << i;
        }
      }
      if (b.twoTones) {
        EXPECT_GT(brightest, darkest * 1.4f) << b.name;
      } else {
        // A plain lit face may still shade a little from point to point, so up to a fifth is
        // allowed, well under the 1.4 that counts as two tones.
        EXPECT_LT(brightest, darkest * 1.2f) << b.name;
      }
    }
  }
}

}  // namespace
}  // namespace redline::render
