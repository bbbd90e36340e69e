// Kills inside every purchase and every set of first values, as a player pulling the battery
// would: the game runs in a forked child on the committed content, and the store's test hook
// kills it just before its k-th change to the file, for every k until the step runs through.
// Afterwards the file must hold the whole purchase or none of it. A planted purchase that writes
// its item and its price one by one shows the test can tell.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/settings/settings_store.h"
#include "engine/ui/immediate.h"
#include "engine_settings/settings_test_support.h"
#include "game/common/services.h"
#include "game/common/store_notice.h"
#include "game/common/stored_counter.h"
#include "game/family/main_manager.h"
#include "game/goat/game_level_manager.h"
#include "game/goat/goat_mainmenu.h"
#include "game/runner/gun_manageskin.h"
#include "support/game_engine.h"
#include "support/scratch_folder.h"

namespace {

using engine::SettingsStore;
using menagerie::testing::GameEngine;

constexpr int kRich = 100000;

struct KillCase {
    std::string name{};
    std::string scene{};
    // Runs in the child before the kills are armed (after the scene loads when `loadArmed` is
    // false), then the step itself; both in the child's game.
    std::function<void()> setup{};
    std::function<void(GameEngine&)> step{};
    // Runs in the parent on the file; empty when whole, else what is wrong.
    std::function<std::string(const SettingsStore&)> broken{};
    bool loadArmed = false;  // the step is the scene's own first start
};

// Exit codes of the child: 0 the step ran through, 10 and up a setup that went wrong.
int runChild(const KillCase& c, const std::filesystem::path& data, int killAt) {
    GameEngine game({.dataFolder = data});
    if (!game.started()) return 10;
    int changes = 0;
    const auto arm = [&] {
        engine::settings().setBeforeWriteHookForTests([&] {
            if (++changes == killAt) ::raise(SIGKILL);
        });
    };
    if (c.loadArmed) {
        if (c.setup) c.setup();
        arm();
        if (!game.loadScene(c.scene)) return 11;
        game.frames(2);
        return 0;
    }
    if (!game.loadScene(c.scene)) return 11;
    game.frames(2);
    if (c.setup) c.setup();
    arm();
    c.step(game);
    return 0;
}

// Every kill point that left the file broken, as "k: what is wrong"; also checks that the step
// runs through with no kill and leaves a whole file then.
std::vector<std::string> brokenKillPoints(const KillCase& c) {
    std::vector<std::string> broken;
    for (int killAt = 1; killAt <= 60; ++killAt) {
        menagerie::testing::ScratchFolder data("menagerie-kill");
        const pid_t child = ::fork();
        if (child < 0) return {"fork failed"};
        if (child == 0) ::_exit(runChild(c, data.path(), killAt));
        int status = 0;
        if (::waitpid(child, &status, 0) != child) return {"waitpid failed"};
        const auto store = SettingsStore::open(data.path() / "settings.db");
        if (const std::string wrong = c.broken(*store); !wrong.empty())
            broken.push_back(std::to_string(killAt) + ": " + wrong);
        if (WIFEXITED(status)) {
            if (WEXITSTATUS(status) != 0)
                broken.push_back("the child's setup failed with " +
                                 std::to_string(WEXITSTATUS(status)));
            return broken;  // ran through: every kill point has been tried
        }
        if (!WIFSIGNALED(status) || WTERMSIG(status) != SIGKILL)
            return {"the child ended with " + std::to_string(status)};
    }
    broken.push_back("the step was still writing after 60 changes");
    return broken;
}

// The item is owned exactly when its price was taken.
std::string paidForExactly(const SettingsStore& s, const std::string& item,
                           const std::string& coins) {
    const bool owned = s.getInt(item) == 1;
    const bool paid = s.getInt(coins) < kRich;
    if (owned == paid) return {};
    return owned ? item + " owned but " + coins + " not taken" : coins + " taken without " + item;
}

std::string runnerSkinCounted(const SettingsStore& s, const std::string& skin) {
    const int expected = 1 + (s.getInt(skin) == 1 ? 1 : 0);
    if (s.getInt("count") == expected) return {};
    return "\"count\" is " + std::to_string(s.getInt("count")) + " with " + skin + " = " +
           std::to_string(s.getInt(skin));
}

KillCase goatPurchase() {
    return {.name = "the goat menu's Buy",
            .scene = "GoatMainMenu",
            .setup =
                [] {
                    engine::settings().setInt("Coins", kRich);
                    game::GoatMainmenu::Num_Container = 1;
                },
            .step = [](GameEngine&) { game::GoatMainmenu::ins->Buy(); },
            .broken = [](const SettingsStore& s) { return paidForExactly(s, "Goat1", "Coins"); }};
}

TEST(PurchaseKills, EveryPurchaseIsStoredWholeWhereverItIsKilled) {
    const std::vector<KillCase> cases = {
        goatPurchase(),
        {.name = "the family menu's character",
         .scene = "main_menu_animated",
         .setup = [] { engine::settings().setInt("Coins", kRich); },
         .step =
             [](GameEngine& g) {
                 auto* menu = g.world().findObjectOfType<game::main_manager>(true);
                 menu->SelectCharacter(2);
                 menu->BuyButton();
             },
         .broken = [](const SettingsStore& s) { return paidForExactly(s, "Player2", "Coins"); }},
        {.name = "the runner's skin",
         .scene = "Runner",
         .setup = [] { engine::settings().setInt("coin", kRich); },
         .step =
             [](GameEngine& g) {
                 g.world().findObjectOfType<game::Gun_manageskin>(true)->btn_buy(1);
             },
         .broken =
             [](const SettingsStore& s) {
                 std::string wrong = paidForExactly(s, "skin1", "coin");
                 return wrong.empty() ? runnerSkinCounted(s, "skin1") : wrong;
             }},
        {.name = "the runner's video skin unlock",
         .scene = "Runner",
         .step =
             [](GameEngine& g) {
                 g.world().findObjectOfType<game::Gun_manageskin>(true)->Reward_btn(3);
             },
         .broken = [](const SettingsStore& s) { return runnerSkinCounted(s, "skin3"); }},
    };
    for (const KillCase& c : cases) {
        const auto broken = brokenKillPoints(c);
        EXPECT_TRUE(broken.empty()) << c.name << ": " << ::testing::PrintToString(broken);
    }
}

TEST(PurchaseKills, EverySetOfFirstValuesIsStoredWholeWhereverItIsKilled) {
    const std::vector<KillCase> cases = {
        {.name = "the runner's first start",
         .scene = "Runner",
         .broken = [](const SettingsStore& s) -> std::string {
             if (!s.hasKey("firsttime_genaral")) return {};
             for (const char* key :
                  {"level_general", "devil", "coin", "skin0", "activSkin", "count"})
                 if (!s.hasKey(key)) return std::string("the marker without ") + key;
             if (s.getInt("count") != 1 || s.getInt("skin0") != 1) return "wrong first values";
             return {};
         },
         .loadArmed = true},
        {.name = "the family menu's first start",
         .scene = "main_menu_animated",
         .broken = [](const SettingsStore& s) -> std::string {
             const int present =
                 s.hasKey("nowlevel") + s.hasKey("All_Unlocked_Levels") + s.hasKey("Coins");
             if (present != 0 && present != 3)
                 return std::to_string(present) + " of the 3 first values";
             int players = 0;
             for (int k = 0; k < 6; ++k)
                 players += s.hasKey("Player" + std::to_string(k));
             if (players != 0 && players != 6)
                 return std::to_string(players) + " of the 6 character keys";
             return {};
         },
         .loadArmed = true},
    };
    for (const KillCase& c : cases) {
        const auto broken = brokenKillPoints(c);
        EXPECT_TRUE(broken.empty()) << c.name << ": " << ::testing::PrintToString(broken);
    }
}

// After mission level 6 the goat game hands over to the ramps: the mode and the ramp level to
// start at are stored together.
TEST(PurchaseKills, TheGoatsNextLevelIsStoredWithItsModeWhereverItIsKilled) {
    const KillCase handOver{
        .name = "the goat's hand-over to the ramps",
        .scene = "GoatGameplay",
        .setup =
            [] {
                engine::settings().setInt("Mode", 0);
                engine::settings().setInt("CurrentLevel", 6);
                engine::settings().setInt("RampCurrentLevel", 5);
            },
        .step =
            [](GameEngine&) {
                game::GameLevelManager* level = game::GameLevelManager::Ins.get();
                level->CurrentMode = 0;
                level->Next();
            },
        .broken = [](const SettingsStore& s) -> std::string {
            const int mode = s.getInt("Mode"), ramp = s.getInt("RampCurrentLevel");
            if ((mode == 3 && ramp == 0) || (mode == 0 && ramp == 5)) return {};
            return "\"Mode\" " + std::to_string(mode) + " with \"RampCurrentLevel\" " +
                   std::to_string(ramp);
        }};
    const auto broken = brokenKillPoints(handOver);
    EXPECT_TRUE(broken.empty()) << ::testing::PrintToString(broken);
}

// The same kills on a purchase that stores its goat and then its price as two commits.
TEST(PurchaseKills, APlantedHalfPurchaseIsCaught) {
    KillCase planted = goatPurchase();
    planted.name = "a planted half purchase";
    planted.step = [](GameEngine&) {
        engine::settings().setInt("Goat1", 1);
        game::addToStoredCounter("Coins", -500);
    };
    const auto broken = brokenKillPoints(planted);
    ASSERT_EQ(broken.size(), 1u) << ::testing::PrintToString(broken);
    EXPECT_NE(broken[0].find("Goat1 owned but Coins not taken"), std::string::npos) << broken[0];
}

// A purchase the file refuses (as a full disk would refuse its price) takes nothing, gives
// nothing, and says so on screen.
TEST(PurchaseRefusals, APurchaseThatCannotBeSavedTakesNothingAndSaysSoOnScreen) {
    struct Refusal {
        const char* name;
        const char* scene;
        const char* item;
        const char* coins;
        std::function<void(GameEngine&)> buy;
    };
    const std::vector<Refusal> refusals = {
        {"goat", "GoatMainMenu", "Goat1", "Coins",
         [](GameEngine&) {
             game::GoatMainmenu::Num_Container = 1;
             game::GoatMainmenu::ins->Buy();
         }},
        {"family character", "main_menu_animated", "Player2", "Coins",
         [](GameEngine& g) {
             auto* menu = g.world().findObjectOfType<game::main_manager>(true);
             menu->SelectCharacter(2);
             menu->BuyButton();
         }},
        {"runner skin", "Runner", "skin1", "coin",
         [](GameEngine& g) { g.world().findObjectOfType<game::Gun_manageskin>(true)->btn_buy(1); }},
    };
    for (const Refusal& r : refusals) {
        menagerie::testing::ScratchFolder data("menagerie-refusal");
        GameEngine game({.dataFolder = data.path()});
        ASSERT_TRUE(game.started()) << game.problem();
        ASSERT_TRUE(game.loadScene(r.scene)) << game.problem();
        game.frames(2);
        engine::settings().setInt(r.coins, kRich);
        const int count = engine::settings().getInt("count");
        {
            settings_test::RawDatabase raw(data.path() / "settings.db");
            ASSERT_EQ(raw.exec(std::string("CREATE TRIGGER refuse BEFORE UPDATE ON settings WHEN "
                                           "NEW.key = '") +
                               r.coins + "' BEGIN SELECT RAISE(ABORT, 'disk full'); END"),
                      "");
        }
        r.buy(game);
        game.frames(1);
        EXPECT_EQ(engine::settings().getInt(r.item), 0) << r.name;
        EXPECT_EQ(engine::settings().getInt(r.coins), kRich) << r.name;
        EXPECT_EQ(engine::settings().getInt("count"), count) << r.name;
        EXPECT_EQ(SettingsStore::open(data.path() / "settings.db")->getInt(r.item), 0) << r.name;
        EXPECT_EQ(game::StoreNotice::shown(), game::kPurchaseNotSaved) << r.name;
        const auto& labels = game.world().service<engine::ImmediateGui>()->labels();
        EXPECT_TRUE(std::any_of(
            labels.begin(), labels.end(),
            [](const engine::GuiLabel& l) { return l.text == game::kPurchaseNotSaved; }))
            << r.name << ": the line is not on screen";
        // It goes after a few seconds.
        game.seconds(8);
        EXPECT_EQ(game::StoreNotice::shown(), "") << r.name;
    }
}

}  // namespace
