#pragma once
// GLSL sources of the 3D pass.
namespace redline::render::shaders {

// Lit, patterned meshes, instanced (attributes as in MeshInstance).
extern const char* const kMeshVertex;
extern const char* const kMeshFragment;
// Mesh instances flattened onto the floor plane along the light.
extern const char* const kShadowVertex;
extern const char* const kShadowFragment;
// World-space glyph quads sampling the font atlas.
extern const char* const kTextVertex;
extern const char* const kTextFragment;

}  // namespace redline::render::shaders
