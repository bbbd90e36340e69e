/*
 * Holds one process-wide flag, false until the setter is called.
 */
#include "game/common/developer_keys.h"

namespace game {

namespace {
bool allowed = false;
}  // namespace

void setDeveloperKeysAllowed(bool value) {
    allowed = value;
}

bool developerKeysAllowed() {
    return allowed;
}

}  // namespace game
