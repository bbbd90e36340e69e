// The game on a data folder whose disk takes no writes (a read-only file system, here a small
// tmpfs, which needs root): the player's coins and goats are shown, play goes on, and the screen
// says once that progress cannot be saved.
#include <gtest/gtest.h>
#include <sys/mount.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string>

#include "engine/settings/settings_store.h"
#include "engine/ui/widgets.h"
#include "game/common/services.h"
#include "game/common/store_notice.h"
#include "game/common/stored_counter.h"
#include "game/goat/goat_mainmenu.h"
#include "support/game_engine.h"
#include "support/scratch_folder.h"

namespace {

TEST(UnsavedProgress, OnAReadOnlyDiskTheGameShowsTheProgressAndSaysOnceThatItCannotBeSaved) {
    if (::geteuid() != 0) GTEST_SKIP() << "mounting a small tmpfs needs root";
    menagerie::testing::ScratchFolder scratch("menagerie-readonly");
    const auto disk = scratch / "disk";
    std::filesystem::create_directories(disk);
    if (::mount("tmpfs", disk.c_str(), "tmpfs", 0, "size=8m") != 0)
        GTEST_SKIP() << "a tmpfs cannot be mounted here (" << std::strerror(errno) << ")";
    {
        auto store = engine::SettingsStore::open(disk / "settings.db");
        store->setInt("ConsentAd", 1);
        store->setInt("Coins", 4321);
        store->setInt("Goat2", 1);
    }
    ASSERT_EQ(::mount(nullptr, disk.c_str(), nullptr, MS_REMOUNT | MS_RDONLY, nullptr), 0);
    {
        menagerie::testing::GameEngine game({.dataFolder = disk});
        ASSERT_TRUE(game.started()) << game.problem();
        game.frames(2);
        EXPECT_EQ(game::StoreNotice::shown(), game::kProgressCannotBeSaved);
        ASSERT_TRUE(game.loadScene("GoatMainMenu")) << game.problem();
        game.frames(2);
        const engine::Label* coins = game::GoatMainmenu::ins->Coins_text.get();
        ASSERT_NE(coins, nullptr);
        EXPECT_NE(coins->text.find("4321"), std::string::npos) << coins->text;
        // Coins earned this session are there for the session.
        EXPECT_EQ(game::addToStoredCounter("Coins", 1), 4322);
        game.seconds(10);
        EXPECT_EQ(game::StoreNotice::shown(), "") << "said once, then gone";
    }
    ::umount2(disk.c_str(), MNT_DETACH);
}

}  // namespace
