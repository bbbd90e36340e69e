// The OpenGL entry points the player draws with: the desktop's through epoxy, the browser's
// WebGL 2 through the GL ES 3.0 headers. Every player file that calls GL includes this one.
#pragma once

#ifdef __EMSCRIPTEN__
#include <GLES3/gl3.h>
#else
#include <epoxy/gl.h>
#endif
