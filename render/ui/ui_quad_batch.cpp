/*
 * Turns UI rects into coloured, clipped and rotated quads on the CPU. The batch is stateful: the
 * scissor and spin in force when AddQuad runs apply to that quad and stay until replaced, so
 * callers set both first. LinearFill trims a quad and its uv together before it is added, while
 * RadialOriginAngle supplies an angle that travels in the vertex params.
 */
#include "render/ui/ui_quad_batch.h"

#include <cmath>

namespace redline::render {

ScissorBox ScissorBox::Of(const Rect& pixels) {
  // Edges are rounded, not the size, so rects sharing an edge stay flush: 10.4 to 20.6 gives x 10,
  // width 11.
  const int x0 = int(std::lround(pixels.min.x)), y0 = int(std::lround(pixels.min.y));
  const int x1 = int(std::lround(pixels.max.x)), y1 = int(std::lround(pixels.max.y));
  return {x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
}

UiSpin UiSpin::ThenTurnedAbout(Vector2 pivot, float radians) const {
  // A zero or non-finite angle adds no turn, so a NaN never spreads to the children.
  if (radians == 0.0f || !std::isfinite(radians)) return *this;
  const float c = std::cos(radians), s = std::sin(radians);
  const glm::mat2 turn{c, s, -s, c};  // columns
  // Child first, then this: p -> this(turn * (p - pivot) + pivot).
  UiSpin composed;
  composed.turned = true;
  composed.linear = linear * turn;
  // Keeps the pivot fixed: under a quarter turn (10, 0) goes to (0, 10), and the offset (10, -10)
  // brings it back.
  composed.offset = linear * (pivot - turn * pivot) + offset;
  return composed;
}

void UiQuadBatch::Clear() {
  vertices_.clear();
  ranges_.clear();
  scissor_.reset();
  spin_ = {};
}

void UiQuadBatch::AddQuad(const Rect& pixels, const Rect& uv, Color color, Vector2 spriteSize,
                          Vector4 params) {
  // Must run before the vertices are pushed, since quadCount() gives the new range its first quad.
  if (ranges_.empty() || ranges_.back().scissor != scissor_) ranges_.push_back({quadCount(), 0, scissor_});
  ++ranges_.back().quadCount;
  // Corners in the order the index buffer expects: bottom-left, bottom-right, top-right, top-left.
  vertices_.push_back({spin_.Apply(pixels.min), uv.min, color, spriteSize, params});
  vertices_.push_back(
      {spin_.Apply({pixels.max.x, pixels.min.y}), {uv.max.x, uv.min.y}, color, spriteSize, params});
  vertices_.push_back({spin_.Apply(pixels.max), uv.max, color, spriteSize, params});
  vertices_.push_back(
      {spin_.Apply({pixels.min.x, pixels.max.y}), {uv.min.x, uv.max.y}, color, spriteSize, params});
}

std::optional<FilledPart> LinearFill(const Rect& pixels, Image::FillMethod method, int origin, float amount) {
  // Negated so that NaN is rejected too.
  if (!(amount > 0.0f)) return std::nullopt;
  amount = std::min(amount, 1.0f);
  FilledPart part{pixels, Rect{Vector2(0.0f), Vector2(1.0f)}};
  const int axis = method == Image::FillMethod::Vertical ? 1 : 0;
  // Origin 0 is Left / Bottom, 1 Right / Top: the fill grows from that edge.
  const float length = pixels.max[axis] - pixels.min[axis];
  // For pixels 0 to 100 and amount 0.25, origin 1 keeps 75 to 100 with uv 0.75 to 1.
  if (origin == 1) {
    part.pixels.min[axis] = pixels.max[axis] - length * amount;
    part.uv.min[axis] = 1.0f - amount;
  } else {
    part.pixels.max[axis] = pixels.min[axis] + length * amount;
    part.uv.max[axis] = amount;
  }
  return part;
}

float RadialOriginAngle(int origin360) {
  constexpr float kHalfPi = 1.57079632679f;
  switch (origin360) {
    case Image::Origin360Right:
      return 0.0f;
    case Image::Origin360Top:
      return kHalfPi;
    case Image::Origin360Left:
      return 2.0f * kHalfPi;
    default:
      return -kHalfPi;  // Bottom
  }
}

}  // namespace redline::render
