// The app may include every layer.
#include "game/goat/goat_rules.h"
#include "headless/runner.h"
