// Packages reaching a mode.
#include "game/goat/goat_rules.h"
