// A level's set-up and end: it ends once, on whichever panel comes first; coins stop at the
// 32-bit limit; a skip's end steps never run over a closing scene; the coat and the character's
// skin change this scene's model only; a stored level outside the story plays the nearest one.
#include <climits>

#include <gtest/gtest.h>

#include "engine/graphics/camera.h"
#include "engine/graphics/material.h"
#include "engine/graphics/renderers.h"
#include "story_world.h"

namespace {
// The part must exist on the model and carry a renderer, since neither pointer is checked. The
// name returned is that of the material now in use, which is how the tests tell one coat from
// another.
std::string coatOf(engine::GameObject* model, const char* part) {
    return model->findChild(part)->get<engine::MeshRenderer>()->material.name();
}
}  // namespace

// One panel opens for each of these levels while the time scale is 0, so play waits behind it.
// Level starts lie 100 units apart along x, which puts level 3 at 300. Level 8 also enlarges the
// tiger to 1.2.
TEST(LevelSetUp, FreezesTheLevelBehindItsFirstPanelAtItsStart) {
    struct Case {
        int level;
        bool welcome, age, objective;
    };
    for (Case c : {Case{0, true, false, false}, Case{1, false, true, false},
                   Case{3, false, false, true}, Case{8, false, true, false}}) {
        StoryWorld s(c.level);
        EXPECT_TRUE(s.group(c.level).activeInHierarchy()) << c.level;
        EXPECT_EQ(s.shown(s.manager->_welcomPanel), c.welcome) << c.level;
        EXPECT_EQ(s.shown(s.manager->_agePanle), c.age) << c.level;
        EXPECT_EQ(s.shown(s.manager->_objective), c.objective) << c.level;
        EXPECT_EQ(s.world->time().timeScale, 0) << c.level;
        EXPECT_FLOAT_EQ(s.tiger->position().x, 100.0f * c.level) << c.level;
        EXPECT_FLOAT_EQ(s.tiger->localScale().x, c.level == 8 ? 1.2f : 1.0f) << c.level;
    }
}

// The second call comes while the first win is still waiting its 1.5 s, before any panel could
// block it. The clock is then set running for 3 s more, so that a second payout still waiting
// would have time to arrive and make 200.
TEST(LevelOutcome, ASecondWinIsIgnoredAndPaysOnce) {
    StoryWorld s(1);
    s.play();
    s.manager->Level_Win(1.5f);
    s.seconds(0.5);
    s.manager->Level_Win(1.5f);  // the goal entered again
    s.seconds(2);
    EXPECT_TRUE(s.shown(s.manager->_win));
    s.world->time().timeScale = 1;
    s.seconds(3);
    EXPECT_EQ(s.stored("Coins"), 100);
}

// The loss comes 0.4 s into a win that was asked to wait 0.5 s. Being lost must also cancel the
// waiting win, so the clock is restarted for 2 s to show that neither the panel nor the 100 coins
// turn up late.
TEST(LevelOutcome, ALossWhileTheWinWaitsEndsTheLevelLost) {
    StoryWorld s(3);
    s.play();
    s.cutscenes->Skip_Button();
    s.manager->Level_Win(0.5f);
    s.seconds(0.4);
    s.manager->Level_Failed();  // a rival inside the 0.8 s gap
    EXPECT_TRUE(s.shown(s.manager->_failed));
    s.world->time().timeScale = 1;
    s.seconds(2);
    EXPECT_FALSE(s.shown(s.manager->_win));
    EXPECT_EQ(s.stored("Coins"), 0);
}

// No call to Level_Failed is made here: the race clock alone has to bring the loss while the win
// is still waiting. The cutscene is watched out first, so the clock value set afterwards is the
// one in play.
TEST(LevelOutcome, TheLimitComesFirstForAFinishAt45AndAHalfSeconds) {
    StoryWorld s(3);
    s.play();
    s.seconds(11.1);  // the race cutscene
    s.manager->startTime = 45.5f;
    s.manager->Level_Win(0.5f);
    s.seconds(1);
    EXPECT_TRUE(s.shown(s.manager->_failed));
    EXPECT_FALSE(s.shown(s.manager->_win));
}

// A loss is tried in two ways once the win panel is up: by the direct call and by filling the
// damage bar, which the level needs a frame or two to notice.
TEST(LevelOutcome, NothingShowsTheLossOnceTheWinPanelIsUp) {
    StoryWorld s(6);
    s.play();
    s.manager->Level_Win(1);
    s.seconds(1.5);
    ASSERT_TRUE(s.shown(s.manager->_win));
    s.manager->Level_Failed();
    s.damage->value = 100;
    s.frames(2);
    EXPECT_FALSE(s.shown(s.manager->_failed));
}

// The win adds 100 to a balance just 50 below the limit, and coins_100 then adds to a balance
// already at it. Both ways of paying must stop at INT_MAX; wrapping would turn the balance
// negative.
TEST(LevelOutcome, CoinAdditionsStopAtTheLargest32BitValue) {
    StoryWorld s(1);
    engine::settings().setInt("Coins", INT_MAX - 50);
    s.play();
    s.manager->Level_Win(0.1f);
    s.seconds(1);
    EXPECT_EQ(s.stored("Coins"), INT_MAX);
    s.manager->coins_100();
    EXPECT_EQ(s.stored("Coins"), INT_MAX);
}

// The skip must hand back the camera at once and also drop the steps still waiting at the end of
// the sequence. Those would switch on the main camera, the play controls and the minimap, so all
// three are turned off and 25 s are run to see that they stay off.
TEST(Cutscenes, ASkipEndsTheSequenceSoItsEndNeverRunsOverAClosingScene) {
    StoryWorld s(4);
    s.play();
    engine::Camera* levelCamera = s.cutscenes->camera5->get<engine::Camera>();
    EXPECT_FALSE(s.mainCamera->enabled());
    EXPECT_TRUE(levelCamera->enabled());
    s.seconds(2);
    s.cutscenes->Skip_Button();
    EXPECT_TRUE(s.mainCamera->enabled());
    EXPECT_FALSE(levelCamera->enabled());
    EXPECT_FALSE(s.shown(s.cutscenes->skip_button));
    // The partner scene takes over the screen.
    s.mainCamera->setEnabled(false);
    s.manager->_gamePlay->setActive(false);
    s.manager->minimap->setActive(false);
    s.seconds(25);
    EXPECT_FALSE(s.mainCamera->enabled());
    EXPECT_FALSE(s.shown(s.manager->_gamePlay));
    EXPECT_FALSE(s.shown(s.manager->minimap));
}

// The two checks stand 0.1 s on either side of 11 s, which pins down when the sequence ends. Its
// end does the same work as a skip: main camera on and skip button hidden, with the play controls
// and minimap shown.
TEST(Cutscenes, WatchedToTheEndTheyHandControlBack) {
    StoryWorld s(2);
    s.play();
    s.seconds(10.9);
    EXPECT_FALSE(s.shown(s.manager->_gamePlay));
    s.seconds(0.2);
    EXPECT_TRUE(s.mainCamera->enabled());
    EXPECT_TRUE(s.shown(s.manager->_gamePlay));
    EXPECT_TRUE(s.shown(s.manager->minimap));
    EXPECT_FALSE(s.shown(s.cutscenes->skip_button));
}

// The first switch gives brown and the next white, on the body and tail but not the stripe.
// Materials in the library are shared by name, so writing a colour into one would recolour other
// models too; the colours are compared afterwards to rule that out.
TEST(Coat, TheSwitchRecoloursThisModelOnlyAndLeavesTheSharedMaterial) {
    StoryWorld s(1);
    auto* library = s.world->service<engine::MaterialLibrary>();
    const engine::Color before = library->material("TigerCoat0")->color();
    s.manager->Tiger_Textures();
    EXPECT_EQ(coatOf(s.model, "Body"), "TigerBrown");
    EXPECT_EQ(coatOf(s.model, "Tail"), "TigerBrown");
    EXPECT_EQ(coatOf(s.model, "Stripe"), "Dark");
    s.manager->Tiger_Textures();
    EXPECT_EQ(coatOf(s.model, "Body"), "TigerWhite");
    EXPECT_EQ(library->material("TigerCoat0")->color(), before);
    EXPECT_EQ(library->material("TigerBrown")->color(), before);
}

// The second argument of StoryWorld is the stored character. A bad 7 falls back to the coat the
// model already wears and stays stored as 7, unlike a bad level number, which is rewritten.
TEST(Skin, TheChosenCharacterDressesTheTigerAndABadChoiceKeepsItsOwnCoat) {
    StoryWorld chosen(1, 2);
    EXPECT_EQ(coatOf(chosen.model, "Body"), "TigerCoat2");
    StoryWorld bad(1, 7);
    EXPECT_EQ(coatOf(bad.model, "Body"), "TigerCoat0");
    EXPECT_EQ(bad.stored("Player"), 7);
}

// 10 is one past the last level and -1 one before the first, the two nearest wrong values. All ten
// groups are checked, because a second active group would put two levels in the scene at once.
TEST(BadInput, AStoredLevelOutsideTheStoryPlaysTheNearestLevelAndIsStoredSo) {
    struct Case {
        int stored, played;
    };
    for (Case c : {Case{10, 9}, Case{42, 9}, Case{-1, 0}}) {
        StoryWorld s(c.stored);
        EXPECT_EQ(s.stored("nowlevel"), c.played) << c.stored;
        for (int i = 0; i < 10; ++i)
            EXPECT_EQ(s.group(i).activeInHierarchy(), i == c.played) << c.stored << " " << i;
        EXPECT_FLOAT_EQ(s.tiger->position().x, 100.0f * c.played) << c.stored;
        EXPECT_EQ(s.world->time().timeScale, 0) << "behind its first panel, " << c.stored;
    }
}

// The checks fall at 19.9, 20.1, 23.1 and 27.1 s of play: silent, first roar, over again, and the
// second roar 7 s after the first began. The pause comes at 30.2 s, between two roars.
TEST(Roar, SoundsFirstAfter20sThenEvery7sAndAPauseEndsIt) {
    StoryWorld s(1);
    s.play();
    s.seconds(19.9);
    EXPECT_FALSE(s.shown(s.manager->roar));
    s.seconds(0.2);
    EXPECT_TRUE(s.shown(s.manager->roar));
    s.seconds(3);
    EXPECT_FALSE(s.shown(s.manager->roar));
    s.seconds(4);
    EXPECT_TRUE(s.shown(s.manager->roar));
    s.seconds(3.1);
    s.manager->Pause();
    s.manager->Resume();
    s.seconds(30);
    EXPECT_FALSE(s.shown(s.manager->roar));
}

// The payout works on the balance as stored: -500 plus 100 is -400. Raising the debt to 0 first
// would give 100 instead.
TEST(BadInput, ANegativeBalanceShowsAsStoredAndAWinAddsToIt) {
    StoryWorld s(1);
    engine::settings().setInt("Coins", -500);
    s.play();
    s.manager->Level_Win(0.1f);
    s.seconds(1);
    EXPECT_EQ(s.stored("Coins"), -400);
}
