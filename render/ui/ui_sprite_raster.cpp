/*
 * Turns a shape and a pixel position into a colour by measuring signed distances, negative inside
 * an edge and positive outside. RasteriseSpriteRows walks the pixels of a square, SpriteTexel
 * works out the sizes for each, and Sprite picks the shape, joins its parts with min, cuts them
 * with max, and turns the result into alpha through Cover. Cover expects pixels, so a distance
 * measured in icon units is scaled back up first. Colours stay unmultiplied until the bytes are
 * written. Nothing here keeps state between pixels, so rows can be drawn in any order.
 */
#include "render/ui/ui_sprite_raster.h"

#include <algorithm>
#include <cmath>

namespace redline::render {
namespace {

constexpr float kPi = 3.14159265f;

float Clamp01(float v) { return std::clamp(v, 0.0f, 1.0f); }
float Mix(float a, float b, float t) { return a + (b - a) * t; }
Vector3 Mix(Vector3 a, Vector3 b, float t) { return a + (b - a) * t; }
float Sign(float v) { return v > 0.0f ? 1.0f : v < 0.0f ? -1.0f : 0.0f; }
float Length(Vector2 v) { return std::sqrt(v.x * v.x + v.y * v.y); }
float Dot(Vector2 a, Vector2 b) { return a.x * b.x + a.y * b.y; }
// The edges may be given in falling order, which turns the ramp round: with edges 1 and 0, x =
// 0.25 gives t = 0.75 and a result of about 0.84. Equal edges would divide by zero.
float SmoothStep(float edge0, float edge1, float x) {
  const float t = Clamp01((x - edge0) / (edge1 - edge0));
  return t * t * (3.0f - 2.0f * t);
}

// Coverage of a pixel whose centre is `d` pixels outside an edge.
float Cover(float d) { return Clamp01(0.5f - d); }

// Signed distance to a box of half size h with corners of radius r. The radius is capped at the
// shorter half side, so passing a large one gives a pill: h = {10, 4} with r = 9 uses 4, and p =
// {10, 0} then lies exactly on the edge. The first term of the sum measures outside the corners,
// the second inside the box.
float Box(Vector2 p, Vector2 h, float r) {
  r = std::min(r, std::min(h.x, h.y));
  const Vector2 q{std::abs(p.x) - h.x + r, std::abs(p.y) - h.y + r};
  return Length({std::max(q.x, 0.0f), std::max(q.y, 0.0f)}) + std::min(std::max(q.x, q.y), 0.0f) - r;
}

// Unsigned distance to the line from a to b; callers subtract half a thickness to get a bar with
// round ends. The two points must differ, or the division has a zero divisor.
float Segment(Vector2 p, Vector2 a, Vector2 b) {
  const Vector2 pa = p - a, ba = b - a;
  const float t = Clamp01(Dot(pa, ba) / Dot(ba, ba));
  return Length(pa - ba * t);
}

// Compares squared distances to the three edges, so one root at the end is enough. The point is
// inside when it lies on the inner side of all three; s carries the winding, so the corners may be
// listed in either direction.
float Triangle(Vector2 p, Vector2 p0, Vector2 p1, Vector2 p2) {
  const Vector2 e0 = p1 - p0, e1 = p2 - p1, e2 = p0 - p2;
  const Vector2 v0 = p - p0, v1 = p - p1, v2 = p - p2;
  const Vector2 pq0 = v0 - e0 * Clamp01(Dot(v0, e0) / Dot(e0, e0));
  const Vector2 pq1 = v1 - e1 * Clamp01(Dot(v1, e1) / Dot(e1, e1));
  const Vector2 pq2 = v2 - e2 * Clamp01(Dot(v2, e2) / Dot(e2, e2));
  const float s = Sign(e0.x * e2.y - e0.y * e2.x);
  const float distance = std::min({Dot(pq0, pq0), Dot(pq1, pq1), Dot(pq2, pq2)});
  const float side = std::min({s * (v0.x * e0.y - v0.y * e0.x), s * (v1.x * e1.y - v1.y * e1.x),
                               s * (v2.x * e2.y - v2.y * e2.x)});
  return -std::sqrt(distance) * Sign(side);
}

// Takes the nearest edge for the distance and flips the sign at each edge crossed by a ray from p,
// so outlines with inward corners work too. An odd number of crossings means inside.
float Polygon6(Vector2 p, const Vector2 (&v)[6]) {
  float d = Dot(p - v[0], p - v[0]);
  float s = 1.0f;
  for (int i = 0, j = 5; i < 6; j = i, i++) {
    const Vector2 e = v[j] - v[i];
    const Vector2 w = p - v[i];
    const Vector2 b = w - e * Clamp01(Dot(w, e) / Dot(e, e));
    d = std::min(d, Dot(b, b));
    // One end of the edge is tested with >= and the other with <, so a ray through a corner shared
    // by two edges is not counted twice.
    const bool c0 = p.y >= v[i].y, c1 = p.y < v[j].y, c2 = e.x * w.y > e.y * w.x;
    if ((c0 && c1 && c2) || (!c0 && !c1 && !c2)) s = -s;
  }
  return s * std::sqrt(d);
}

// Folds the plane by mirroring until one half edge stands for all ten, then measures to that edge
// alone. r is the radius of the tips and rf sets how deep the notches go. The mirror formula holds
// only because k1 and k2 have unit length.
float Star5(Vector2 p, float r, float rf) {
  const Vector2 k1{0.809016994375f, -0.587785252292f};
  const Vector2 k2{-k1.x, k1.y};
  p.x = std::abs(p.x);
  p -= 2.0f * std::max(Dot(k1, p), 0.0f) * k1;
  p -= 2.0f * std::max(Dot(k2, p), 0.0f) * k2;
  p.x = std::abs(p.x);
  p.y -= r;
  const Vector2 ba = rf * Vector2(-k1.y, k1.x) - Vector2(0.0f, 1.0f);
  const float h = std::clamp(Dot(p, ba) / Dot(ba, ba), 0.0f, r);
  return Length(p - ba * h) * Sign(p.y * ba.x - p.x * ba.y);
}

// An arc of radius r about the origin, kept where |angle from +y| <= halfSweep.
float Arc(Vector2 p, float r, float width, float halfSweep) {
  // The width counts to each side of r, so the band is twice as thick as the argument.
  const float ring = std::abs(Length(p) - r) - width;
  // The angle past the end times the radius is a length along the arc, which keeps the cut ends in
  // the same units as the ring. Swapping the arguments of atan2 measures from +y.
  const float beyond = (std::abs(std::atan2(p.x, p.y)) - halfSweep) * Length(p);
  return std::max(ring, beyond);
}

// A dollar sign about 1.4 units tall.
float Dollar(Vector2 q) {
  constexpr float t = 0.085f;
  const Vector2 a = q - Vector2(0.0f, 0.21f);
  const Vector2 b = q - Vector2(0.0f, -0.21f);
  // Two rings touch at the origin; the upper one loses its lower right quarter and the lower one
  // its upper left, which leaves an S. The large value puts the missing quarter far outside, so
  // min ignores it.
  const float upper = (a.x > 0.0f && a.y < 0.0f) ? 1e3f : std::abs(Length(a) - 0.21f) - t;
  const float lower = (b.x < 0.0f && b.y > 0.0f) ? 1e3f : std::abs(Length(b) - 0.21f) - t;
  const float bar = Box(q, {0.05f, 0.66f}, 0.0f);
  return std::min({upper, lower, bar});
}

float Speaker(Vector2 q) {
  const float box = Box(q - Vector2(-0.6f, 0.0f), {0.18f, 0.24f}, 0.05f);
  const float cone = Triangle(q, {-0.62f, 0.0f}, {-0.02f, 0.62f}, {-0.02f, -0.62f});
  return std::min(box, cone);
}

// A motorcycle side on, facing right, in units where the rect's height is
// 2 and its width 2 * kMotoAspect: drawn for a picture that much wider than
// tall, it fills it and keeps its wheels round.
constexpr float kMotoAspect = 1.7f;
// A tyre reaches 0.5 from its hub, so the wheels end at y = -0.98 and x = ±1.58, just within the
// picture's limits of 1 and 1.7.
constexpr Vector2 kRearHub{-1.08f, -0.48f}, kFrontHub{1.08f, -0.48f};
float MotoTyres(Vector2 q) {
  return std::min(std::abs(Length(q - kRearHub) - 0.4f) - 0.1f, std::abs(Length(q - kFrontHub) - 0.4f) - 0.1f);
}
float MotoEngine(Vector2 q) { return Box(q - Vector2(-0.05f, -0.3f), {0.36f, 0.22f}, 0.06f); }
// Everything but the tyres, which callers add themselves because they are shaded differently. The
// engine has its own function for the same reason.
float MotoBody(Vector2 q) {
  const float hubs = std::min(Length(q - kRearHub), Length(q - kFrontHub)) - 0.1f;
  const float swingArm = Segment(q, kRearHub, {-0.3f, -0.28f}) - 0.07f;
  const float frame = Segment(q, {-0.45f, 0.12f}, {0.7f, 0.4f}) - 0.08f;
  const float seat = Box(q - Vector2(-0.72f, 0.22f), {0.5f, 0.08f}, 0.06f);
  const float tail = Triangle(q, {-1.25f, 0.16f}, {-1.62f, 0.4f}, {-1.0f, 0.32f});
  const float tank = Box(q - Vector2(0.1f, 0.3f), {0.4f, 0.17f}, 0.15f);
  const float fork = Segment(q, kFrontHub, {0.74f, 0.44f}) - 0.06f;
  const float bar = Segment(q, {0.74f, 0.44f}, {0.5f, 0.66f}) - 0.05f;
  const float lamp = Length(q - Vector2(0.92f, 0.3f)) - 0.13f;
  const float exhaust = Segment(q, {-0.2f, -0.5f}, {-1.3f, -0.12f}) - 0.075f;
  return std::min({MotoEngine(q), swingArm, frame, seat, tail, tank, fork, bar, hubs, lamp, exhaust});
}

Vector4 White(float coverage) { return {1.0f, 1.0f, 1.0f, coverage}; }
Vector4 Shaded(float shade, float coverage) { return {shade, shade, shade, coverage}; }

// p: pixels from the rect's centre; h: its half size; s: its short half side.
Vector4 Sprite(UiShape shape, Vector2 uv, Vector2 p, Vector2 h, float s) {
  // Distances taken from q must be multiplied by s before Cover: with s = 128, 0.01 units are 1.28
  // pixels. The caller keeps s above zero.
  const Vector2 q = p / s;  // icon units: the short half side is 1
  switch (shape) {
    case UiShape::kRounded:
      return White(Cover(Box(p, h, 0.4f * s)));
    case UiShape::kPanel: {
      const float d = Box(p, h, 0.4f * s);
      return Shaded(Mix(0.78f, 1.0f, SmoothStep(0.0f, 0.3f * s, -d)), Cover(d));
    }
    case UiShape::kButton: {
      // The raised face is moved up by half the lip and shortened by as much at each end, so its
      // top meets the button's top and a darker strip stays below. At 256 pixels the strip is
      // about 36 high.
      const float lip = 0.14f * 2.0f * h.y;
      const float body = Box(p - Vector2(0.0f, 0.5f * lip), {h.x, h.y - 0.5f * lip}, 0.4f * s);
      return Shaded(Mix(0.62f, 1.0f, Cover(body)), Cover(Box(p, h, 0.4f * s)));
    }
    case UiShape::kCircle:
      return White(Cover(Length(p) - s));
    case UiShape::kRing: {
      // At least 1.5 pixels thick, so small rings stay visible: s = 10 would otherwise give 1.2.
      // The outer edge stays at s either way.
      const float w = std::max(0.12f * s, 1.5f);
      return White(Cover(std::abs(Length(p) - (s - 0.5f * w)) - 0.5f * w));
    }
    case UiShape::kBar:
      return White(Cover(Box(p, h, s)));
    case UiShape::kCoin: {
      Vector3 colour{1.0f, 0.8f, 0.2f};
      colour = Mix(colour, {0.82f, 0.56f, 0.1f}, Cover((std::abs(Length(q) - 0.86f) - 0.07f) * s));
      // Scaling the point up shrinks the sign, and dividing the distance by the same factor keeps
      // its edge one pixel soft.
      colour = Mix(colour, {0.7f, 0.46f, 0.06f}, Cover(Dollar(q * 1.5f) / 1.5f * s));
      return {colour, Cover((Length(q) - 1.0f) * s)};
    }
    case UiShape::kRewardedAd: {
      const float play = Triangle(q, {-0.32f, -0.45f}, {0.5f, 0.0f}, {-0.32f, 0.45f});
      return Shaded(Mix(1.0f, 0.22f, Cover(play * s)), Cover(Box(p, h, 0.3f * s)));
    }
    case UiShape::kGaugeArc:
      return White(Cover(Arc(p, 0.88f * s, 0.12f * s, 0.75f * kPi)));
    case UiShape::kGaugeDial: {
      const float r = Length(p);
      // The distance is reversed here, so the cover is full outside 0.92 * s and the rim gets the
      // lighter shade.
      float shade = Mix(0.14f, 0.36f, Cover(0.92f * s - r));  // face, then a lighter rim
      const float angle = std::atan2(p.x, p.y);
      const float step = 1.5f * kPi / 10.0f;
      // Rounds to the nearest of eleven ticks, 27 degrees apart: straight up gives k = 5. The
      // clamp keeps ticks out of the gap at the bottom.
      const float k = std::clamp(std::floor((angle + 0.75f * kPi) / step + 0.5f), 0.0f, 10.0f);
      const float tick =
          std::max(std::abs(angle - (-0.75f * kPi + k * step)) * r - 0.03f * s, std::abs(r - 0.78f * s) - 0.09f * s);
      shade = Mix(shade, 0.92f, Cover(tick));
      return Shaded(shade, Cover(r - s));
    }
    case UiShape::kNeedle: {
      // Runs from 0 at the bottom to 1 at the top, where a tenth of the width is left. The lower
      // limit on the divisor covers a rect without height.
      const float t = Clamp01((p.y + h.y) / std::max(2.0f * h.y, 1.0f));
      const float halfWidth = Mix(h.x, 0.1f * h.x, t);
      return White(Cover(std::max(std::abs(p.x) - halfWidth, std::abs(p.y) - h.y)));
    }
    case UiShape::kIconStamina: {
      // Listed in order round the outline, since Polygon6 joins each corner to the next and the
      // last to the first.
      static constexpr Vector2 kBolt[6] = {{0.2f, 0.95f},   {-0.5f, -0.1f}, {-0.05f, -0.1f},
                                           {-0.2f, -0.95f}, {0.5f, 0.15f},  {0.05f, 0.15f}};
      return White(Cover(Polygon6(q, kBolt) * s));
    }
    case UiShape::kIconPower: {
      const float base = Length(q - Vector2(0.0f, -0.38f)) - 0.55f;
      const float tip = Triangle(q, {-0.53f, -0.25f}, {0.0f, 0.95f}, {0.53f, -0.25f});
      const float inner = Length(q - Vector2(0.0f, -0.45f)) - 0.25f;
      return Shaded(Mix(1.0f, 0.7f, Cover(inner * s)), Cover(std::min(base, tip) * s));
    }
    case UiShape::kIconIncome:
      return White(Cover(Dollar(q * 0.72f) / 0.72f * s));
    case UiShape::kLock: {
      const float body = Box(q - Vector2(0.0f, -0.35f), {0.7f, 0.55f}, 0.12f);
      const Vector2 c = q - Vector2(0.0f, 0.2f);
      // A half ring on top and two straight legs below it. The legs run 0.3 down behind the body,
      // whose top is level with their start, so no gap shows.
      const float shackle = c.y >= 0.0f ? std::abs(Length(c) - 0.42f) - 0.12f
                                        : std::max(std::abs(std::abs(c.x) - 0.42f) - 0.12f, -c.y - 0.3f);
      const float hole = Length(q - Vector2(0.0f, -0.32f)) - 0.13f;
      return Shaded(Mix(1.0f, 0.3f, Cover(hole * s)), Cover(std::min(body, shackle) * s));
    }
    case UiShape::kStar:
      return White(Cover(Star5(q - Vector2(0.0f, -0.06f), 0.95f, 0.45f) * s));
    case UiShape::kArrowLeft:
    case UiShape::kArrowRight: {
      const Vector2 a{shape == UiShape::kArrowLeft ? -q.x : q.x, q.y};
      const float head = Triangle(a, {0.95f, 0.0f}, {0.1f, 0.75f}, {0.1f, -0.75f});
      const float shaft = Box(a - Vector2(-0.4f, 0.0f), {0.52f, 0.22f}, 0.0f);
      return White(Cover(std::min(head, shaft) * s));
    }
    case UiShape::kFinger: {
      const float finger = Segment(q, {-0.15f, -0.2f}, {-0.15f, 0.78f}) - 0.17f;
      const float palm = Box(q - Vector2(0.08f, -0.52f), {0.45f, 0.4f}, 0.2f);
      // A band on both sides of the edge, but the alpha cuts off the outer half, so only the inner
      // dark line is seen.
      const float outline = std::abs(std::min(finger, palm)) - 0.04f;
      return Shaded(Mix(1.0f, 0.25f, Cover(outline * s)), Cover(std::min(finger, palm) * s));
    }
    case UiShape::kSpeakerWaves: {
      const Vector2 c = q - Vector2(-0.1f, 0.0f);
      const float rings = std::min(std::abs(Length(c) - 0.45f) - 0.07f, std::abs(Length(c) - 0.75f) - 0.07f);
      const float waves = std::max(rings, (std::abs(std::atan2(c.y, c.x)) - 0.8f) * Length(c));
      return White(Cover(std::min(Speaker(q), waves) * s));
    }
    case UiShape::kSpeakerCrossed: {
      const float cross =
          std::min(Segment(q, {0.3f, -0.3f}, {0.85f, 0.3f}), Segment(q, {0.3f, 0.3f}, {0.85f, -0.3f})) - 0.08f;
      return White(Cover(std::min(Speaker(q), cross) * s));
    }
    case UiShape::kGradient:
      return White(Clamp01(uv.y));
    case UiShape::kShadow: {
      const float r = Length((uv - 0.5f) * 2.0f);
      return {0.0f, 0.0f, 0.0f, 0.85f * SmoothStep(1.0f, 0.0f, r)};
    }
    case UiShape::kMotoLocked:
    case UiShape::kMotoUnlocked: {
      // Taken from uv rather than q, so the bike stretches with the rect: in a square it is
      // squeezed sideways, and a rect 1.7 times as wide as tall undoes that.
      const Vector2 m{(uv.x - 0.5f) * 2.0f * kMotoAspect, (uv.y - 0.5f) * 2.0f};
      const float tyres = MotoTyres(m), body = MotoBody(m);
      const float cover = Cover(std::min(tyres, body) * h.y);
      if (shape == UiShape::kMotoLocked) return Shaded(Mix(0.22f, 0.3f, Cover(tyres * h.y)), cover);
      // Light paint the image colour tints, with dark tyres and a dark engine.
      float shade = Mix(1.0f, 0.45f, Cover(MotoEngine(m) * h.y));
      shade = Mix(shade, 0.18f, Cover(tyres * h.y));
      return Shaded(shade, cover);
    }
    default:
      return Vector4(1.0f);
  }
}

std::uint8_t Unorm8(float v) { return std::uint8_t(std::lround(Clamp01(v) * 255.0f)); }

}  // namespace

// The floor of 0.5 on the short half side keeps the division into icon units finite for an empty
// rect.
Vector4 SpriteTexel(UiShape shape, Vector2 uv, Vector2 size) {
  const Vector2 h = 0.5f * size;
  return Sprite(shape, uv, (uv - 0.5f) * size, h, std::max(std::min(h.x, h.y), 0.5f));
}

// `out` needs (endRow - firstRow) * size * 4 bytes. Callers that split a picture must offset it
// themselves: at size 256, row 10 starts 10240 bytes in. An empty range writes nothing.
void RasteriseSpriteRows(UiShape shape, int size, int firstRow, int endRow, std::uint8_t* out) {
  const Vector2 rect{float(size)};
  for (int row = firstRow; row < endRow; ++row)
    for (int column = 0; column < size; ++column, out += 4) {
      // Sampled at the pixel's centre, as a draw over the square would be.
      const Vector2 uv{(float(column) + 0.5f) / rect.x, (float(row) + 0.5f) / rect.y};
      const Vector4 texel = SpriteTexel(shape, uv, rect);
      out[0] = Unorm8(texel.r * texel.a);  // premultiplied
      out[1] = Unorm8(texel.g * texel.a);
      out[2] = Unorm8(texel.b * texel.a);
      out[3] = Unorm8(texel.a);
    }
}

}  // namespace redline::render
