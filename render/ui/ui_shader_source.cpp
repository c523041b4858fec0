/*
 * Turns quads given in pixels into premultiplied colour, with one program for text, plain rects
 * and sprites. The vertex stage passes size, shape and fill on flat, so they are not interpolated,
 * and the fragment stage branches on the shape id: negative reads the font's alpha, 0 is solid,
 * above 0 picks a sprite layer.
 */
#include "render/ui/ui_shader_source.h"

namespace redline::render {

// Pixels 0..uViewport map to clip -1..1: x = 200 in an 800 wide viewport gives -0.5.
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
