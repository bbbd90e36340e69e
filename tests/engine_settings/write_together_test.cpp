// Several writes as one commit, and additions made in the file itself: a kill or a refused write
// leaves all of a batch or none of it, and two stores adding to one key lose nothing.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdint>
#include <limits>
#include <string>

#include "engine/settings/settings_store.h"
#include "settings_test_support.h"

namespace {

using engine::SettingsStore;

constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();
constexpr std::int32_t kMin = std::numeric_limits<std::int32_t>::min();

// From here on the file refuses any write of `key`, as a full disk would refuse it.
void refuseWritesOf(const std::filesystem::path& file, const std::string& key) {
    settings_test::RawDatabase raw(file);
    for (const char* event : {"INSERT", "UPDATE"}) {
        ASSERT_EQ(raw.exec(std::string("CREATE TRIGGER refuse_") + event + " BEFORE " + event +
                           " ON settings WHEN NEW.key = '" + key +
                           "' BEGIN SELECT RAISE(ABORT, 'refused'); END"),
                  "");
    }
}

TEST(WriteTogether, CommitsEveryWriteAndReadsInsideSeeTheWritesSoFar) {
    settings_test::ScratchFolder folder;
    const auto file = folder / "progress.db";
    {
        auto store = SettingsStore::open(file);
        store->setInt("Coins", 900);
        store->setInt("old", 1);
        const engine::Status saved = store->writeTogether([&] {
            store->setInt("Goat1", 1);
            store->setInt("Coins", store->getInt("Coins") - 500);
            EXPECT_EQ(store->getInt("Coins"), 400);
            store->setString("name", "Pip");
            store->deleteKey("old");
            EXPECT_EQ(store->addToInt("count", 2), 2);
            // A batch inside a batch joins it.
            EXPECT_TRUE(store->writeTogether([&] { store->setInt("inner", 7); }).ok());
        });
        EXPECT_TRUE(saved.ok()) << saved.message();
    }
    auto store = SettingsStore::open(file);
    EXPECT_EQ(store->keys(),
              (std::vector<std::string>{"Coins", "Goat1", "count", "inner", "name"}));
    EXPECT_EQ(store->getInt("Coins"), 400);
    EXPECT_EQ(store->getInt("count"), 2);
}

// The refused write comes last, after writes that went into the file's open transaction: all
// of them are undone in the file and in the cache, and the caller hears why.
TEST(WriteTogether, ARefusedWriteUndoesTheWholeBatchAndSaysSo) {
    settings_test::ScratchFolder folder;
    const auto file = folder / "progress.db";
    auto store = SettingsStore::open(file);
    store->setInt("Coins", 900);
    store->setInt("old", 1);
    refuseWritesOf(file, "Coins");

    menagerie::testing::LogCapture log;
    const engine::Status saved = store->writeTogether([&] {
        store->setInt("Goat1", 1);
        store->deleteKey("old");
        store->addToInt("count", 1);
        store->setInt("Coins", 400);
        store->setInt("after", 1);  // skipped: the batch has failed already
    });
    ASSERT_FALSE(saved.ok());
    EXPECT_NE(saved.message().find("'Coins'"), std::string::npos) << saved.message();
    EXPECT_NE(saved.message().find("nothing of it was saved"), std::string::npos);
    EXPECT_EQ(log.count("nothing of it was saved"), 1);
    const auto reopened = SettingsStore::open(file);
    for (SettingsStore* view : {store.get(), reopened.get()}) {
        EXPECT_EQ(view->keys(), (std::vector<std::string>{"Coins", "old"}));
        EXPECT_EQ(view->getInt("Coins"), 900);
    }
    // The store goes on writing once the batch is over.
    store->setInt("later", 3);
    EXPECT_EQ(SettingsStore::open(file)->getInt("later"), 3);
}

TEST(WriteTogether, AFileLockedPastTheTimeoutRefusesTheBatchBeforeAnyWrite) {
    settings_test::ScratchFolder folder;
    const auto file = folder / "progress.db";
    auto store = SettingsStore::open(file, std::chrono::milliseconds(50));
    store->setInt("Coins", 900);
    settings_test::RawDatabase other(file);
    ASSERT_EQ(other.exec("BEGIN IMMEDIATE"), "");
    bool ran = false;
    const engine::Status saved = store->writeTogether([&] { ran = true; });
    EXPECT_FALSE(saved.ok());
    EXPECT_FALSE(ran);
    ASSERT_EQ(other.exec("ROLLBACK"), "");
    EXPECT_EQ(store->getInt("Coins"), 900);
}

// A child writes an item, a count and a price as one batch and is killed just before its k-th
// statement (the last being the commit). Whatever k, the file holds the whole batch or none.
TEST(WriteTogether, AProcessKilledInsideABatchLeavesAllOfItOrNone) {
    for (int killAt = 1;; ++killAt) {
        settings_test::ScratchFolder folder;
        const auto file = folder / "progress.db";
        SettingsStore::open(file)->setInt("Coins", 1000);
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            auto store = SettingsStore::open(file);
            int statements = 0;
            store->setBeforeWriteHookForTests([&] {
                if (++statements == killAt) ::raise(SIGKILL);
            });
            const engine::Status saved = store->writeTogether([&] {
                store->setInt("skin2", 1);
                store->addToInt("count", 1);
                store->setInt("Coins", store->getInt("Coins") - 300);
            });
            ::_exit(saved.ok() ? 0 : 1);
        }
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        auto store = SettingsStore::open(file);
        EXPECT_FALSE(store->status().movedAside) << store->status().message;
        const bool bought = store->getInt("skin2") == 1;
        EXPECT_EQ(store->getInt("count"), bought ? 1 : 0) << "killed at " << killAt;
        EXPECT_EQ(store->getInt("Coins"), bought ? 700 : 1000) << "killed at " << killAt;
        if (WIFEXITED(status)) {
            EXPECT_EQ(WEXITSTATUS(status), 0);
            EXPECT_TRUE(bought);
            EXPECT_EQ(killAt, 5) << "three writes and the commit are four kill points";
            break;
        }
        ASSERT_TRUE(WIFSIGNALED(status));
        EXPECT_FALSE(bought) << "killed at " << killAt << ", before the commit";
    }
}

TEST(AddToInt, HoldsTheSumInThirtyTwoBitsAndCountsAnythingButAnIntegerAsZero) {
    settings_test::ScratchFolder folder;
    const auto file = folder / "progress.db";
    auto store = SettingsStore::open(file);
    store->setInt("near-top", kMax - 5);
    store->setInt("near-bottom", kMin + 5);
    store->setString("text", "seven");
    {
        settings_test::RawDatabase raw(file);
        ASSERT_EQ(raw.exec("INSERT INTO settings VALUES ('fraction', 1.5), "
                           "('huge', 99999999999)"),
                  "");
    }
    struct Case {
        const char* key;
        std::int64_t amount;
        std::int32_t expected;
    };
    for (const Case& c :
         {Case{"absent", 25, 25}, Case{"near-top", 100, kMax}, Case{"near-bottom", -100, kMin},
          Case{"absent-huge", std::numeric_limits<std::int64_t>::max(), kMax}, Case{"text", 3, 3},
          Case{"fraction", -4, -4}, Case{"huge", 1, 1}}) {
        EXPECT_EQ(store->addToInt(c.key, c.amount), c.expected) << c.key;
        EXPECT_EQ(store->getInt(c.key), c.expected) << c.key;
        EXPECT_EQ(SettingsStore::open(file)->getInt(c.key), c.expected) << c.key;
    }
}

// Two stores on one file, as two games on one data folder: each adds on what the file holds,
// not on its own cache, so no addition of the other is lost.
TEST(AddToInt, TwoStoresAddingToOneKeyLoseNoAddition) {
    settings_test::ScratchFolder folder;
    const auto file = folder / "progress.db";
    auto first = SettingsStore::open(file);
    auto second = SettingsStore::open(file);
    first->setInt("Coins", 0);
    second->setInt("unrelated", 1);  // the second store's cache now holds Coins = 0
    for (int round = 0; round < 20; ++round) {
        first->addToInt("Coins", 1000);
        second->addToInt("Coins", 1000);
    }
    EXPECT_EQ(second->getInt("Coins"), 40000);
    EXPECT_EQ(SettingsStore::open(file)->getInt("Coins"), 40000);

    // And two processes at once.
    pid_t children[2];
    for (pid_t& child : children) {
        child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            auto store = SettingsStore::open(file);
            for (int i = 0; i < 200; ++i)
                store->addToInt("Coins", 1);
            ::_exit(0);
        }
    }
    for (pid_t child : children) {
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    }
    EXPECT_EQ(SettingsStore::open(file)->getInt("Coins"), 40400);
}

}  // namespace
