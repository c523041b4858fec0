#pragma once
// GLSL sources of the 3D pass.
namespace redline::render::shaders {

// Lit, patterned meshes, instanced (attributes as in MeshInstance).
extern const char* const kMeshVertex;
// Without its #version line: MeshFragmentSource() puts that and the
// program's number in front.
extern const char* const kMeshFragment;
// Mesh programs: 0 plain and unlit, 1 rust, 2 chrome, 3 checker and
// stripes (the pattern numbers are the Material::Pattern values: 0 plain,
// 1 rust, 2 chrome, 3 checker, 4 stripes).
inline constexpr int kMeshProgramCount = 4;
inline constexpr int kPlainMeshProgram = 0;
inline constexpr int kPatternMeshProgram = 3;
inline constexpr int kRustPattern = 1;
inline constexpr int kChromePattern = 2;
inline constexpr int kCheckerPattern = 3;
inline constexpr int kStripesPattern = 4;
// Mesh instances flattened onto the floor plane along the light.
extern const char* const kShadowVertex;
extern const char* const kShadowFragment;
// World-space glyph quads sampling the font atlas.
extern const char* const kTextVertex;
extern const char* const kTextFragment;

}  // namespace redline::render::shaders
