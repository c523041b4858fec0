/*
 * Bakes a font file into a coverage bitmap, lays strings out as glyph quads over it and uploads
 * the bitmap to GL. ReadFont checks the bytes, then Load packs the glyphs and converts stb's pixel
 * metrics to units of one line height. Layout works in those units, placing glyphs line by line
 * and then shifting each line to suit the anchor, so it needs no GL context. Bitmap rows, texture
 * coordinates and layout all have y growing upwards; changing one means changing the others.
 */
#include "render/text/font_atlas.h"

#include <stb/stb_truetype.h>

#include <algorithm>
#include <array>
#include <fstream>
#include <iterator>
#include <system_error>

#include "engine/core/resources.h"
#include "render/gl/render_error.h"
#include "render/text/utf8.h"

namespace redline::render {
namespace {

constexpr int kFirstCodepoint = 32;
constexpr int kLastCodepoint = 255;
constexpr int kCodepointCount = kLastCodepoint - kFirstCodepoint + 1;
// Must lie between the first and last codepoint: GlyphFor indexes the glyph table with it
// unchecked.
constexpr char32_t kReplacement = U'?';

// Atlas sizes tried in turn until every glyph fits; 64 px with 2x1
// oversampling fits the first.
constexpr std::array<std::array<int, 2>, 3> kAtlasSizes{{{1024, 1024}, {2048, 1024}, {2048, 2048}}};

[[noreturn]] void Fail(const std::filesystem::path& file, const std::string& cause) {
  throw RenderError("font \"" + file.string() + "\": " + cause);
}

std::vector<unsigned char> ReadFile(const std::filesystem::path& file) {
  std::error_code error;
  if (!std::filesystem::exists(file, error)) Fail(file, "the file does not exist");
  // Checked separately because on some systems opening a directory succeeds and only reading it
  // fails.
  if (std::filesystem::is_directory(file, error)) Fail(file, "is a directory, not a font file");
  std::ifstream in(file, std::ios::binary);
  if (!in) Fail(file, "the file cannot be opened for reading");
  std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (in.bad()) Fail(file, "the file cannot be read");
  return bytes;
}

// Font files are big-endian. The caller makes sure that four bytes are there; the casts keep a
// high first byte from overflowing a signed int when shifted.
std::uint32_t ReadU32(const std::vector<unsigned char>& data, std::size_t at) {
  return (std::uint32_t(data[at]) << 24) | (std::uint32_t(data[at + 1]) << 16) |
         (std::uint32_t(data[at + 2]) << 8) | std::uint32_t(data[at + 3]);
}

// stb_truetype trusts the table directory, so it is checked against the file
// size first: a truncated or foreign file must fail here, not read past the end.
bool TableDirectoryFits(const std::vector<unsigned char>& data, int fontStart) {
  const std::size_t start = std::size_t(fontStart);
  if (start + 12 > data.size()) return false;
  // A 12-byte header is followed by one 16-byte record per table, so 15 tables need 12 + 240 = 252
  // bytes.
  const std::size_t tableCount = (std::size_t(data[start + 4]) << 8) | data[start + 5];
  if (tableCount == 0 || start + 12 + tableCount * 16 > data.size()) return false;
  for (std::size_t i = 0; i < tableCount; ++i) {
    const std::size_t record = start + 12 + i * 16;
    // 64-bit, so that a huge offset plus a length cannot wrap round to a small sum and pass the
    // test.
    const std::uint64_t offset = ReadU32(data, record + 8);
    const std::uint64_t length = ReadU32(data, record + 12);
    if (offset + length > data.size()) return false;
  }
  return true;
}

}  // namespace

std::filesystem::path FontAtlas::DefaultFontPath() {
  return resources::PathOf("fonts/DejaVuSans-Bold.ttf");
}

std::vector<unsigned char> FontAtlas::ReadFont(const std::filesystem::path& file) {
  std::vector<unsigned char> data = ReadFile(file);
  if (data.size() < 12) Fail(file, "not a TrueType/OpenType font (the file is too short)");
  // Index 0 is the font itself, or the first one of a collection; a negative result means the
  // format was not recognised.
  const int fontStart = stbtt_GetFontOffsetForIndex(data.data(), 0);
  if (fontStart < 0 || !TableDirectoryFits(data, fontStart))
    Fail(file, "not a TrueType/OpenType font (no valid font header)");
  stbtt_fontinfo info{};
  if (!stbtt_InitFont(&info, data.data(), fontStart))
    Fail(file, "not a usable TrueType font (required tables are missing)");

  int ascent = 0, descent = 0, lineGap = 0;
  stbtt_GetFontVMetrics(&info, &ascent, &descent, &lineGap);
  // Descent is normally negative, so this difference is the full line height. Load divides by it.
  if (ascent - descent <= 0) Fail(file, "the font has no vertical metrics");
  return data;
}

FontAtlas FontAtlas::Load(const std::filesystem::path& file, int bakePixelHeight) {
  if (bakePixelHeight < 4 || bakePixelHeight > 256)
    Fail(file, "bake height " + std::to_string(bakePixelHeight) + " px is outside 4..256");
  const std::vector<unsigned char> data = ReadFont(file);
  // ReadFont has checked what these read.
  stbtt_fontinfo info{};
  stbtt_InitFont(&info, data.data(), stbtt_GetFontOffsetForIndex(data.data(), 0));
  int ascent = 0, descent = 0, lineGap = 0;
  stbtt_GetFontVMetrics(&info, &ascent, &descent, &lineGap);

  FontAtlas atlas;
  const float linePixels = float(bakePixelHeight);
  std::vector<stbtt_packedchar> packed(kCodepointCount);
  std::vector<std::uint8_t> bitmap;
  bool fits = false;
  for (const auto& size : kAtlasSizes) {
    atlas.width_ = size[0];
    atlas.height_ = size[1];
    // Cleared for each size, since a failed attempt leaves glyphs behind.
    bitmap.assign(std::size_t(atlas.width_) * std::size_t(atlas.height_), 0);
    stbtt_pack_context pack{};
    // The two pixels of padding keep linear filtering from picking up a neighbouring glyph.
    if (!stbtt_PackBegin(&pack, bitmap.data(), atlas.width_, atlas.height_, 0, 2, nullptr))
      Fail(file, "the glyph packer could not start");
    stbtt_PackSetOversampling(&pack, 2, 1);
    fits = stbtt_PackFontRange(&pack, data.data(), 0, linePixels, kFirstCodepoint, kCodepointCount,
                               packed.data()) != 0;
    stbtt_PackEnd(&pack);
    if (fits) break;
  }
  if (!fits)
    Fail(file, "the glyphs do not fit a 2048x2048 atlas at " + std::to_string(bakePixelHeight) + " px");

  // Rows are stored bottom first, the order GL samples them in, so v grows
  // upwards like the layout's y and uvMin belongs to a quad's min corner.
  atlas.pixels_.resize(bitmap.size());
  const std::size_t rowBytes = std::size_t(atlas.width_);
  for (int row = 0; row < atlas.height_; ++row)
    std::copy_n(bitmap.begin() + std::ptrdiff_t(std::size_t(row) * rowBytes), rowBytes,
                atlas.pixels_.begin() + std::ptrdiff_t(std::size_t(atlas.height_ - 1 - row) * rowBytes));

  // The ascent's share of the line: 1900 above and -500 below give 1900 / 2400 = 0.79. The font's
  // line gap is not used.
  atlas.ascent_ = float(ascent) / float(ascent - descent);
  atlas.glyphs_.resize(kCodepointCount);
  for (int i = 0; i < kCodepointCount; ++i) {
    const int codepoint = kFirstCodepoint + i;
    Glyph& glyph = atlas.glyphs_[std::size_t(i)];
    // A space counts as present even if the font has none, or Layout would print the replacement
    // for it.
    glyph.present = codepoint == ' ' || stbtt_FindGlyphIndex(&info, codepoint) != 0;
    float penX = 0.0f, penY = 0.0f;
    stbtt_aligned_quad quad{};
    // The pen starts at zero for each glyph, which makes the quad relative to the pen. At 64 px,
    // y0 = -32 and y1 = 16 become offset.y = -0.25 and size.y = 0.75.
    stbtt_GetPackedQuad(packed.data(), atlas.width_, atlas.height_, i, &penX, &penY, &quad, 0);
    // stb's quad is in pixels with y down from the baseline.
    glyph.offset = {quad.x0 / linePixels, -quad.y1 / linePixels};
    glyph.size = {(quad.x1 - quad.x0) / linePixels, (quad.y1 - quad.y0) / linePixels};
    glyph.advance = packed[std::size_t(i)].xadvance / linePixels;
    // The flipped rows turn t into 1 - t, so the lower edge t1 gives the smaller v: t from 0.25 to
    // 0.5 becomes v from 0.5 to 0.75.
    glyph.uvMin = {quad.s0, 1.0f - quad.t1};
    glyph.uvMax = {quad.s1, 1.0f - quad.t0};
  }
  return atlas;
}

// Codepoint 233 is entry 201; 0x20AC is out of range and gives the replacement. glyphs_ must not
// be empty, which Layout checks first.
const FontAtlas::Glyph& FontAtlas::GlyphFor(char32_t codepoint) const {
  const auto replacement = [this]() -> const Glyph& { return glyphs_[kReplacement - kFirstCodepoint]; };
  if (codepoint < char32_t(kFirstCodepoint) || codepoint > char32_t(kLastCodepoint)) return replacement();
  const Glyph& glyph = glyphs_[codepoint - kFirstCodepoint];
  return glyph.present ? glyph : replacement();
}

TextLayout FontAtlas::Layout(std::string_view utf8, TextAnchor anchor) const {
  TextLayout layout;
  if (glyphs_.empty()) return layout;
  layout.quads.reserve(utf8.size());

  // First pass: glyphs on their lines with the pen from x = 0 and the block's
  // top at y = 0; each line's width is kept for the alignment pass.
  struct Line {
    std::size_t firstQuad = 0;
    float width = 0.0f;
  };
  // Starting with one line gives an empty string a height of 1 and a width of 0.
  std::vector<Line> lines(1);
  float penX = 0.0f;
  float baseline = -ascent_;
  Utf8Decoder decoder(utf8, kReplacement);
  for (char32_t codepoint; decoder.Next(codepoint);) {
    // Skipped so that "\r\n" counts as one line break.
    if (codepoint == U'\r') continue;
    if (codepoint == U'\n') {
      lines.back().width = penX;
      lines.push_back({layout.quads.size(), 0.0f});
      penX = 0.0f;
      baseline -= 1.0f;
      continue;
    }
    const Glyph& glyph = GlyphFor(codepoint);
    // Glyphs without an area, such as spaces, add no quad but still move the pen.
    if (glyph.size.x > 0.0f && glyph.size.y > 0.0f) {
      const Vector2 corner{penX + glyph.offset.x, baseline + glyph.offset.y};
      layout.quads.push_back({corner, corner + glyph.size, glyph.uvMin, glyph.uvMax});
    }
    penX += glyph.advance;
  }
  lines.back().width = penX;

  float blockWidth = 0.0f;
  for (const Line& line : lines) blockWidth = std::max(blockWidth, line.width);
  const float blockHeight = float(lines.size());
  layout.size = {blockWidth, blockHeight};

  // Relies on the anchors being numbered row by row from the upper left. Value 5 is column 2, row
  // 1: the block ends at x = 0 and is centred on y = 0.
  const int column = int(anchor) % 3;  // 0 left, 1 centre, 2 right
  const int row = int(anchor) / 3;     // 0 upper, 1 middle, 2 lower
  const float blockLeft = column == 0 ? 0.0f : column == 1 ? -blockWidth * 0.5f : -blockWidth;
  const float blockTop = row == 0 ? 0.0f : row == 1 ? blockHeight * 0.5f : blockHeight;
  for (std::size_t l = 0; l < lines.size(); ++l) {
    // Centred lines of widths 4 and 2: blockLeft is -2 and the second line has slack 2, so it
    // shifts by -2 + 1 = -1 and spans -1 to 1.
    const float slack = blockWidth - lines[l].width;
    const Vector2 shift{blockLeft + (column == 0 ? 0.0f : column == 1 ? slack * 0.5f : slack), blockTop};
    // A line's quads end where the next line's begin, so a blank line has an empty range.
    const std::size_t end = l + 1 < lines.size() ? lines[l + 1].firstQuad : layout.quads.size();
    for (std::size_t q = lines[l].firstQuad; q < end; ++q) {
      layout.quads[q].min += shift;
      layout.quads[q].max += shift;
    }
  }
  return layout;
}

FontTexture::FontTexture(const FontAtlas& atlas) : texture_(MakeTexture()) {
  glBindTexture(GL_TEXTURE_2D, texture_.id());
  GLint previousAlignment = 4;
  glGetIntegerv(GL_UNPACK_ALIGNMENT, &previousAlignment);
  // Rows are one byte per pixel with no gaps; a larger alignment would make GL skip bytes after
  // rows whose width is not a multiple of it. The caller's value is put back below.
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, atlas.width(), atlas.height(), 0, GL_RED, GL_UNSIGNED_BYTE,
               atlas.pixels().empty() ? nullptr : atlas.pixels().data());
  glPixelStorei(GL_UNPACK_ALIGNMENT, previousAlignment);
  // The default minifying filter needs mipmaps, and with just level 0 uploaded the texture would
  // be incomplete.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  // Samples as white with the coverage in alpha, so shaders treat it like
  // any RGBA texture.
  const GLint swizzle[4] = {GL_ONE, GL_ONE, GL_ONE, GL_RED};
  glTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_RGBA, swizzle);
  glBindTexture(GL_TEXTURE_2D, 0);
}

void FontTexture::Bind(int unit) const {
  glActiveTexture(GLenum(GL_TEXTURE0 + unit));
  glBindTexture(GL_TEXTURE_2D, texture_.id());
}

}  // namespace redline::render
