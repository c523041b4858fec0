#pragma once
// The UI pass's CPU side: every quad of a frame in one vertex array, cut into
// draw ranges wherever the scissor box changes. Kept between frames so a
// steady frame reuses its memory.
#include <cstddef>
#include <optional>
#include <vector>

#include "engine/core/math.h"
#include "engine/ui/image.h"
#include "engine/ui/rect.h"

namespace redline::render {

// The layout of one vertex as the UI shader reads it.
struct UiVertex {
  Vector2 position{0.0f};  // pixels, origin bottom-left
  Vector2 uv{0.0f};        // 0..1 over the whole sprite rect (atlas uv for text)
  Color color{1.0f};       // straight alpha
  Vector2 size{0.0f};      // the whole sprite rect in pixels
  Vector4 params{0.0f};    // shape id, radial fill amount (>= 1: none), origin angle, direction
};

// A scissor box in whole pixels.
struct ScissorBox {
  int x = 0, y = 0, width = 0, height = 0;
  bool operator==(const ScissorBox&) const = default;
  // Edges rounded to the nearest pixel; an inverted rect gives an empty box.
  static ScissorBox Of(const Rect& pixels);
  bool empty() const { return width <= 0 || height <= 0; }
};

// A turn of UI objects in screen pixels (p' = linear * p + offset): the
// composed z rotations of an object and its parents, each about its own
// pivot. Layout itself stays axis-aligned, as the hit test sees it.
struct UiSpin {
  glm::mat2 linear{1.0f};
  Vector2 offset{0.0f};
  bool turned = false;

  Vector2 Apply(Vector2 p) const { return turned ? linear * p + offset : p; }
  // This spin after a turn of `radians` (counter-clockwise) about `pivot`.
  UiSpin ThenTurnedAbout(Vector2 pivot, float radians) const;
};

struct UiDrawRange {
  std::size_t firstQuad = 0;
  std::size_t quadCount = 0;
  std::optional<ScissorBox> scissor;  // none: the whole viewport
};

class UiQuadBatch {
 public:
  void Clear();
  // The scissor box for the quads added from now on.
  void SetScissor(const std::optional<ScissorBox>& scissor) { scissor_ = scissor; }
  // The turn applied to the corners of the quads added from now on.
  void SetSpin(const UiSpin& spin) { spin_ = spin; }
  // Four vertices: `pixels` is the quad, `uv` its corners' uv (min at min).
  void AddQuad(const Rect& pixels, const Rect& uv, Color color, Vector2 spriteSize, Vector4 params);

  const std::vector<UiVertex>& vertices() const { return vertices_; }
  const std::vector<UiDrawRange>& ranges() const { return ranges_; }
  std::size_t quadCount() const { return vertices_.size() / 4; }

 private:
  std::vector<UiVertex> vertices_;
  std::vector<UiDrawRange> ranges_;
  std::optional<ScissorBox> scissor_;
  UiSpin spin_;
};

// The part of a sprite rect a horizontal or vertical fill shows, with the
// matching part of the 0..1 uv square; nothing when the amount is 0.
struct FilledPart {
  Rect pixels;
  Rect uv;
};
std::optional<FilledPart> LinearFill(const Rect& pixels, Image::FillMethod method, int origin, float amount);

// The radial fill's origin as an angle in radians (0 along +x, counter-clockwise).
float RadialOriginAngle(int origin360);

}  // namespace redline::render
