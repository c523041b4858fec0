#pragma once
// A forgiving UTF-8 reader for display text: a byte that does not start or
// continue a valid sequence (stray continuation bytes, overlong forms,
// surrogates, values past U+10FFFF, a truncated tail) yields the replacement
// character and the reader moves on by one byte.
#include <string_view>

namespace redline::render {

class Utf8Decoder {
 public:
  Utf8Decoder(std::string_view text, char32_t replacement) : text_(text), replacement_(replacement) {}

  // The next codepoint, or false at the end of the text.
  bool Next(char32_t& codepoint) {
    if (at_ >= text_.size()) return false;
    const unsigned char lead = Byte(at_);
    if (lead < 0x80) {
      codepoint = lead;
      ++at_;
      return true;
    }
    int length = 0;
    char32_t value = 0, minimum = 0;
    if ((lead & 0xE0) == 0xC0) {
      length = 2, value = lead & 0x1F, minimum = 0x80;
    } else if ((lead & 0xF0) == 0xE0) {
      length = 3, value = lead & 0x0F, minimum = 0x800;
    } else if ((lead & 0xF8) == 0xF0) {
      length = 4, value = lead & 0x07, minimum = 0x10000;
    } else {
      return Invalid(codepoint);
    }
    if (at_ + std::size_t(length) > text_.size()) return Invalid(codepoint);
    for (int i = 1; i < length; ++i) {
      const unsigned char next = Byte(at_ + std::size_t(i));
      if ((next & 0xC0) != 0x80) return Invalid(codepoint);
      value = (value << 6) | (next & 0x3F);
    }
    if (value < minimum || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF))
      return Invalid(codepoint);
    codepoint = value;
    at_ += std::size_t(length);
    return true;
  }

 private:
  unsigned char Byte(std::size_t index) const { return static_cast<unsigned char>(text_[index]); }
  bool Invalid(char32_t& codepoint) {
    codepoint = replacement_;
    ++at_;
    return true;
  }

  std::string_view text_;
  char32_t replacement_;
  std::size_t at_ = 0;
};

}  // namespace redline::render
