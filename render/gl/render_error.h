#pragma once
#include <stdexcept>
#include <string>

namespace redline::render {

// A failure of the graphics or audio backend (a shader that does not compile,
// a font file that cannot be read, a window that cannot open). The message
// names the thing and the cause.
class RenderError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

}  // namespace redline::render
