// Compiling and linking GLSL programs, with the driver's log turned into a Status message.
#pragma once

#include "gl.h"

#include "player/status.h"

namespace player {

// The version line every shader is compiled with: GLSL 3.30 core on the desktop; GLSL ES 3.00
// and its default precisions in the browser. A shader's own `#version` line is replaced by it,
// so each shader is written once for both.
const char* shaderVersionLine();

// The linked program, or the driver's log when compiling or linking fails. A source with no
// version line of its own gets the build's.
Result<GLuint> buildProgram(const char* vertexSource, const char* fragmentSource);

}  // namespace player
