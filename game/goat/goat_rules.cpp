#include "game/goat/goat_rules.h"

#include <array>
#include <cassert>

namespace game::goat_rules {

NextMission nextMission(int finished) {
    assert(validMissionLevel(finished));
    // Index: the level just won; -1 hands over to the ramp levels.
    static constexpr std::array<int, kMissionLevels> kOrder = {5, 3, 1, 6, 2, 7, -1, 4};
    int next = kOrder[static_cast<std::size_t>(finished)];
    if (next < 0) return {true, finished};
    return {false, next};
}

}  // namespace game::goat_rules
