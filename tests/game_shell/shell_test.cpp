// The start-up shell on a small content folder of its own: scene routing by "Mode", the loading
// bar's label, the splash without an ad manager, the back key and the frame counter; and, on
// the committed content, the first screen waiting for models that arrive late.
#include <gtest/gtest.h>

#include <regex>

#include "engine/base/log.h"
#include "engine/graphics/model_library.h"
#include "engine/graphics/model_renderer.h"
#include "engine/input/input.h"
#include "engine/platform/platform.h"
#include "engine/runtime/engine.h"
#include "engine/runtime/settings_service.h"
#include "engine/ui/widgets.h"
#include "game/register.h"
#include "game/shell/consent.h"
#include "game/shell/loaders.h"
#include "support/game_engine.h"

namespace {

// GoogleTest builds a new fixture for each test, so each one starts its own game. engine is
// borrowed from the object that game owns and must not outlive it.
struct Shell : ::testing::Test {
    std::unique_ptr<menagerie::testing::GameEngine> game;
    engine::Engine* engine = nullptr;

    void SetUp() override {
        game =
            std::make_unique<menagerie::testing::GameEngine>(menagerie::testing::GameEngineOptions{
                .content = SHELL_CONTENT, .checkDeployment = false});
        // A fatal failure in SetUp keeps the test body from running, so the tests can use engine
        // without a null check.
        ASSERT_TRUE(game->started()) << game->problem();
        engine = &game->engine();
    }
    void run(double seconds) { game->seconds(seconds); }
    int scene() const { return engine->scenes().activeSceneIndex(); }
};

}  // namespace

TEST_F(Shell, SceneLoadingSendsTheRunnerModeToSceneThreeAndEveryOtherModeToSceneTwo) {
    // Only the first element has to name std::pair: the list's type is deduced from it, and the
    // bare braces after it convert to that type.
    for (auto [mode, expected] : {std::pair{0, 2}, {1, 2}, {2, 3}, {3, 2}}) {
        engine::settings().setInt("Mode", mode);
        ASSERT_TRUE(engine->scenes().loadSceneNow(engine->world(), 5));
        // Scene 5 gets this one frame only, so its routing has to be complete by the end of it.
        engine->frame();
        EXPECT_EQ(scene(), expected) << "Mode " << mode;
    }
}

TEST_F(Shell, TheLoaderBarAndLabelClimbInWholePercentagesWhileTheSceneForTheModeLoads) {
    engine::settings().setInt("Mode", 2);
    ASSERT_TRUE(engine->scenes().loadSceneNow(engine->world(), 4));
    auto* label = engine->world().findIncludingInactive("Percent")->get<engine::Label>();
    auto* bar = engine->world().findIncludingInactive("Bar")->get<engine::Image>();
    std::regex whole("[0-9]+%");
    std::vector<std::string> seen;
    float lastFill = 0;
    // The limit of 600 frames turns a load that never finishes into a failure at the scene check
    // below instead of an endless loop.
    for (int i = 0; i < 600 && scene() == 4; ++i) {
        engine->frame();
        // label and bar belong to scene 4 and this frame may have switched scenes, so they are
        // read only while scene 4 is still active.
        if (scene() != 4) break;
        EXPECT_TRUE(std::regex_match(label->text, whole)) << label->text;
        EXPECT_GE(bar->fillAmount, lastFill);
        lastFill = bar->fillAmount;
        // Only changes of text are stored; a percentage that stays for several frames counts once.
        if (seen.empty() || seen.back() != label->text) seen.push_back(label->text);
    }
    EXPECT_EQ(scene(), 3);
    // The bar moves during the load, not in one jump at its end.
    EXPECT_GE(seen.size(), 10u);
    EXPECT_GT(lastFill, 0.8f);
}

TEST_F(Shell, TheLoaderShowsTheTipOfTheModeBeingLoaded) {
    // Mode 3 has no tip of its own in the list: the scene's tip stays.
    for (auto [mode, tip] : {std::pair{0, "Goat tip"}, {2, "Runner tip"}, {3, "Scene tip"}}) {
        engine::settings().setInt("Mode", mode);
        ASSERT_TRUE(engine->scenes().loadSceneNow(engine->world(), 4));
        engine->frame();
        auto* label = engine->world().findIncludingInactive("Tip")->get<engine::Label>();
        EXPECT_EQ(label->text, tip) << "Mode " << mode;
    }
}

TEST_F(Shell, AProgressOfNearlyHalfShowsFortyFivePercent) {
    ASSERT_TRUE(engine->scenes().loadSceneNow(engine->world(), 4));
    engine->frame();
    auto* loader = engine->world().findObjectOfType<game::Loading_AdsSDK>();
    ASSERT_NE(loader, nullptr);
    ASSERT_TRUE(loader->async);
    // From here no frame runs: progress is written by hand and Load is called directly, so the
    // texts don't depend on how fast the real load goes.
    loader->async->allowSceneActivation = false;
    // 0.45f lies slightly below 0.45. Multiplied by 100 in float it rounds to 45, but the same
    // product in double is about 44.9999988 and would be cut to 44.
    loader->async->progress = 0.45f;
    loader->Load();
    EXPECT_EQ(loader->percentage->text, "45%");
    // 0.999 gives 99.9, which must be cut to 99; rounding to nearest would show 100% before the
    // load is done.
    loader->async->progress = 0.999f;
    loader->Load();
    EXPECT_EQ(loader->percentage->text, "99%");
}

TEST_F(Shell, AStoredModeWithoutASceneInTheLoaderListLoadsTheFirstEntryAndSaysSo) {
    engine::settings().setInt("Mode", 7);
    ASSERT_TRUE(engine->scenes().loadSceneNow(engine->world(), 4));
    run(4);
    EXPECT_EQ(scene(), 2);
    EXPECT_TRUE(engine::log().contains("no scene for \"Mode\" = 7"));
}

TEST_F(Shell, TheSplashLeadsToSceneOneTwelveSecondsLaterWithoutAnAdManager) {
    engine::settings().setInt("ConsentAd", 1);
    ASSERT_TRUE(engine->scenes().loadSceneNow(engine->world(), 0));
    // The two runs stop at 11.9 and 12.1 seconds, so the switch is pinned to twelve seconds
    // without depending on the exact frame.
    run(11.9);
    EXPECT_EQ(scene(), 0);
    run(0.2);
    EXPECT_EQ(scene(), 1);
}

TEST_F(Shell, TheBackKeyQuits) {
    engine->frame();
    engine->world().service<engine::Input>()->pressKey("escape");
    engine->frame();
    EXPECT_TRUE(engine->world().quitRequested());
}

TEST_F(Shell, TheFrameCounterShowsWholeFramesPerSecondWithATrailingBlank) {
    run(0.1);
    auto* fps = engine->world().findIncludingInactive("Fps")->get<engine::Label>();
    EXPECT_EQ(fps->text, "FPS: 60 ");
}

TEST_F(Shell, PrivacyOpensOnlyWithANetworkAndOnlyWebAddresses) {
    engine->frame();
    auto* c = engine->world().findObjectOfType<game::AdsConsentFirstController>(true);
    auto* platform = engine->world().service<engine::Platform>();
    platform->setReachability(engine::Reachability::None);
    c->PrivacyOpen();
    EXPECT_TRUE(platform->openedUrls().empty());
    platform->setReachability(engine::Reachability::Carrier);
    c->PrivacyOpen();
    // Fatal on purpose: with an empty list the index below would be out of bounds.
    ASSERT_EQ(platform->openedUrls().size(), 1u);
    EXPECT_EQ(platform->openedUrls()[0], "https://privacy.test/page");
    // The network is still reachable here, so only the kind of address can be the reason that the
    // count stays at one.
    c->MoreLink = "file:///etc/passwd";
    c->MoreApps();
    EXPECT_EQ(platform->openedUrls().size(), 1u);
}

// In the page the models arrive after the first screen: the game starts without reading one,
// keeps its first screen however long they take, then opens the goat menu with every model of
// it read (a model asked for too early would have stayed a stand-in for good).
TEST(ModelsArrivingLate, TheFirstScreenWaitsForThemAndTheMenuThenShowsEveryModel) {
    bool arrived = false;
    menagerie::testing::GameEngine game({.modelsArrived = [&arrived] { return arrived; }});
    ASSERT_TRUE(game.started()) << game.problem();
    auto* models = game.world().service<engine::ModelLibrary>();
    ASSERT_NE(models, nullptr);
    EXPECT_TRUE(models->faults().empty());
    EXPECT_FALSE(models->model("models/goat.glb"));

    engine::settings().setInt("ConsentAd", 1);  // a returning player: the splash goes straight on
    ASSERT_TRUE(game.loadScene(0));
    game.seconds(30);
    EXPECT_EQ(game.engine().scenes().activeSceneName(), "Start");

    arrived = true;
    game.seconds(15);
    ASSERT_EQ(game.engine().scenes().activeSceneName(), "GoatMainMenu");
    const auto renderers = game.world().findObjectsOfType<engine::ModelRenderer>(true);
    ASSERT_FALSE(renderers.empty());
    for (const engine::ModelRenderer* r : renderers)
        EXPECT_NE(r->asset(), nullptr) << r->model;
    EXPECT_TRUE(models->faults().empty());
}
