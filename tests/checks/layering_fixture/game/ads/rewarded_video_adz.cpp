// A service reaching a mode.
#include "game/common/services.h"
#include "game/goat/goat_rules.h"
