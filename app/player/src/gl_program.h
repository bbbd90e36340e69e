// Compiling and linking GLSL programs, with the driver's log turned into a Status message.
#pragma once

#include <epoxy/gl.h>

#include "player/status.h"

namespace player {

// Returns 0 and fills `status` when compiling or linking fails.
GLuint buildProgram(const char* vertexSource, const char* fragmentSource, Status& status);

}  // namespace player
