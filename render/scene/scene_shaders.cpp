/*
 * Holds the GLSL for the three kinds of drawing in the 3D pass: lit meshes, flattened shadows and
 * text quads. For meshes, the vertex stage sums the lights and hands diffuse and highlight values
 * to the fragment stage, which combines them with the flat colour, a pattern or a reflected
 * environment. The mesh and shadow vertex stages both read the position at location 0 and the
 * model matrix at location 3, which lets them draw from the same vertex arrays. Attribute
 * locations, uniform names and the light array size of 4 must agree with the C++ side, where the
 * size is kMaxLights.
 */
#include "render/scene/scene_shaders.h"

namespace redline::render::shaders {

// Lighting is worked out per vertex: software GL pays per pixel, and the
// primitives carry enough vertices (flat faces are tessellated) for light
// pools and highlights to read. Patterns and chrome stay per pixel.
const char* const kMeshVertex = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 3) in mat4 iModel;
layout(location = 7) in mat3 iNormalMatrix;
layout(location = 10) in vec4 iColor;
layout(location = 11) in vec4 iSurface;

uniform mat4 uViewProjection;
uniform vec3 uCameraPosition;
uniform vec3 uAmbient;
uniform int uLightCount;
uniform vec4 uLightPosition[4];  // w = 0: direction the light travels; w = 1: position
uniform vec3 uLightColor[4];
uniform float uLightRange[4];

out vec3 vDiffuse;
out float vSpecular;
out vec3 vReflected;
out vec3 vPatternPosition;
flat out vec4 vColor;
flat out vec4 vSurface;

const int kChrome = 2;

void main() {
  vec4 world = iModel * vec4(aPosition, 1.0);
  vec3 normal = normalize(iNormalMatrix * aNormal);
  vec3 toEye = normalize(uCameraPosition - world.xyz);
  // Both sides of open shapes (planes, thin parts) are lit as seen.
  if (dot(normal, toEye) < 0.0) normal = -normal;

  float shininess = iSurface.x;
  float exponent = int(iSurface.y + 0.5) == kChrome ? 96.0 : exp2(2.0 + 6.0 * shininess);
  vec3 diffuse = uAmbient;
  vec3 specular = vec3(0.0);
  for (int i = 0; i < 4; ++i) {
    if (i >= uLightCount) break;
    vec3 toLight;
    float attenuation = 1.0;
    if (uLightPosition[i].w < 0.5) {
      toLight = -normalize(uLightPosition[i].xyz);
    } else {
      vec3 offset = uLightPosition[i].xyz - world.xyz;
      float distance = length(offset);
      toLight = offset / max(distance, 1e-4);
      float fade = clamp(1.0 - distance / uLightRange[i], 0.0, 1.0);
      attenuation = fade * fade;
    }
    float lambert = max(dot(normal, toLight), 0.0);
    diffuse += uLightColor[i] * lambert * attenuation;
    vec3 halfway = normalize(toLight + toEye);
    float highlight = lambert > 0.0 ? pow(max(dot(normal, halfway), 0.0), exponent) : 0.0;
    specular += uLightColor[i] * highlight * attenuation;
  }
  vDiffuse = diffuse;
  // The highlights take the lights' brightness, not their tint: one value
  // less to interpolate for every pixel.
  vSpecular = dot(specular, vec3(0.299, 0.587, 0.114));
  vReflected = reflect(-toEye, normal);
  // Patterns stick to the object but keep their cell size in world units
  // when it is scaled; the small inset keeps flat faces off cell borders.
  vec3 scale = vec3(length(iModel[0].xyz), length(iModel[1].xyz), length(iModel[2].xyz));
  vPatternPosition = (aPosition - aNormal * 0.003) * scale * iSurface.z;
  vColor = iColor;
  vSurface = iSurface;
  gl_Position = uViewProjection * world;
}
)";

// Compiled once per program (PROGRAM is defined in front of it: see
// kMeshProgramCount). A software rasteriser runs every branch a pixel might
// take and interpolates every input the code reads, so each program holds
// only the code of surfaces that cost about the same: plain and unlit read
// no pattern, checker and stripes each a few operations of one. Every
// program is compiled again at its first draw, so there are no more of
// them than that.
const char* const kMeshFragment = R"(
in vec3 vDiffuse;
in float vSpecular;
in vec3 vReflected;
in vec3 vPatternPosition;
flat in vec4 vColor;
flat in vec4 vSurface;

out vec4 fragColor;

float Hash(vec3 p) {
  p = fract(p * 0.3183099 + 0.1);
  p *= 17.0;
  return fract(p.x * p.y * p.z * (p.x + p.y + p.z));
}

float Noise(vec3 x) {
  vec3 i = floor(x);
  vec3 f = fract(x);
  f = f * f * (3.0 - 2.0 * f);
  return mix(mix(mix(Hash(i), Hash(i + vec3(1, 0, 0)), f.x),
                 mix(Hash(i + vec3(0, 1, 0)), Hash(i + vec3(1, 1, 0)), f.x), f.y),
             mix(mix(Hash(i + vec3(0, 0, 1)), Hash(i + vec3(1, 0, 1)), f.x),
                 mix(Hash(i + vec3(0, 1, 1)), Hash(i + vec3(1, 1, 1)), f.x), f.y), f.z);
}

// A sky above the horizon and a dim floor below, with a bright horizon band:
// enough of a world for chrome to reflect.
vec3 Environment(vec3 direction) {
  vec3 sky = mix(vec3(0.55, 0.62, 0.72), vec3(1.0), smoothstep(0.05, 0.7, direction.y));
  vec3 ground = mix(vec3(0.30, 0.28, 0.26), vec3(0.06, 0.05, 0.05), smoothstep(-0.05, -0.6, direction.y));
  vec3 environment = direction.y > 0.0 ? sky : ground;
  return environment + vec3(0.9) * exp(-abs(direction.y - 0.03) * 28.0);
}

void main() {
  vec3 base = vColor.rgb;
  vec3 p = vPatternPosition;
  vec3 albedo = base;
  float specularStrength = 0.8 * vSurface.x;
#if PROGRAM == 1  // rust
  // One smooth octave for the blotches, a per-cell speckle for the grain.
  float blotches = Noise(p * 4.0);
  float corrosion = smoothstep(0.36, 0.64, blotches);
  vec3 worn = mix(vec3(dot(base, vec3(0.299, 0.587, 0.114))), base, 0.35) * 0.5;
  float grain = Hash(floor(p * 40.0));
  vec3 rust = mix(vec3(0.30, 0.12, 0.04), vec3(0.68, 0.32, 0.10), 0.35 * blotches + 0.65 * grain);
  albedo = mix(worn, rust, corrosion) * (0.8 + 0.2 * grain);
  specularStrength = 0.0;
#elif PROGRAM == 2  // chrome
  specularStrength = 1.6;
#elif PROGRAM == 3  // checker (pattern 3) or stripes (pattern 4)
  if (int(vSurface.y + 0.5) == 3) {
    float tile = mod(floor(p.x) + floor(p.y) + floor(p.z), 2.0);
    albedo = tile < 0.5 ? base : base * 0.55;
  } else {
    float stripe = step(0.5, fract((p.x + p.y + p.z) * 0.5));
    albedo = stripe < 0.5 ? base : vec3(0.06, 0.06, 0.05);
  }
#endif
  vec3 colour = albedo * vDiffuse + vec3(vSpecular * specularStrength);
#if PROGRAM == 2
  // Bent by the height on the part, so even a flat face shows the horizon
  // line running across it, the way polished metal reads at a glance.
  vec3 reflected = normalize(normalize(vReflected) + vec3(0.0, 1.4 * vPatternPosition.y, 0.0));
  vec3 mirror = Environment(reflected) * mix(vec3(1.0), base, 0.55);
  colour = albedo * vDiffuse * 0.2 + mirror * 0.85 + vec3(vSpecular * specularStrength);
#elif PROGRAM == 0
  if (vSurface.w > 0.5) colour = base;  // unlit
#endif
  fragColor = vec4(colour, vColor.a);
}
)";

// Slides each vertex along the light until it meets y = 0. For a vertex at (1, 2, 3) and light
// (0.6, -0.8, 0), the factor is 2 / -0.8 = -2.5, so it lands at (2.5, 0, 3). The length of the
// direction cancels out, but its y must not be zero; DrawShadows returns early for lights that are
// too flat. Vertices below the floor are first raised to y = 0 and keep their x and z, since the
// formula would otherwise push them back against the light.
const char* const kShadowVertex = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 3) in mat4 iModel;

uniform mat4 uViewProjection;
uniform vec3 uLightDirection;  // the way the light travels; y < 0

void main() {
  vec3 world = (iModel * vec4(aPosition, 1.0)).xyz;
  world.y = max(world.y, 0.0);
  vec3 ground = world - uLightDirection * (world.y / uLightDirection.y);
  // Just above the floor so it wins the depth test against it.
  ground.y = 0.002;
  gl_Position = uViewProjection * vec4(ground, 1.0);
}
)";

// One flat colour for every fragment, so it makes no difference which of several overlapping
// casters reaches a pixel first; the stencil test lets only that one through. The alpha is used by
// the blending that Draw sets up.
const char* const kShadowFragment = R"(#version 330 core
uniform vec4 uShadowColor;
out vec4 fragColor;
void main() { fragColor = uShadowColor; }
)";

// Positions arrive already in world space, so there is no model matrix here and texts with
// different transforms and colours can share one draw call. The three locations stand for the
// position, uv and color of TextMeshRenderer's Vertex. No light is applied: a text keeps its own
// colour in a dark scene.
const char* const kTextVertex = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;

uniform mat4 uViewProjection;

out vec2 vUv;
out vec4 vColor;

void main() {
  vUv = aUv;
  vColor = aColor;
  gl_Position = uViewProjection * vec4(aPosition, 1.0);
}
)";

// The glyph's coverage scales only the alpha: coverage 0.5 with a text alpha of 0.8 gives 0.4, and
// the rgb stays as it is. That suits the GL_SRC_ALPHA blending, which does the multiplying;
// scaling the rgb here as well would darken the soft glyph edges. The discard limit lies just
// above one 8-bit step (1/255, about 0.0039), so the empty parts of each quad and barely visible
// fragments are dropped before blending.
const char* const kTextFragment = R"(#version 330 core
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uFont;
out vec4 fragColor;
void main() {
  float coverage = texture(uFont, vUv).a;  // the atlas samples as white, coverage in alpha
  if (coverage * vColor.a < 0.004) discard;
  fragColor = vec4(vColor.rgb, vColor.a * coverage);
}
)";

}  // namespace redline::render::shaders
