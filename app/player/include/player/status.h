// Outcome of a player operation that may fail for expected reasons (no display, no audio
// device, unwritable file): the engine's one status type, with a one-line reason for the user;
// never throws.
#pragma once

#include "engine/base/status.h"

namespace player {

using Status = engine::Status;
using engine::Result;

}  // namespace player
