// The goat game's small fixed rules, kept apart from the behaviours so they read as tables:
// the mission playing order, the capped success counters, the grass spot cursor and the ranges
// of the stored level and mode values.
#pragma once

#include "game/common/game_counts.h"
#include "game/common/game_modes.h"

namespace game::goat_rules {

constexpr int kMissionLevels = counts::missions;  // mission levels 0..7
constexpr int kRampLevels = counts::ramps;        // ramp levels 0..9
constexpr int kMissionSuccessCap = 7;  // "SuccessLevel" stops here
constexpr int kRampSuccessCap = 9;     // "RampSuccess" stops here
constexpr int kGrassSpots = 4;         // grass spots 0..3
constexpr int kDeadCowsToWin = 4;      // dead animals that win a mission

// The goat game's readings of the stored "Mode", as switch labels.
constexpr int kModeMissions = modeValue(GameMode::Missions);
constexpr int kModeOpenWorld = modeValue(GameMode::OpenWorld);
constexpr int kModeRunner = modeValue(GameMode::Runner);
constexpr int kModeRamps = modeValue(GameMode::Ramps);

// What winning a mission level leads to: the next mission level, or the ramp levels.
struct NextMission {
    bool toRamps = false;
    int level = 0;  // the next "CurrentLevel" (when not to the ramps)
};
// Playing order 0, 5, 7, 4, 2, 1, 3, 6, then the ramps. `finished` must be 0..7.
NextMission nextMission(int finished);

// A counter grows by one only while below its cap.
constexpr int cappedIncrement(int value, int cap) {
    return value < cap ? value + 1 : value;
}

// The grass spot after `spot`: 0, 1, 2, 3, 0, ...
constexpr int nextGrassSpot(int spot) {
    return spot >= kGrassSpots - 1 || spot < 0 ? 0 : spot + 1;
}

constexpr bool validMissionLevel(int level) {
    return level >= 0 && level < kMissionLevels;
}
constexpr bool validRampLevel(int level) {
    return level >= 0 && level < kRampLevels;
}
constexpr bool validMode(int mode) {
    return mode >= kModeMissions && mode <= kModeRamps;
}

}  // namespace game::goat_rules
