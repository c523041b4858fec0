#pragma once
// GLSL sources of the 3D pass.
namespace redline::render::shaders {

// Lit, patterned meshes, instanced (attributes as in MeshInstance).
extern const char* const kMeshVertex;
// Without its #version line: MeshFragmentSource() puts that and the
// surface kind in front.
extern const char* const kMeshFragment;
// Surface kinds: 0 plain, 1 rust, 2 chrome, 3 checker, 4 stripes (the
// Material::Pattern values), 5 unlit.
inline constexpr int kMeshSurfaceCount = 6;
inline constexpr int kUnlitSurface = 5;
// Mesh instances flattened onto the floor plane along the light.
extern const char* const kShadowVertex;
extern const char* const kShadowFragment;
// World-space glyph quads sampling the font atlas.
extern const char* const kTextVertex;
extern const char* const kTextFragment;

}  // namespace redline::render::shaders
