/*
 * Snapshots the blend switch and the four blend factors so a pass can change them and put them
 * back. Read must run before the pass touches blending; the blend equation is not part of the
 * snapshot.
 */
#pragma once
// The blending a pass found, so it can hand it back unchanged.
#include "render/gl/gl.h"

namespace redline::render {

struct BlendState {
  GLboolean enabled = GL_FALSE;
  GLint sourceRgb = GL_ONE, destinationRgb = GL_ZERO, sourceAlpha = GL_ONE, destinationAlpha = GL_ZERO;

  static BlendState Read() {
    BlendState state;
    state.enabled = glIsEnabled(GL_BLEND);
    glGetIntegerv(GL_BLEND_SRC_RGB, &state.sourceRgb);
    glGetIntegerv(GL_BLEND_DST_RGB, &state.destinationRgb);
    glGetIntegerv(GL_BLEND_SRC_ALPHA, &state.sourceAlpha);
    glGetIntegerv(GL_BLEND_DST_ALPHA, &state.destinationAlpha);
    return state;
  }
  // The factors are restored even with blending off, because GL keeps them apart from the switch.
  void Restore() const {
    if (enabled)
      glEnable(GL_BLEND);
    else
      glDisable(GL_BLEND);
    glBlendFuncSeparate(GLenum(sourceRgb), GLenum(destinationRgb), GLenum(sourceAlpha),
                        GLenum(destinationAlpha));
  }
};

}  // namespace redline::render
