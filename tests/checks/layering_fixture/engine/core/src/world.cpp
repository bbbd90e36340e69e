// Engine code reaching up.
#include "engine/core/world.h"
#include "game/goat/goat_rules.h"
#include "headless/runner.h"
