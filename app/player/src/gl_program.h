// Compiling and linking GLSL programs, with the driver's log turned into a Status message.
#pragma once

#include <epoxy/gl.h>

#include "player/status.h"

namespace player {

// The linked program, or the driver's log when compiling or linking fails.
Result<GLuint> buildProgram(const char* vertexSource, const char* fragmentSource);

}  // namespace player
