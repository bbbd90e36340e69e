// The top of the game registers every mode.
#include "game/goat/goat_rules.h"
#include "game/runner/runner_rules.h"
