// The goat menu's finer rules: which level buttons open for odd stored counts, the strict coin
// test when buying, the shared goat material, the click sound, links and sound, and guards on
// indices that content or a stale static choose.
#include <string>

#include "engine/animation/animator.h"
#include "menu_fixture.h"

using engine::settings;
using menutest::MenuWorld;

namespace {

// Drives the menu's handlers and checks the stored settings, active panels, label texts, opened
// links and playing voices they leave behind. Each test builds the menu through MenuWorld, places
// any stored values or statics it needs and calls start before using the handlers. LevelButtons
// repeats one test over several stored counts, each LevelCase pairing a count with the last
// mission button expected to open. Settings come from the global settings() and not from the
// world, so clearing the scene does not clear them.
struct LevelCase {
    int stored;
    int openUpTo;  // buttons 0..openUpTo open, the rest locked
};

// MenuWorld is already a ::testing::Test, so the parameter comes from WithParamInterface;
// TestWithParam would bring in a second Test base.
class LevelButtons : public MenuWorld, public ::testing::WithParamInterface<LevelCase> {};

}  // namespace

TEST_P(LevelButtons, OpenFromZeroUpToTheStoredCountAndKeepTheRestLocked) {
    build();
    settings().setInt("SuccessLevel", GetParam().stored);
    settings().setInt("RampSuccess", GetParam().stored);
    start();
    // The stored count is also the index of the last open button, so a count of 3 opens four
    // buttons, 0 to 3.
    for (int i = 0; i < 8; ++i)
        EXPECT_EQ(open(missions[i]), i <= GetParam().openUpTo) << "mission button " << i;
    // Checked separately because a button that is not open could still be half changed, with its
    // lock shown but the button usable.
    for (int i = GetParam().openUpTo + 1; i < 8; ++i)
        EXPECT_TRUE(locked(missions[i])) << "mission button " << i;
    // openUpTo describes the mission list, so the ramp limit is worked out here: -5 gives 0, 7
    // gives 7 and 250 gives 9.
    int rampsOpen = std::min(GetParam().stored < 0 ? 0 : GetParam().stored, 9);
    for (int i = 0; i < 10; ++i)
        EXPECT_EQ(open(ramps[i]), i <= rampsOpen) << "ramp button " << i;
}

// Negative or oversized stored counts come from damaged data: button 0 still opens, the
// count is kept within the buttons there are, and nothing reads past the list.
INSTANTIATE_TEST_SUITE_P(StoredCounts, LevelButtons,
                         ::testing::Values(LevelCase{0, 0}, LevelCase{3, 3}, LevelCase{7, 7},
                                           LevelCase{-5, 0}, LevelCase{250, 7}),
                         [](const auto& entry) {
                             // Names of parameterised tests may not contain a minus sign, so -5
                             // becomes "StoredMinus5".
                             const int n = entry.param.stored;
                             return n < 0 ? "StoredMinus" + std::to_string(-n)
                                          : "Stored" + std::to_string(n);
                         });

TEST_F(MenuWorld, FirstFrameShowsTheCoinsAndMarksTheCutScene) {
    build();
    settings().setInt("Coins", 1234);
    start();
    EXPECT_EQ(menu->Coins_text->text, "1234");
    EXPECT_EQ(settings().getInt("CutScene"), 1);
    EXPECT_EQ(game::GoatMainmenu::ins.get(), menu);
}

TEST_F(MenuWorld, AGoatIsBoughtOnlyWithStrictlyMoreCoinsThanItsPrice) {
    // With the default prices goat 2 costs 1000: exactly 1000 coins buy nothing, while 1001 buy it
    // and leave 1.
    struct Case {
        int coins, goat;
        bool bought;
        int coinsAfter;
    } cases[] = {{1000, 2, false, 1000},
                 {1001, 2, true, 1},
                 {0, 1, false, 0},
                 {501, 1, true, 1},
                 {5000, 3, true, 3000}};
    for (const Case& c : cases) {
        SCOPED_TRACE("coins " + std::to_string(c.coins) + ", goat " + std::to_string(c.goat));
        // Ownership is a stored key that survives clearScene, so it is removed before the menu can
        // read the goat as already owned.
        settings().deleteKey("Goat" + std::to_string(c.goat));
        build();
        settings().setInt("Coins", c.coins);
        start();
        menu->ShowGoat(c.goat);
        menu->Buy();
        EXPECT_EQ(settings().getInt("Goat" + std::to_string(c.goat)), c.bought ? 1 : 0);
        EXPECT_EQ(settings().getInt("Coins"), c.coinsAfter);
        EXPECT_EQ(on(menu->Selectbtn), c.bought);
        // The buy button goes away after a refused purchase too; what remains on offer then is the
        // video.
        EXPECT_FALSE(on(menu->BuyBtn));
        EXPECT_EQ(on(menu->WatchVideo), !c.bought);
        EXPECT_EQ(menu->Coins_text->text, std::to_string(c.coinsAfter));
        // Both lists hold raw pointers into the scene being cleared. Left filled, they would make
        // the next build hand dead buttons to the new menu.
        world.clearScene();
        missions.clear();
        ramps.clear();
    }
}

TEST_F(MenuWorld, ShowingAGoatDressesTheSharedMaterialAndOffersWhatFitsItsOwnership) {
    build();
    settings().setInt("Goat2", 1);
    start();
    // Fetched once and read after both calls: ShowGoat changes the texture of this one material in
    // place, so the same pointer sees Coat1 and then Coat2.
    const engine::Material* goat = materials.material("Goat");
    menu->ShowGoat(1);
    EXPECT_EQ(goat->mainTexture().name(), "Coat1");
    EXPECT_EQ(menu->Price->text, "500");
    EXPECT_TRUE(on(menu->BuyBtn) && on(menu->WatchVideo) && !on(menu->Selectbtn));
    menu->ShowGoat(2);
    EXPECT_EQ(goat->mainTexture().name(), "Coat2");
    EXPECT_EQ(menu->Price->text, "1000");  // shown for owned goats too
    EXPECT_TRUE(!on(menu->BuyBtn) && !on(menu->WatchVideo) && on(menu->Selectbtn));
}

TEST_F(MenuWorld, TheGoatJumpsWhenShownAndLandsASecondLater) {
    build();
    // The fixture's goat has no animator, so the test adds one and declares the "Jump" parameter
    // itself before the first frame.
    auto& animator = menu->Goatmodel->add<engine::Animator>();
    animator.parameters.push_back({"Jump", engine::ParameterType::Bool, 0});
    start();
    menu->ShowGoat(1);
    EXPECT_TRUE(animator.getBool("Jump"));
    // At 60 ticks a second the jump is still on after 30 ticks, half a second, and off after 70,
    // about 1.17 s.
    for (int i = 0; i < 30; ++i)
        world.tick();
    EXPECT_TRUE(animator.getBool("Jump"));
    for (int i = 0; i < 40; ++i)
        world.tick();
    EXPECT_FALSE(animator.getBool("Jump"));
}

TEST_F(MenuWorld, AGoatNumberOutsideTheShowcaseChangesNothing) {
    build();
    start();
    menu->ShowGoat(2);
    // One below the range, the first number past the four goats, and one far beyond. Goat 2 is
    // shown beforehand so that a fallback to goat 0 would be noticed.
    for (int bad : {-1, 4, 99}) {
        menu->ShowGoat(bad);
        EXPECT_EQ(game::GoatMainmenu::Num_Container, 2);
        EXPECT_EQ(materials.material("Goat")->mainTexture().name(), "Coat2");
    }
}

TEST_F(MenuWorld, AStaleGoatOnShowIsBroughtBackToGoatZeroAtStart) {
    build();
    // Set after build, which resets it to 0. Only goats 0 to 3 have a price and a coat.
    game::GoatMainmenu::Num_Container = 7;
    settings().setInt("Coins", 99999);
    start();
    EXPECT_EQ(game::GoatMainmenu::Num_Container, 0);
    menu->Buy();  // must not read a price past the list
    // The 0 is goat 0's price: Buy now acts on the corrected goat, so the coins stay at 99999.
    EXPECT_EQ(settings().getInt("Coins"), 99999 - 0);
}

TEST_F(MenuWorld, TheShowcaseOnReturnMatchesTheGoatStillOnShow) {
    build();
    settings().setInt("Goat3", 1);
    game::GoatMainmenu::Num_Container = 3;
    // Both buttons are put in the wrong state for an owned goat, so the checks below pass only if
    // the first frame sets them again.
    menu->Selectbtn->setActive(false);  // whatever the scene left
    menu->BuyBtn->setActive(true);
    start();
    EXPECT_EQ(menu->Price->text, "2000");
    EXPECT_TRUE(on(menu->Selectbtn) && !on(menu->BuyBtn) && !on(menu->WatchVideo));
    EXPECT_EQ(materials.material("Goat")->mainTexture().name(), "Coat3");
}

TEST_F(MenuWorld, ButtonHandlersClickOnceAndLevelChoicesStayQuiet) {
    build();
    start();
    // Counts the voices playing now, not the clicks so far, so a finished click no longer shows.
    auto clicks = [&] { return audio.voiceCount(); };
    // The handlers run in this order on one menu, so each starts from the panels and the goat that
    // the ones before it left.
    struct Op {
        const char* name;
        void (game::GoatMainmenu::*fn)();
    } clicking[] = {{"Play", &game::GoatMainmenu::Play},
                    {"Mode_Next", &game::GoatMainmenu::Mode_Next},
                    {"BacktoPlayer", &game::GoatMainmenu::BacktoPlayer},
                    {"BackToMain", &game::GoatMainmenu::BackToMain},
                    {"Buy", &game::GoatMainmenu::Buy},
                    {"Next", &game::GoatMainmenu::Next},
                    {"Previous", &game::GoatMainmenu::Previous},
                    {"Selection", &game::GoatMainmenu::Selection},
                    {"Rate", &game::GoatMainmenu::Rate},
                    {"Exit", &game::GoatMainmenu::Exit},
                    {"No", &game::GoatMainmenu::No},
                    {"Setting", &game::GoatMainmenu::Setting},
                    {"WatchVideoCoins", &game::GoatMainmenu::WatchVideoCoins}};
    for (const Op& op : clicking) {
        // Twenty ticks are a third of a second, well past the 0.1 s click. A voice still playing
        // would be counted as the next handler's.
        for (int i = 0; i < 20; ++i)
            world.tick();  // earlier clicks have finished
        ASSERT_EQ(clicks(), 0u) << op.name;
        (menu->*op.fn)();
        EXPECT_EQ(clicks(), 1u) << op.name;
    }
    for (int i = 0; i < 20; ++i)
        world.tick();
    // Different numbers for the two lists, so a level stored under the other list's key would be
    // caught below.
    menu->SelectedMissionLevel(3);
    menu->SelectedRampLevel(4);
    menu->UpdateCoins();
    menu->Wait();
    EXPECT_EQ(clicks(), 0u);
    EXPECT_EQ(settings().getInt("CurrentLevel"), 3);
    EXPECT_EQ(settings().getInt("RampCurrentLevel"), 4);
}

TEST_F(MenuWorld, SoundOffSilencesEverythingUntilSoundOn) {
    build();
    start();
    menu->MusicOff();
    EXPECT_EQ(audio.masterVolume(), 0.0f);
    menu->MussicOn();
    EXPECT_EQ(audio.masterVolume(), 1.0f);
    EXPECT_FALSE(settings().hasKey("Sound"));  // not stored
}

TEST_F(MenuWorld, LinksOpenOnlyWithANetworkAndAreCountedEitherWay) {
    build();
    start();
    platform.setReachability(engine::Reachability::None);
    menu->Rate();
    menu->More();
    menu->CP();
    menu->Policy();
    EXPECT_TRUE(platform.openedUrls().empty());
    platform.setReachability(engine::Reachability::Carrier);
    menu->Rate();
    menu->More();
    menu->CP();
    menu->Policy();
    EXPECT_EQ(
        platform.openedUrls(),
        (std::vector<std::string>{"https://example.test/rate", "https://example.test/more",
                                  "https://example.test/cp0", "https://example.test/policy"}));
    // Two presses each, one without a network and one with it, while the address list above holds
    // each link just once.
    for (const char* e : {"Rate_Us", "More_games", "cp_Pressed", "Policy_Pressed"})
        EXPECT_EQ(events(e), 2u) << e;
}

TEST_F(MenuWorld, ACrossPromotionButtonWithNoAddressOpensNothing) {
    build();
    menu->CrossPromotionLinks.clear();
    start();
    menu->CP();
    EXPECT_TRUE(platform.openedUrls().empty());
    // The press is counted even though there is no address to open.
    EXPECT_EQ(events("cp_Pressed"), 1u);
}

TEST_F(MenuWorld, ModesWithLevelsOpenTheirOwnListAndOthersOfferTheStartButton) {
    build();
    start();
    // The panel is built hidden and Mode is called directly, so it is shown by hand; otherwise the
    // check that Mode(3) closes it would prove nothing.
    menu->ModePanel->setActive(true);
    menu->Mode(3);
    EXPECT_TRUE(on(menu->LevelSelection) && on(menu->RamScrol) && !on(menu->MissionScrol));
    EXPECT_FALSE(on(menu->ModePanel));
    menu->BackToModes();
    EXPECT_TRUE(on(menu->ModePanel) && !on(menu->LevelSelection));
    // Mode 4 has no level list, so the mode panel stays up and the start button appears. Mode(0)
    // below must then take that button away again.
    menu->Mode(4);
    EXPECT_TRUE(on(menu->NextButton) && on(menu->ModePanel));
    EXPECT_EQ(settings().getInt("Mode"), 4);
    menu->Mode(0);
    EXPECT_TRUE(on(menu->MissionScrol) && !on(menu->RamScrol) && !on(menu->NextButton));
    for (const char* e : {"Selected_Mode_3", "Selected_Mode_4", "Selected_Mode_0"})
        EXPECT_EQ(events(e), 1u) << e;
}

TEST_F(MenuWorld, ARewardedVideoWithNoDispatcherInTheSceneDoesNothing) {
    build();
    start();
    menu->WatchVideoFunction();
    menu->WatchVideoCoins();
    EXPECT_EQ(settings().getInt("Coins"), 0);
    // Two calls but one event: only one of the two handlers counts under this name.
    EXPECT_EQ(events("WatchHomeVideo"), 1u);
}
