/*
 * Holds the GLSL for two programs that split the cost of drawing sprites. The bake pair evaluates
 * each shape from distance functions and writes premultiplied colour; the UI pair only looks the
 * result up in a texture array, so the baking has to come before the first UI draw. The shape id
 * ties them together: id n in the bake's Sprite is layer n - 1 in the UI lookup, 0 is a plain
 * filled quad and a negative id is text. A new or renumbered shape therefore has to agree in
 * Sprite, in the layer order and, if its corners keep their size, in the vSliced test.
 */
#include "render/ui/ui_shader_source.h"

namespace redline::render {

// Maps pixels to clip space, so in a 256-pixel viewport x = 64 becomes -0.5. Shape id and size are
// flat, as they hold for the whole quad and must not be interpolated. In the fragment stage that
// follows, Cover turns a signed distance, negative inside, into coverage: -0.5 or less gives 1, 0
// gives 0.5, and 0.5 or more gives 0. Icons are measured in units of s, the short half side, so
// their distances are multiplied by s before Cover; otherwise the edge blur would grow with the
// sprite. s is at least 0.5, which keeps p / s finite for an empty size.
const char* const kSpriteBakeVertexShader = R"glsl(#version 330 core
layout(location = 0) in vec2 aPosition;  // pixels, origin bottom-left
layout(location = 1) in vec2 aUv;        // 0..1 over the whole sprite rect, or atlas uv for text
layout(location = 2) in vec4 aColor;     // straight alpha
layout(location = 3) in vec2 aSize;      // the whole sprite rect in pixels
layout(location = 4) in vec4 aParams;    // shape id, radial fill amount (>= 1: none), origin angle, direction

uniform vec2 uViewport;

out vec2 vUv;
out vec4 vColor;
flat out vec2 vSize;
flat out int vShape;
flat out vec3 vFill;

void main() {
  gl_Position = vec4(aPosition / uViewport * 2.0 - 1.0, 0.0, 1.0);
  vUv = aUv;
  vColor = aColor;
  vSize = aSize;
  vShape = int(aParams.x);
  vFill = aParams.yzw;
}
)glsl";

// Distances are in pixels (icon shapes work in units of the short half side
// and scale back), so edges get one pixel of antialiasing. Run once per
// sprite at start-up: every shape sits behind a branch, and a software
// rasteriser pays for all of them on every pixel.
const char* const kSpriteBakeFragmentShader = R"glsl(#version 330 core
in vec2 vUv;
in vec4 vColor;
flat in vec2 vSize;
flat in int vShape;
flat in vec3 vFill;

uniform sampler2D uFont;

out vec4 fragColor;

const float PI = 3.14159265;

float Cover(float d) { return clamp(0.5 - d, 0.0, 1.0); }

float Box(vec2 p, vec2 h, float r) {
  r = min(r, min(h.x, h.y));
  vec2 q = abs(p) - h + r;
  return length(max(q, 0.0)) + min(max(q.x, q.y), 0.0) - r;
}

float Segment(vec2 p, vec2 a, vec2 b) {
  vec2 pa = p - a, ba = b - a;
  float t = clamp(dot(pa, ba) / dot(ba, ba), 0.0, 1.0);
  return length(pa - ba * t);
}

float Triangle(vec2 p, vec2 p0, vec2 p1, vec2 p2) {
  vec2 e0 = p1 - p0, e1 = p2 - p1, e2 = p0 - p2;
  vec2 v0 = p - p0, v1 = p - p1, v2 = p - p2;
  vec2 pq0 = v0 - e0 * clamp(dot(v0, e0) / dot(e0, e0), 0.0, 1.0);
  vec2 pq1 = v1 - e1 * clamp(dot(v1, e1) / dot(e1, e1), 0.0, 1.0);
  vec2 pq2 = v2 - e2 * clamp(dot(v2, e2) / dot(e2, e2), 0.0, 1.0);
  float s = sign(e0.x * e2.y - e0.y * e2.x);
  vec2 d = min(min(vec2(dot(pq0, pq0), s * (v0.x * e0.y - v0.y * e0.x)),
                   vec2(dot(pq1, pq1), s * (v1.x * e1.y - v1.y * e1.x))),
               vec2(dot(pq2, pq2), s * (v2.x * e2.y - v2.y * e2.x)));
  return -sqrt(d.x) * sign(d.y);
}

float Polygon6(vec2 p, vec2 v[6]) {
  float d = dot(p - v[0], p - v[0]);
  float s = 1.0;
  for (int i = 0, j = 5; i < 6; j = i, i++) {
    vec2 e = v[j] - v[i];
    vec2 w = p - v[i];
    vec2 b = w - e * clamp(dot(w, e) / dot(e, e), 0.0, 1.0);
    d = min(d, dot(b, b));
    bvec3 c = bvec3(p.y >= v[i].y, p.y < v[j].y, e.x * w.y > e.y * w.x);
    if (all(c) || all(not(c))) s *= -1.0;
  }
  return s * sqrt(d);
}

float Star5(vec2 p, float r, float rf) {
  const vec2 k1 = vec2(0.809016994375, -0.587785252292);
  const vec2 k2 = vec2(-k1.x, k1.y);
  p.x = abs(p.x);
  p -= 2.0 * max(dot(k1, p), 0.0) * k1;
  p -= 2.0 * max(dot(k2, p), 0.0) * k2;
  p.x = abs(p.x);
  p.y -= r;
  vec2 ba = rf * vec2(-k1.y, k1.x) - vec2(0, 1);
  float h = clamp(dot(p, ba) / dot(ba, ba), 0.0, r);
  return length(p - ba * h) * sign(p.y * ba.x - p.x * ba.y);
}

// An arc of radius r about the origin, kept where |angle from +y| <= halfSweep.
float Arc(vec2 p, float r, float width, float halfSweep) {
  float ring = abs(length(p) - r) - width;
  float beyond = (abs(atan(p.x, p.y)) - halfSweep) * length(p);
  return max(ring, beyond);
}

// A dollar sign about 1.4 units tall.
float Dollar(vec2 q) {
  const float t = 0.085;
  vec2 a = q - vec2(0.0, 0.21);
  vec2 b = q - vec2(0.0, -0.21);
  float upper = (a.x > 0.0 && a.y < 0.0) ? 1e3 : abs(length(a) - 0.21) - t;
  float lower = (b.x < 0.0 && b.y > 0.0) ? 1e3 : abs(length(b) - 0.21) - t;
  float bar = Box(q, vec2(0.05, 0.66), 0.0);
  return min(min(upper, lower), bar);
}

float Speaker(vec2 q) {
  float box = Box(q - vec2(-0.6, 0.0), vec2(0.18, 0.24), 0.05);
  float cone = Triangle(q, vec2(-0.62, 0.0), vec2(-0.02, 0.62), vec2(-0.02, -0.62));
  return min(box, cone);
}

// A motorcycle side on, facing right, in units where the rect's height is
// 2 and its width 2 * kMotoAspect: drawn for a picture that much wider than
// tall, it fills it and keeps its wheels round.
const float kMotoAspect = 1.7;
float MotoTyres(vec2 q) {
  return min(abs(length(q - vec2(-1.08, -0.48)) - 0.4) - 0.1, abs(length(q - vec2(1.08, -0.48)) - 0.4) - 0.1);
}
float MotoBody(vec2 q) {
  float hubs = min(length(q - vec2(-1.08, -0.48)), length(q - vec2(1.08, -0.48))) - 0.1;
  float engine = Box(q - vec2(-0.05, -0.3), vec2(0.36, 0.22), 0.06);
  float swingArm = Segment(q, vec2(-1.08, -0.48), vec2(-0.3, -0.28)) - 0.07;
  float frame = Segment(q, vec2(-0.45, 0.12), vec2(0.7, 0.4)) - 0.08;
  float seat = Box(q - vec2(-0.72, 0.22), vec2(0.5, 0.08), 0.06);
  float tail = Triangle(q, vec2(-1.25, 0.16), vec2(-1.62, 0.4), vec2(-1.0, 0.32));
  float tank = Box(q - vec2(0.1, 0.3), vec2(0.4, 0.17), 0.15);
  float fork = Segment(q, vec2(1.08, -0.48), vec2(0.74, 0.44)) - 0.06;
  float bar = Segment(q, vec2(0.74, 0.44), vec2(0.5, 0.66)) - 0.05;
  float lamp = length(q - vec2(0.92, 0.3)) - 0.13;
  float exhaust = Segment(q, vec2(-0.2, -0.5), vec2(-1.3, -0.12)) - 0.075;
  float parts = min(min(min(engine, swingArm), min(frame, seat)), min(min(tail, tank), min(fork, bar)));
  return min(min(parts, hubs), min(lamp, exhaust));
}
vec2 MotoUnits() { return vec2((vUv.x - 0.5) * 2.0 * kMotoAspect, (vUv.y - 0.5) * 2.0); }

// rgb multiplies the tint, a is the coverage.
vec4 Sprite(int shape, vec2 p, vec2 h, float s) {
  vec2 q = p / s;  // icon units: the short half side is 1
  if (shape == 1) return vec4(1.0, 1.0, 1.0, Cover(Box(p, h, 0.4 * s)));
  if (shape == 2) {
    float d = Box(p, h, 0.4 * s);
    float shade = mix(0.78, 1.0, smoothstep(0.0, 0.3 * s, -d));
    return vec4(vec3(shade), Cover(d));
  }
  if (shape == 3) {
    float lip = 0.14 * 2.0 * h.y;
    float body = Box(p - vec2(0.0, 0.5 * lip), vec2(h.x, h.y - 0.5 * lip), 0.4 * s);
    return vec4(vec3(mix(0.62, 1.0, Cover(body))), Cover(Box(p, h, 0.4 * s)));
  }
  if (shape == 4) return vec4(1.0, 1.0, 1.0, Cover(length(p) - s));
  if (shape == 5) {
    float w = max(0.12 * s, 1.5);
    return vec4(1.0, 1.0, 1.0, Cover(abs(length(p) - (s - 0.5 * w)) - 0.5 * w));
  }
  if (shape == 6) return vec4(1.0, 1.0, 1.0, Cover(Box(p, h, s)));
  if (shape == 7) {
    vec3 colour = vec3(1.0, 0.8, 0.2);
    colour = mix(colour, vec3(0.82, 0.56, 0.1), Cover((abs(length(q) - 0.86) - 0.07) * s));
    colour = mix(colour, vec3(0.7, 0.46, 0.06), Cover(Dollar(q * 1.5) / 1.5 * s));
    return vec4(colour, Cover((length(q) - 1.0) * s));
  }
  if (shape == 8) {
    float play = Triangle(q, vec2(-0.32, -0.45), vec2(0.5, 0.0), vec2(-0.32, 0.45));
    return vec4(vec3(mix(1.0, 0.22, Cover(play * s))), Cover(Box(p, h, 0.3 * s)));
  }
  if (shape == 9) return vec4(1.0, 1.0, 1.0, Cover(Arc(p, 0.88 * s, 0.12 * s, 0.75 * PI)));
  if (shape == 10) {
    float r = length(p);
    vec3 colour = mix(vec3(0.14), vec3(0.36), Cover(0.92 * s - r));  // face, then a lighter rim
    float angle = atan(p.x, p.y);
    float step = 1.5 * PI / 10.0;
    float k = clamp(floor((angle + 0.75 * PI) / step + 0.5), 0.0, 10.0);
    float tick = max(abs(angle - (-0.75 * PI + k * step)) * r - 0.03 * s, abs(r - 0.78 * s) - 0.09 * s);
    colour = mix(colour, vec3(0.92), Cover(tick));
    return vec4(colour, Cover(r - s));
  }
  if (shape == 11) {
    float t = clamp((p.y + h.y) / max(2.0 * h.y, 1.0), 0.0, 1.0);
    float halfWidth = mix(h.x, 0.1 * h.x, t);
    return vec4(1.0, 1.0, 1.0, Cover(max(abs(p.x) - halfWidth, abs(p.y) - h.y)));
  }
  if (shape == 12) {
    vec2 bolt[6] = vec2[6](vec2(0.2, 0.95), vec2(-0.5, -0.1), vec2(-0.05, -0.1), vec2(-0.2, -0.95),
                           vec2(0.5, 0.15), vec2(0.05, 0.15));
    return vec4(1.0, 1.0, 1.0, Cover(Polygon6(q, bolt) * s));
  }
  if (shape == 13) {
    float base = length(q - vec2(0.0, -0.38)) - 0.55;
    float tip = Triangle(q, vec2(-0.53, -0.25), vec2(0.0, 0.95), vec2(0.53, -0.25));
    float inner = length(q - vec2(0.0, -0.45)) - 0.25;
    return vec4(vec3(mix(1.0, 0.7, Cover(inner * s))), Cover(min(base, tip) * s));
  }
  if (shape == 14) return vec4(1.0, 1.0, 1.0, Cover(Dollar(q * 0.72) / 0.72 * s));
  if (shape == 15) {
    float body = Box(q - vec2(0.0, -0.35), vec2(0.7, 0.55), 0.12);
    vec2 c = q - vec2(0.0, 0.2);
    float shackle = c.y >= 0.0 ? abs(length(c) - 0.42) - 0.12 : max(abs(abs(c.x) - 0.42) - 0.12, -c.y - 0.3);
    float hole = length(q - vec2(0.0, -0.32)) - 0.13;
    return vec4(vec3(mix(1.0, 0.3, Cover(hole * s))), Cover(min(body, shackle) * s));
  }
  if (shape == 16) return vec4(1.0, 1.0, 1.0, Cover(Star5(q - vec2(0.0, -0.06), 0.95, 0.45) * s));
  if (shape == 17 || shape == 18) {
    if (shape == 17) q.x = -q.x;
    float head = Triangle(q, vec2(0.95, 0.0), vec2(0.1, 0.75), vec2(0.1, -0.75));
    float shaft = Box(q - vec2(-0.4, 0.0), vec2(0.52, 0.22), 0.0);
    return vec4(1.0, 1.0, 1.0, Cover(min(head, shaft) * s));
  }
  if (shape == 19) {
    float finger = Segment(q, vec2(-0.15, -0.2), vec2(-0.15, 0.78)) - 0.17;
    float palm = Box(q - vec2(0.08, -0.52), vec2(0.45, 0.4), 0.2);
    float outline = abs(min(finger, palm)) - 0.04;
    return vec4(vec3(mix(1.0, 0.25, Cover(outline * s))), Cover(min(finger, palm) * s));
  }
  if (shape == 20) {
    vec2 c = q - vec2(-0.1, 0.0);
    float rings = min(abs(length(c) - 0.45) - 0.07, abs(length(c) - 0.75) - 0.07);
    float waves = max(rings, (abs(atan(c.y, c.x)) - 0.8) * length(c));
    return vec4(1.0, 1.0, 1.0, Cover(min(Speaker(q), waves) * s));
  }
  if (shape == 21) {
    float cross = min(Segment(q, vec2(0.3, -0.3), vec2(0.85, 0.3)), Segment(q, vec2(0.3, 0.3), vec2(0.85, -0.3))) - 0.08;
    return vec4(1.0, 1.0, 1.0, Cover(min(Speaker(q), cross) * s));
  }
  if (shape == 22) return vec4(1.0, 1.0, 1.0, clamp(vUv.y, 0.0, 1.0));
  if (shape == 23) {
    float r = length((vUv - 0.5) * 2.0);
    return vec4(0.0, 0.0, 0.0, 0.85 * smoothstep(1.0, 0.0, r));
  }
  if (shape == 24 || shape == 25) {
    vec2 m = MotoUnits();
    float tyres = MotoTyres(m), body = MotoBody(m);
    float cover = Cover(min(tyres, body) * h.y);
    if (shape == 24) return vec4(vec3(mix(0.22, 0.3, Cover(tyres * h.y))), cover);
    // Light paint the image colour tints, with dark tyres and a dark engine.
    float engine = Box(m - vec2(-0.05, -0.3), vec2(0.36, 0.22), 0.06);
    vec3 colour = mix(vec3(1.0), vec3(0.45), Cover(engine * h.y));
    colour = mix(colour, vec3(0.18), Cover(tyres * h.y));
    return vec4(colour, cover);
  }
  return vec4(1.0);
}

void main() {
  vec2 h = 0.5 * vSize;
  vec4 shape = Sprite(vShape, (vUv - 0.5) * vSize, h, max(min(h.x, h.y), 0.5));
  float a = shape.a * vColor.a;
  fragColor = vec4(shape.rgb * vColor.rgb * a, a);  // premultiplied
}
)glsl";

// Takes the same five attributes as the bake's vertex shader, in the order of UiVertex's fields,
// so one vertex struct describes both; a change to that struct has to reach both shaders. The
// shape id arrives as a float and is truncated to an int, which is exact for small whole ids,
// negative ones included. vSliced is worked out here once per vertex and passed flat, so the
// fragment shader tests one flag per pixel rather than the list of ids. Ids outside that list
// stretch their baked square over the whole rect, corners included.
const char* const kUiVertexShader = R"glsl(#version 330 core
layout(location = 0) in vec2 aPosition;  // pixels, origin bottom-left
layout(location = 1) in vec2 aUv;        // 0..1 over the whole sprite rect, or atlas uv for text
layout(location = 2) in vec4 aColor;     // straight alpha
layout(location = 3) in vec2 aSize;      // the whole sprite rect in pixels
layout(location = 4) in vec4 aParams;    // shape id, radial fill amount (>= 1: none), origin angle, direction

uniform vec2 uViewport;

out vec2 vUv;
out vec4 vColor;
flat out vec2 vSize;
flat out int vShape;
flat out int vSliced;
flat out vec3 vFill;

void main() {
  gl_Position = vec4(aPosition / uViewport * 2.0 - 1.0, 0.0, 1.0);
  vUv = aUv;
  vColor = aColor;
  vSize = aSize;
  vShape = int(aParams.x);
  // rounded, panel, button and bar keep their corners' size in pixels.
  vSliced = (vShape >= 1 && vShape <= 3) || vShape == 6 ? 1 : 0;
  vFill = aParams.yzw;
}
)glsl";

// Sliced keeps corners in proportion: on a 200 x 40 rect the band is 20, so x = 10 reads u 0.25, x
// = 100 reads 0.5 and x = 190 reads 0.75. The radial test measures each pixel's angle from the
// origin along the fill direction; mod wraps it into 0 to 2 PI, so negative differences work. With
// amount 0.25, origin PI / 2 and direction 1, the right edge's middle is a quarter turn on and
// marks the limit, while the left's is three quarters on and discarded. Texels are already
// premultiplied, so rgb takes tint and alpha, and a takes alpha alone.
const char* const kUiFragmentShader = R"glsl(#version 330 core
in vec2 vUv;
in vec4 vColor;
flat in vec2 vSize;
flat in int vShape;
flat in int vSliced;
flat in vec3 vFill;

uniform sampler2D uFont;
uniform sampler2DArray uSprites;  // premultiplied, layer = shape id - 1

out vec4 fragColor;

const float PI = 3.14159265;

// Nine-slice lookup: the bands within half the short side of an edge map to
// the baked square's outer halves, the rest to its middle line.
float Sliced(float at, float length, float band) {
  float edge = min(at, length - at);
  float t = edge < band ? 0.5 * edge / band : 0.5;
  return at < 0.5 * length ? t : 1.0 - t;
}

void main() {
  vec4 texel;
  if (vShape < 0) {
    texel = vec4(texture(uFont, vUv).a);
  } else if (vShape == 0) {
    texel = vec4(1.0);
  } else {
    vec2 uv = vUv;
    if (vSliced == 1) {
      vec2 at = vUv * vSize;
      float band = max(0.5 * min(vSize.x, vSize.y), 0.5);
      uv = vec2(Sliced(at.x, vSize.x, band), Sliced(at.y, vSize.y, band));
    }
    texel = texture(uSprites, vec3(uv, float(vShape - 1)));
  }
  if (vFill.x < 1.0) {
    vec2 d = vUv - 0.5;
    float sweep = vFill.z > 0.0 ? vFill.y - atan(d.y, d.x) : atan(d.y, d.x) - vFill.y;
    if (mod(sweep, 2.0 * PI) > vFill.x * 2.0 * PI) discard;
  }
  fragColor = texel * vec4(vColor.rgb, 1.0) * vColor.a;  // premultiplied
}
)glsl";

}  // namespace redline::render
