/*
 * Checks what an interstitial does to a goat level with actions waiting for it, and what a failed
 * show does instead. SetUp lets ads load and then builds the level with its references; a test
 * raises pending flags, shows an ad and ticks some frames so that the outcome reaches the level. A
 * second set of callbacks plays the runner's part and records what it hears, which tells whether
 * the outcome was passed on.
 */
#include <gmock/gmock.h>

#include <string>
#include <vector>

#include "ads_test_world.h"
#include "engine/ui/widgets.h"
#include "game/ads/interstitial_listeners.h"
#include "game/goat/game_level_manager.h"
#include "game/packages/projectile_launcher.h"

namespace game::testing {
namespace {

using ::testing::ElementsAre;

// A goat level with just what its pending actions touch: the goat's launcher, the health bar,
// the three offer markers and the scene-loading object.
class InterstitialRewardsTest : public AdsWorldTest {
  protected:
    void SetUp() override {
        start();
        ads = &makeManager();
        run(1.5);
        engine::settings().setInt("Mode", 2);  // no goat mode: the level sets nothing up itself
        engine::GameObject& goat = world->createObject("Goat");
        launcher = &goat.add<ProjectileLauncher>();
        // The start values differ from the rewarded ones, 3 against 13 here and 0.2 against 1 for
        // health, so that a missing reward shows as clearly as a granted one.
        launcher->ammunition = 3;
        engine::GameObject& bar = world->createObject("Health");
        health = &bar.add<engine::Slider>();
        health->value = 0.2f;
        melonOffer = &world->createObject("GetWaterMelon");
        healthOffer = &world->createObject("GetHealth");
        sceneLoading = &world->createObject("Sceneloading");
        sceneLoading->setActive(false);
        engine::GameObject& o = world->createObject("GameLevelManager");
        level = &o.add<GameLevelManager>();
        // The references are set before the tick below, which gives the level its first frame.
        level->Player = &goat;
        level->playerHealth = health;
        level->GetWaterMelon = melonOffer;
        level->GetHealth = healthOffer;
        level->Sceneloading = sceneLoading;
        world->tick();
        // Ins is shared between worlds, so this makes sure it points to the level just built.
        ASSERT_EQ(GameLevelManager::Ins.get(), level);
    }

    void setAllPending() {
        level->FireBool = level->HealthBool = level->Skiped = level->SceneLoad = true;
    }
    // Registers the runner's callbacks under an owner on a separate object. The position in the
    // list decides the outcome: displayed comes first and failed second, and the last two are left
    // empty.
    void listenAsRunner() {
        engine::GameObject& runner = world->createObject("RunnerUi");
        auto& owner = runner.add<engine::Label>();
        InterstitialListeners::add(owner, {[this] { runnerHeard.push_back("displayed"); },
                                           [this] { runnerHeard.push_back("failed"); },
                                           {},
                                           {}});
    }

    // Hides the base class member of the same name. net() still reaches the network, because it is
    // compiled in the base and uses the pointer there.
    AdsMediationManager* ads = nullptr;
    GameLevelManager* level = nullptr;
    ProjectileLauncher* launcher = nullptr;
    engine::Slider* health = nullptr;
    engine::GameObject *melonOffer = nullptr, *healthOffer = nullptr, *sceneLoading = nullptr;
    std::vector<std::string> runnerHeard;
};

TEST_F(InterstitialRewardsTest, AnInterstitialOnScreenRunsEveryPendingActionOfTheGoatLevel) {
    setAllPending();
    listenAsRunner();
    ads->ShowInterstitial();
    run(0.1);  // on screen, not yet closed
    ASSERT_TRUE(net().screen().fullscreen);
    // 3 at the start plus 10 for the ad, granted as soon as it is on screen.
    EXPECT_EQ(launcher->ammunition, 13);
    EXPECT_FALSE(melonOffer->activeSelf());
    EXPECT_FLOAT_EQ(health->value, 1.0f);
    EXPECT_FALSE(healthOffer->activeSelf());
    EXPECT_TRUE(sceneLoading->activeSelf());
    EXPECT_FALSE(level->FireBool || level->HealthBool || level->Skiped || level->SceneLoad);
    // Skiped is already false while the skip itself is still scheduled, so the flag does not tell
    // whether the skip has happened.
    EXPECT_TRUE(level->isInvoking("Skip")) << "the skip follows half a second later";
    EXPECT_THAT(runnerHeard, ElementsAre("displayed"));
}

TEST_F(InterstitialRewardsTest, OnlyThePendingActionsThatAreSetRun) {
    level->HealthBool = true;
    ads->ShowInterstitial();
    run(0.1);
    EXPECT_EQ(launcher->ammunition, 3);
    EXPECT_TRUE(melonOffer->activeSelf());
    EXPECT_FLOAT_EQ(health->value, 1.0f);
    EXPECT_FALSE(sceneLoading->activeSelf());
    EXPECT_FALSE(level->isInvoking("Skip"));
}

// With FireBool among the raised flags the level uses up the failure: the four flags drop, nothing
// is granted, and the runner's failed callback stays silent.
TEST_F(InterstitialRewardsTest, AFailedShowWithMelonsPendingClearsEveryFlagAndTellsNoRunner) {
    setAllPending();
    listenAsRunner();
    // Has to come before the show, since it applies to the next interstitial displayed.
    net().failNextDisplay(engine::AdFormat::Interstitial);
    ads->ShowInterstitial();
    run(0.5);
    EXPECT_FALSE(level->FireBool || level->HealthBool || level->Skiped || level->SceneLoad);
    EXPECT_EQ(launcher->ammunition, 3) << "no reward without the ad";
    EXPECT_FLOAT_EQ(health->value, 0.2f);
    EXPECT_FALSE(sceneLoading->activeSelf());
    EXPECT_TRUE(runnerHeard.empty());
}

// Without FireBool the failure goes on to the runner instead, and SceneLoad stays raised.
TEST_F(InterstitialRewardsTest, AFailedShowWithoutMelonsPendingLeavesTheGoatAndTellsTheRunner) {
    level->SceneLoad = true;
    listenAsRunner();
    net().failNextDisplay(engine::AdFormat::Interstitial);
    ads->ShowInterstitial();
    run(0.5);
    EXPECT_TRUE(level->SceneLoad) << "waits for the next interstitial";
    EXPECT_THAT(runnerHeard, ElementsAre("failed"));
}

}  // namespace
}  // namespace game::testing
