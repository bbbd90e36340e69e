// The goat scenes say in their content which controls they use: the desktop player's help line
// is theirs, the menus tapped, the gameplay scene played with keys.
#include <gtest/gtest.h>

#include "engine/ui/overlays.h"
#include "support/game_engine.h"

TEST(GoatControlHelp, EachGoatSceneNamesTheControlsItUses) {
    menagerie::testing::GameEngine game;
    ASSERT_TRUE(game.started()) << game.problem();
    const std::string taps = "Mouse taps buttons   Esc back";
    EXPECT_EQ(engine::controlHelpText(game.world()), taps) << "the start scene";
    for (auto [scene, help] : {std::pair<std::string, std::string>{"GoatMainMenu", taps},
                               {"GoatGameplay",
                                "WASD / arrows move   Space jump   J attack   F melon   P pause   "
                                "drag to turn   Esc back"}}) {
        const engine::Status loaded = game.loadScene(scene);
        ASSERT_TRUE(loaded) << loaded.message();
        game.frames(1);
        EXPECT_EQ(engine::controlHelpText(game.world()), help) << scene;
    }
}
