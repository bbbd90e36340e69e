// The values of the stored "Mode" and the scenes they lead to. A menu stores its choice and a
// loader picks the scene from it; each gameplay scene reads it again when it starts. The goat
// scenes and the family scenes read the same numbers differently, so both readings are named.
#pragma once

namespace game {

enum class GameMode : int {
    // Read by the goat game and the runner.
    Missions = 0,
    OpenWorld = 1,
    Runner = 2,
    Ramps = 3,
    Family = 4,  // the goat menu's family card: the family menu
    // Read by the family menu, the story and the hunting world.
    HuntingWorld = 0,
    FamilyStory = 1,
    HuntingMenu = 2,
};

constexpr int modeValue(GameMode m) {
    return static_cast<int>(m);
}

// Scenes by build index and by name.
namespace sceneIds {
inline constexpr int kStartIndex = 0;
inline constexpr int kGoatMainMenuIndex = 1;
inline constexpr int kGoatGameplayIndex = 2;
inline constexpr int kRunnerIndex = 3;
inline constexpr const char* GoatMainMenu = "GoatMainMenu";
inline constexpr const char* main_menu_animated = "main_menu_animated";
inline constexpr const char* Gameplay_porana = "Gameplay_porana";
inline constexpr const char* Gameplay_openworld = "Gameplay_openworld";
inline constexpr const char* mainMenu = "mainMenu";
inline constexpr const char* levels = "levels";
}  // namespace sceneIds

// The scene that the goat scenes' synchronous loader opens for a stored "Mode": the runner
// for its mode, the goat gameplay scene for every other value.
constexpr int sceneIndexForMode(int mode) {
    return mode == modeValue(GameMode::Runner) ? sceneIds::kRunnerIndex
                                               : sceneIds::kGoatGameplayIndex;
}

}  // namespace game
