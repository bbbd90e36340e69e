// The common layer reaching a mode.
#include "game/runner/runner_rules.h"
