// Values the store did not write (the file was edited) and writes the disk refuses: neither
// crashes, neither loses what is stored, and each is reported once.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <string>

#include "engine/settings/settings_store.h"
#include "settings_test_support.h"

namespace {

using engine::SettingsStore;
using settings_test::logLinesContaining;
using settings_test::RawDatabase;

struct EditedValue {
    const char* key;
    const char* sqlValue;
};

TEST(EditedValuesTest, ValuesThatAreNotThirtyTwoBitIntegersReadZeroWithOneWarningEach) {
    const EditedValue edits[] = {
        {"too-big", "5000000000"},
        {"too-small", "-2147483649"},
        {"fraction", "2.5"},
        {"bytes", "x'00ff'"},
    };
    settings_test::ScratchFolder folder;
    const auto file = folder / "progress.db";
    SettingsStore::open(file)->setInt("fine", 5);
    for (const auto& edit : edits) {
        RawDatabase(file).exec(std::string("INSERT INTO settings VALUES ('") + edit.key + "', " +
                               edit.sqlValue + ");");
    }

    engine::log().clearRecent();
    auto store = SettingsStore::open(file);
    EXPECT_FALSE(store->status().movedAside);
    EXPECT_EQ(store->getInt("fine"), 5);
    for (const auto& edit : edits) {
        EXPECT_TRUE(store->hasKey(edit.key)) << edit.key;
        EXPECT_EQ(store->getInt(edit.key), 0) << edit.key;
        EXPECT_EQ(store->getInt(edit.key), 0) << edit.key;
        EXPECT_EQ(store->getString(edit.key), std::nullopt) << edit.key;
        EXPECT_EQ(logLinesContaining(std::string("'") + edit.key + "'"), 1) << edit.key;
    }

    // Writing the key again repairs it, and the repair is what the file keeps.
    store->setInt("too-big", 3);
    store.reset();
    engine::log().clearRecent();
    store = SettingsStore::open(file);
    EXPECT_EQ(store->getInt("too-big"), 3);
    EXPECT_EQ(logLinesContaining("'too-big'"), 0);
    EXPECT_EQ(logLinesContaining("'fraction'"), 1);
}

// Another connection holds the write lock longer than the store waits, so its writes fail the
// way they would on a full or read-only disk: SQLite refuses and nothing is written.
TEST(FailedWriteTest, LogsOneErrorAndLeavesTheCacheAsTheFileStillHoldsIt) {
    settings_test::ScratchFolder folder;
    const auto file = folder / "progress.db";
    auto store = SettingsStore::open(file, std::chrono::milliseconds(20));
    store->setInt("coins", 10);
    store->setString("name", "Pip");

    RawDatabase locker(file);
    ASSERT_EQ(locker.exec("BEGIN EXCLUSIVE;"), "");
    engine::log().clearRecent();
    store->setInt("coins", 99);
    store->setString("name", "Pop");
    store->setInt("new-key", 1);
    store->deleteKey("coins");

    EXPECT_EQ(store->getInt("coins"), 10);
    EXPECT_EQ(store->getString("name"), "Pip");
    EXPECT_FALSE(store->hasKey("new-key"));
    EXPECT_EQ(logLinesContaining("'coins'"), 2);  // the failed set and the failed delete
    EXPECT_EQ(logLinesContaining("'name'"), 1);
    EXPECT_EQ(logLinesContaining("'new-key'"), 1);
    EXPECT_TRUE(engine::log().contains(file.string()));

    ASSERT_EQ(locker.exec("ROLLBACK;"), "");
    store->setInt("coins", 11);
    EXPECT_EQ(store->getInt("coins"), 11);
    store.reset();
    auto reopened = SettingsStore::open(file);
    EXPECT_EQ(reopened->getInt("coins"), 11);
    EXPECT_EQ(reopened->getString("name"), "Pip");
    EXPECT_FALSE(reopened->hasKey("new-key"));
}

// Exit code of the child that opens a file it may not write: 0 when all went as it should.
int openReadOnlyAsChild(const std::filesystem::path& file) {
    constexpr uid_t kNobody = 65534;
    if (::getuid() == 0 && (::setgid(kNobody) != 0 || ::setuid(kNobody) != 0)) return 10;
    auto store = SettingsStore::open(file);
    if (store->status().message.find("read-only") == std::string::npos) return 11;
    if (store->getInt("coins") != 40 || store->getString("name") != "Pip") return 12;
    if (!store->status().readOnly) return 15;
    engine::log().clearRecent();
    int told = 0;
    store->setUnsavedChangesListener([&] { ++told; });
    // The session goes on with its changes; the file keeps what it held.
    store->setInt("coins", 41);
    store->deleteKey("name");
    store->addToInt("coins", 2);
    if (store->getInt("coins") != 43 || store->hasKey("name")) return 13;
    if (logLinesContaining("kept for this session") != 1) return 14;
    if (told != 1 || !store->hasUnsavedChanges()) return 16;
    return 0;
}

// Run in a child so that, when the tests run as root, it can give up the right to write.
TEST(FailedWriteTest, AFileThatMayOnlyBeReadIsOpenedWithItsValuesAndKeepsChangesForTheSession) {
    settings_test::ScratchFolder folder;
    const auto file = folder / "progress.db";
    {
        auto store = SettingsStore::open(file);
        store->setInt("coins", 40);
        store->setString("name", "Pip");
    }
    // The folder stays writable so SQLite can make its shared-memory file beside the store.
    ASSERT_EQ(::chmod(folder.path().c_str(), 0777), 0);
    ASSERT_EQ(::chmod(file.c_str(), 0444), 0);

    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) ::_exit(openReadOnlyAsChild(file));
    int childStatus = 0;
    ASSERT_EQ(::waitpid(child, &childStatus, 0), child);
    ASSERT_TRUE(WIFEXITED(childStatus));
    EXPECT_EQ(WEXITSTATUS(childStatus), 0);

    ASSERT_EQ(::chmod(file.c_str(), 0644), 0);
    auto store = SettingsStore::open(file);
    EXPECT_EQ(store->getInt("coins"), 40);
    EXPECT_EQ(store->getString("name"), "Pip");
}

}  // namespace
