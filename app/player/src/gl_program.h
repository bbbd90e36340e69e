// Compiling and linking GLSL programs, with the driver's log turned into a Status message.
#pragma once

#include "gl.h"

#include "player/status.h"

namespace player {

// The version line every shader is compiled with: GLSL 3.30 core on the desktop; GLSL ES 3.00
// and its default precisions in the browser. A shader's own `#version` line is replaced by it,
// so each shader is written once for both.
const char* shaderVersionLine();

// The linked program, or the driver's log when compiling or linking fails.
Result<GLuint> buildProgram(const char* vertexSource, const char* fragmentSource);

// The one line that differs between desktop GL 3.3 and GL ES 3.0 / WebGL2 shaders; shader
// bodies written in the subset both accept start right after it.
const char* shaderVersionLine();
// buildProgram over bodies without a version line, which is put in front of each.
Result<GLuint> buildVersionedProgram(const char* vertexBody, const char* fragmentBody);

}  // namespace player
