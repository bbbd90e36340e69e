// A shared class reaching a mode through a relative path.
#include "../goat/goat_rules.h"
