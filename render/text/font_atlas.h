#pragma once
// Text as textured quads. A FontAtlas bakes one TrueType font into a
// single-channel coverage bitmap once (CPU side, no GL needed) and lays out
// UTF-8 strings as glyph quads; the passes upload the bitmap as a texture
// (FontTexture) and draw the quads. Both the UI pass and the 3D text labels
// use the same atlas.
#include <cstdint>
#include <filesystem>
#include <string_view>
#include <vector>

#include "engine/core/math.h"
#include "engine/graphics/text_anchor.h"
#include "render/gl/gl_handle.h"

namespace redline::render {

// One glyph's quad. Positions are in line heights (1.0 = one line), x to the
// right and y up, relative to the text's anchor point; uv in 0..1 of the atlas,
// uvMin at the `min` corner and uvMax at `max` (v grows upwards, as GL
// samples the bitmap).
struct GlyphQuad {
  Vector2 min{0.0f};
  Vector2 max{0.0f};
  Vector2 uvMin{0.0f};
  Vector2 uvMax{0.0f};
};

struct TextLayout {
  std::vector<GlyphQuad> quads;
  Vector2 size{0.0f};  // the block's width and height in line heights
};

class FontAtlas {
 public:
  // Bakes the font file at `bakePixelHeight` pixels per line (printable ASCII
  // and Latin-1). Throws RenderError naming the file when it cannot be read
  // or is not a font.
  static FontAtlas Load(const std::filesystem::path& file, int bakePixelHeight = 64);
  // The bytes of a font file, checked to be a usable TrueType font (what Load
  // bakes; the overlay hands them to ImGui, which would abort on a bad file).
  // Throws RenderError naming the file and what is wrong.
  static std::vector<unsigned char> ReadFont(const std::filesystem::path& file);
  // The font the game ships (assets/fonts/DejaVuSans-Bold.ttf).
  static std::filesystem::path DefaultFontPath();

  // Lays out `utf8` (line breaks kept; characters the atlas lacks draw as
  // '?') so that `anchor` of the text block sits at (0, 0): UpperLeft puts
  // the block's top-left corner there, MiddleCenter its centre, and so on.
  // Each line is aligned within the block by the anchor's column.
  TextLayout Layout(std::string_view utf8, TextAnchor anchor) const;

  int width() const { return width_; }
  int height() const { return height_; }
  // width() x height() coverage bytes, bottom row first.
  const std::vector<std::uint8_t>& pixels() const { return pixels_; }

 private:
  struct Glyph {
    Vector2 uvMin{0.0f}, uvMax{0.0f};
    Vector2 offset{0.0f};  // quad corner relative to the pen, in line heights (y up)
    Vector2 size{0.0f};    // quad size in line heights
    float advance = 0.0f;  // in line heights
    bool present = false;  // the font has this glyph (else '?' stands in)
  };
  const Glyph& GlyphFor(char32_t codepoint) const;

  int width_ = 0, height_ = 0;
  std::vector<std::uint8_t> pixels_;
  float ascent_ = 0.8f;        // of the line height, from the line top to the baseline
  std::vector<Glyph> glyphs_;  // indexed by codepoint - kFirstCodepoint
};

// The atlas uploaded as an R8 texture (sampled as alpha with linear filtering:
// a swizzle makes it read as (1, 1, 1, coverage)). Needs a current GL context.
class FontTexture {
 public:
  explicit FontTexture(const FontAtlas& atlas);
  void Bind(int unit) const;
  GLuint id() const { return texture_.id(); }

 private:
  GlTexture texture_;
};

}  // namespace redline::render
