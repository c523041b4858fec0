#pragma once
// The one way into OpenGL: epoxy resolves the 3.3 core entry points.
#include <epoxy/gl.h>
