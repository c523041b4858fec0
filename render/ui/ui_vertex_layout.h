#pragma once
// The UiVertex attributes as the UI shaders declare them, for the bound
// vertex array and array buffer.
#include <cstddef>

#include "render/gl/gl.h"
#include "render/ui/ui_quad_batch.h"

namespace redline::render {

inline void SetUiVertexAttributes() {
  const auto attribute = [](GLuint index, GLint components, std::size_t offset) {
    glEnableVertexAttribArray(index);
    glVertexAttribPointer(index, components, GL_FLOAT, GL_FALSE, sizeof(UiVertex),
                          reinterpret_cast<const void*>(offset));
  };
  attribute(0, 2, offsetof(UiVertex, position));
  attribute(1, 2, offsetof(UiVertex, uv));
  attribute(2, 4, offsetof(UiVertex, color));
  attribute(3, 2, offsetof(UiVertex, size));
  attribute(4, 4, offsetof(UiVertex, params));
}

}  // namespace redline::render
