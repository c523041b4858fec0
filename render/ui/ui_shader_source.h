#pragma once
// GLSL of the UI pass. The sprites are signed distance shapes drawn once on
// the CPU into the layers of a texture array (UiSpriteBake); one program
// draws every UI quad with a single lookup: a sprite layer by the quad's
// shape id, or the font atlas for text.
namespace redline::render {

extern const char* const kUiVertexShader;
extern const char* const kUiFragmentShader;

}  // namespace redline::render
