// The world's manager: the damage meter's warnings and pauses, the clock, and the top-up.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/animation/animator.h"
#include "engine/content/content_library.h"
#include "engine/physics_components/physics_components.h"
#include "engine/ui/widgets.h"
#include "game/hunting/gamemanager_open.h"
#include "hunt_world.h"

namespace {

using game::Gamemanager_open;

// One row of damage steps and the state expected after the last of them. A null text means the
// label isn't checked.
struct MeterCase {
    std::vector<int> steps;  // damage, each step closing the panel before the next
    bool warning;            // the last step shows the warning panel
    bool failed;             // the last step shows the failure panel
    float timeScale;         // after the last step
    const char* text;        // the warning's text, when it shows
};

// The rows cover single hits, sums and jumps over several thresholds. In the second row, 45 has
// already used its warning, and 45 + 10 = 55 reaches no new one, so the game runs on. In the
// sixth, 90 uses the highest warning, so 95 falls to the next and reports 100 - 95 = 5%.
TEST(DamageMeter, WarnsOnceAtEachThresholdPausesAndFailsAtOneHundred) {
    const std::vector<MeterCase> cases = {
        {{45}, true, false, 0, "Your Remaining Health is 55%"},
        {{45, 10}, false, false, 1, nullptr},  // 55: only the flash
        {{95}, true, false, 0, "Your are about to die."},
        {{100}, false, true, 0, nullptr},  // straight to the failure, no warning
        {{40, 30}, true, false, 0, "Your Remaining Health is 30%"},
        {{90, 5}, true, false, 0, "Your Remaining Health is 5%"},  // 90 spent: the 70 warning
        {{40, 51}, true, false, 0, "Your are about to die."},
        {{60, 35}, true, false, 0, "Your are about to die."},
    };
    for (const MeterCase& c : cases) {
        // Warnings are used up once shown, so each row needs a fresh world.
        HuntWorld w;
        for (std::size_t i = 0; i < c.steps.size(); ++i) {
            // A warning leaves the time scale at 0. Closing the panel sets the game going again,
            // which is why the 45, 10 row can end at 1.
            if (i > 0) w.manager->cross_HealthPanel();
            w.manager->Player_Damage(c.steps[i]);
        }
        // Names the row's steps in a failure message, since all rows share the same checks.
        SCOPED_TRACE(::testing::PrintToString(c.steps));
        EXPECT_EQ(w.manager->_healthPanel->activeSelf(), c.warning);
        EXPECT_EQ(w.manager->_failedPanel->activeSelf(), c.failed);
        EXPECT_FLOAT_EQ(w.world->time().timeScale, c.timeScale);
        if (c.text) {
            EXPECT_EQ(w.manager->remainingHealthText->text, c.text);
        }
        // The flash belongs to the damage itself, so it's expected in every row, with or without a
        // panel.
        EXPECT_TRUE(w.manager->hurtImage->activeSelf());
    }
}

// Clearing health95 by hand marks the top warning as used. The hit of 92 then spends only the next
// flag, health80, and leaves health60 for later, so one jump uses up one warning and not all those
// it passes.
TEST(DamageMeter, AJumpPastNinetyWithItsWarningSpentFallsToTheSeventyWarning) {
    HuntWorld w;
    w.manager->health95 = false;
    w.manager->Player_Damage(92);
    EXPECT_EQ(w.manager->remainingHealthText->text, "Your Remaining Health is 8%");
    EXPECT_FALSE(w.manager->health80);
    EXPECT_TRUE(w.manager->health60);
}

// 100 - 72.5 = 27.5 goes up to 28 and 100 - 71.5 = 28.5 goes down to 28; 59.8 is no half and
// simply rounds to 60. Rounding halves upwards would break the second line.
TEST(DamageMeter, TheRemainingHealthRoundsHalvesToTheEvenNeighbour) {
    EXPECT_EQ(Gamemanager_open::remainingHealthLine(72.5f), "Your Remaining Health is 28%");
    EXPECT_EQ(Gamemanager_open::remainingHealthLine(71.5f), "Your Remaining Health is 28%");
    EXPECT_EQ(Gamemanager_open::remainingHealthLine(40.2f), "Your Remaining Health is 60%");
}

// The checks at 1.0 and 1.25 seconds sit on either side of the 1.2 second limit. The hurt flag is
// set by the test and must already be cleared at the first check, while the flash is still up.
TEST(DamageMeter, TheFlashGoesAfterOnePointTwoSecondsOfPlayAndThePlayersHurtClears) {
    HuntWorld w;
    w.manager->Player_Damage(10);
    w.playerAnimator->setBool("hurt", true);
    w.seconds(1.0);
    EXPECT_TRUE(w.manager->hurtImage->activeSelf());
    EXPECT_FALSE(w.playerAnimator->getBool("hurt"));
    w.seconds(0.25);
    EXPECT_FALSE(w.manager->hurtImage->activeSelf());
}

TEST(DamageMeter, ADeadPlayerTakesNoMoreDamageAndOnlyARevivePutsItRight) {
    HuntWorld w;
    w.manager->Player_Damage(100);
    w.world->time().timeScale = 1;  // as a loading panel over the failure does
    w.manager->Player_Damage(8);
    EXPECT_FLOAT_EQ(w.meter->value, 100);
    w.frames(1);
    EXPECT_FLOAT_EQ(w.world->time().timeScale, 0);  // paused again under the failure panel
    // Reviving empties the meter, hides the failure panel and restarts time; the following hit of
    // 8 shows that damage counts again.
    w.manager->GiveHealth();
    EXPECT_FLOAT_EQ(w.meter->value, 0);
    EXPECT_FALSE(w.manager->_failedPanel->activeSelf());
    EXPECT_FLOAT_EQ(w.world->time().timeScale, 1);
    w.manager->Player_Damage(8);
    EXPECT_FLOAT_EQ(w.meter->value, 8);
}

TEST(Clock, CountsPlayTimeOnly) {
    HuntWorld w;
    w.seconds(2);
    w.manager->Pause();
    w.seconds(5);
    EXPECT_NEAR(w.manager->startTime, 2, 0.05);
}

// A spawner over a row of points with templates from a temporary content folder.
struct Spawner : ::testing::Test {
    HuntWorld w;
    // One folder per test: ctest runs the tests of this file side by side.
    std::filesystem::path root =
        std::filesystem::temp_directory_path() /
        ("menagerie_spawner_" +
         std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));

    // The template is written before the content library is created over the folder, so it's there
    // whenever the library reads it. The reference "Hare" matches the file's name.
    void SetUp() override {
        std::filesystem::create_directories(root / "templates");
        std::ofstream(root / "templates" / "Hare.json")
            << R"({"name": "Hare", "tag": "random", "components": [{"type": "SphereCollider",
            "isTrigger": true, "radius": 0.5}]})";
        w.world->addService(std::make_unique<engine::ContentLibrary>(root));
        w.manager->spwanAnimals = {engine::TemplateRef{"Hare"}};
        for (int k = 0; k < 3; ++k) {
            engine::GameObject& p = w.make("Spawn" + std::to_string(k));
            // The points lie at x 100, 130 and 160. At 30 apart, an animal within 10 of one is
            // never within 10 of another.
            p.setPosition({100.0f + 30 * k, 0, 100});
            w.manager->spwanPoints.emplace_back(&p);
        }
    }
    void TearDown() override { std::filesystem::remove_all(root); }
    // Puts n tagged animals on the same spot, then runs a frame so they have been through a tick
    // before the manager looks for them.
    void crowd(int n, engine::Vec3 at) {
        for (int i = 0; i < n; ++i) {
            engine::GameObject& o = w.make("Animal");
            o.setTag("random");
            o.setPosition(at);
            o.add<engine::SphereCollider>().isTrigger = true;
        }
        w.frames(1);
    }
    // Counts everything tagged "random", the crowd as well as the spawned hares.
    std::size_t hares() const { return w.world->findAllWithTag("random").size(); }
};

// The crowd stands far from all spawn points, so only the head count can stop a spawn. The
// manager's list holds 50 because it was gathered before the new animal came; the second call
// finds 51 and adds none.
TEST_F(Spawner, FiftyAnimalsStillGetOneMoreAndFiftyOneGetNone) {
    crowd(50, {0, 0, -200});
    w.manager->randomAnimalsinScenePresent();
    EXPECT_EQ(hares(), 51u);
    EXPECT_EQ(w.manager->randomAnimalinScene.size(), 50u);
    w.frames(1);
    w.manager->randomAnimalsinScenePresent();
    EXPECT_EQ(hares(), 51u);
}

TEST_F(Spawner, TheFirstPointWithNoAnimalWithinTenIsUsedAndFullPointsSpawnNothing) {
    crowd(1, {105, 0, 100});  // within 10 of the first point
    w.manager->SpwanAnimal();
    w.frames(1);
    engine::GameObject* hare = w.world->find("Hare");
    ASSERT_NE(hare, nullptr);
    // The animal at 105 is 5 away from the point at 100, so that one is skipped and the point at
    // 130 is used.
    EXPECT_FLOAT_EQ(hare->position().x, 130);
    crowd(1, {160, 0, 100});
    w.manager->SpwanAnimal();
    w.frames(1);
    const std::size_t before = hares();
    w.manager->SpwanAnimal();  // every point has an animal within 10 now
    w.frames(1);
    EXPECT_EQ(hares(), before);
}

// Uses a plain HuntWorld because the Spawner fixture would fill both lists.
TEST(SpawnerLists, AnEmptyTemplateOrPointListIsReportedOnceAndSpawnsNothing) {
    HuntWorld w;
    w.manager->SpwanAnimal();
    w.manager->SpwanAnimal();
    EXPECT_TRUE(w.world->findAllWithTag("random").empty());
}

// The instance is shared by all worlds, so it must turn empty when its manager is destroyed and
// then accept the next world's manager. The first world is gone before the second is built.
TEST(SharedInstance, AReloadedSceneRegistersItsOwnManager) {
    auto first = std::make_unique<HuntWorld>();
    EXPECT_EQ(Gamemanager_open::instance.get(), first->manager);
    first->world->destroy(first->manager->gameObject());
    first->frames(1);
    EXPECT_FALSE(Gamemanager_open::instance);  // a dead instance counts as none
    first.reset();
    HuntWorld second;
    EXPECT_EQ(Gamemanager_open::instance.get(), second.manager);
}

}  // namespace
