// Compiling and linking GLSL programs, with the driver's log turned into a Status message.
#pragma once

#include <epoxy/gl.h>

#include "player/status.h"

namespace player {

// The linked program, or the driver's log when compiling or linking fails.
Result<GLuint> buildProgram(const char* vertexSource, const char* fragmentSource);

// The one line that differs between desktop GL 3.3 and GL ES 3.0 / WebGL2 shaders; shader
// bodies written in the subset both accept start right after it.
const char* shaderVersionLine();
// buildProgram over bodies without a version line, which is put in front of each.
Result<GLuint> buildVersionedProgram(const char* vertexBody, const char* fragmentBody);

}  // namespace player
