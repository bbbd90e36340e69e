// Store files the game cannot use: they are moved aside and kept byte for byte, the move is
// logged and reported, and the session starts on a fresh store. Files that merely cannot be
// used right now, or come from a newer game, are left exactly as they are.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/base/random.h"
#include "engine/settings/settings_store.h"
#include "settings_test_support.h"

namespace {

using engine::SettingsStore;
using settings_test::RawDatabase;
using settings_test::readBytes;

// Puts various unusable files where the store is expected, opens them with SettingsStore, and
// checks the file, the status and the log afterwards. Each DamagedFileCase pairs a name with a
// function that writes one kind of damage, and the parameterised test runs the same checks on all
// of them. The remaining tests cover numbering of moved files, an empty file, a newer store and a
// path that is a directory. Stores are closed before their files are inspected through raw bytes
// or RawDatabase.
struct DamagedFileCase {
    const char* name;
    std::function<void(const std::filesystem::path&)> make;
};

void randomBytes(const std::filesystem::path& file) {
    // The fixed seed is there to give the same bytes on repeated runs, so a failure can be
    // reproduced.
    engine::Random random(20260101);
    std::string bytes(8192, '\0');
    for (char& byte : bytes)
        byte = static_cast<char>(random.range(0, 255));
    settings_test::writeBytes(file, bytes);
}

// A valid SQLite file with no settings table, so being readable by SQLite is not enough to be
// accepted.
void anotherProgramsDatabase(const std::filesystem::path& file) {
    RawDatabase db(file);
    db.exec(
        "CREATE TABLE scores (player TEXT, points INTEGER); INSERT INTO scores VALUES ('a', 1);");
}

void ourStoreWithItsTableReshaped(const std::filesystem::path& file) {
    // The temporary store is destroyed at the end of this statement, so it is closed before the
    // raw connection alters the table.
    SettingsStore::open(file)->setInt("coins", 5);
    RawDatabase(file).exec("ALTER TABLE settings RENAME COLUMN value TO amount;");
}

// The table and both column names match what the store uses, yet the store did not create this
// database, and it must still be moved aside.
void aTableNamedLikeOursInAnotherDatabase(const std::filesystem::path& file) {
    RawDatabase(file).exec(
        "CREATE TABLE settings (key TEXT PRIMARY KEY, value);"
        "INSERT INTO settings VALUES ('coins', 3);");
}

class DamagedFileTest : public testing::TestWithParam<DamagedFileCase> {
  protected:
    settings_test::ScratchFolder folder_;
    // Initialised from folder_, so it has to be declared after it.
    std::filesystem::path file_ = folder_ / "progress.db";
};

TEST_P(DamagedFileTest, IsMovedAsideKeptNamedInLogAndStatusAndAFreshStoreStarts) {
    GetParam().make(file_);
    // Read before the store opens, as this is what the moved file must match byte for byte.
    const std::string original = readBytes(file_);
    // An empty file would be taken as a new store and not moved, which would defeat the checks
    // below.
    ASSERT_FALSE(original.empty());
    const auto aside = folder_ / "progress.db.corrupt-1";

    // Paths found in the log later must then come from this opening.
    engine::log().clearRecent();
    {
        auto store = SettingsStore::open(file_);
        const auto& status = store->status();
        EXPECT_TRUE(status.movedAside);
        EXPECT_TRUE(status.freshStart);
        EXPECT_NE(status.message.find(file_.string()), std::string::npos) << status.message;
        EXPECT_NE(status.message.find(aside.string()), std::string::npos) << status.message;
        // The message has to fit on a single log line.
        EXPECT_EQ(status.message.find('\n'), std::string::npos);
        EXPECT_TRUE(store->keys().empty());
        // Written to the fresh store and read back after reopening, which shows that the session
        // saved to disk and not just to memory.
        store->setInt("coins", 12);
    }
    EXPECT_TRUE(engine::log().contains(file_.string()));
    EXPECT_TRUE(engine::log().contains(aside.string()));
    EXPECT_EQ(readBytes(aside), original);

    // The first store was closed at the end of the block; the second opening must find a file it
    // accepts and move nothing.
    auto reopened = SettingsStore::open(file_);
    EXPECT_FALSE(reopened->status().movedAside) << reopened->status().message;
    EXPECT_EQ(reopened->getInt("coins"), 12);
}

// The last argument uses the case name as the test's suffix, so names must be unique and made of
// letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Files, DamagedFileTest,
    testing::Values(DamagedFileCase{"RandomBytes", randomBytes},
                    DamagedFileCase{"AnotherProgramsDatabase", anotherProgramsDatabase},
                    DamagedFileCase{"OurStoreWithItsTableReshaped", ourStoreWithItsTableReshaped},
                    DamagedFileCase{"ATableNamedLikeOursInAnotherDatabase",
                                    aTableNamedLikeOursInAnotherDatabase}),
    [](const auto& entry) { return std::string(entry.param.name); });

TEST(MovingAsideTest, NeverReplacesAFileMovedAsideEarlier) {
    settings_test::ScratchFolder folder;
    const auto file = folder / "progress.db";
    // With number 1 taken, the first bad file must go to 2 and the second to 3.
    settings_test::writeBytes(folder / "progress.db.corrupt-1", "kept from last time");
    settings_test::writeBytes(file, "not a database, first");
    EXPECT_TRUE(SettingsStore::open(file)->status().movedAside);
    // Overwrites the fresh store that the previous opening left at this path.
    settings_test::writeBytes(file, "not a database, second");
    EXPECT_TRUE(SettingsStore::open(file)->status().movedAside);

    EXPECT_EQ(readBytes(folder / "progress.db.corrupt-1"), "kept from last time");
    EXPECT_EQ(readBytes(folder / "progress.db.corrupt-2"), "not a database, first");
    EXPECT_EQ(readBytes(folder / "progress.db.corrupt-3"), "not a database, second");
}

TEST(MovingAsideTest, AnEmptyFileIsSimplyANewStore) {
    settings_test::ScratchFolder folder;
    const auto file = folder / "progress.db";
    settings_test::writeBytes(file, "");
    auto store = SettingsStore::open(file);
    EXPECT_FALSE(store->status().movedAside);
    // A fresh start is reported even though nothing was moved, so the two flags are independent.
    EXPECT_TRUE(store->status().freshStart);
    EXPECT_FALSE(std::filesystem::exists(folder / "progress.db.corrupt-1"));
}

TEST(UntouchedFileTest, AStoreFromANewerGameIsLeftAsItIsAndTheSessionRunsInMemory) {
    settings_test::ScratchFolder folder;
    const auto file = folder / "progress.db";
    SettingsStore::open(file)->setInt("coins", 40);
    // Raises the version stored in the file; the table and its row stay as the store wrote them.
    RawDatabase(file).exec("PRAGMA user_version = 99;");

    {
        auto store = SettingsStore::open(file);
        EXPECT_FALSE(store->status().movedAside);
        EXPECT_TRUE(store->status().freshStart);
        EXPECT_NE(store->status().message.find("newer"), std::string::npos)
            << store->status().message;
        EXPECT_NE(store->status().message.find(file.string()), std::string::npos);
        // The session must see its own write, 1, while the file goes on holding 40.
        store->setInt("coins", 1);
        EXPECT_EQ(store->getInt("coins"), 1);
    }
    RawDatabase db(file);
    EXPECT_EQ(db.queryText("PRAGMA user_version"), "99");
    EXPECT_EQ(db.queryText("SELECT value FROM settings WHERE key = 'coins'"), "40");
    EXPECT_FALSE(std::filesystem::exists(folder / "progress.db.corrupt-1"));
}

TEST(UntouchedFileTest, APathThatCannotBeOpenedGivesAWorkingInMemoryStoreAndAClearMessage) {
    settings_test::ScratchFolder folder;
    const auto notAFile = folder / "progress.db";
    // A directory at the store's path cannot be opened as a database file, even when the tests run
    // as root.
    std::filesystem::create_directory(notAFile);

    auto store = SettingsStore::open(notAFile);
    EXPECT_FALSE(store->status().movedAside);
    EXPECT_NE(store->status().message.find(notAFile.string()), std::string::npos);
    EXPECT_NE(store->status().message.find("not be saved"), std::string::npos)
        << store->status().message;
    store->setInt("coins", 3);
    EXPECT_EQ(store->getInt("coins"), 3);
    EXPECT_TRUE(std::filesystem::is_directory(notAFile));
    EXPECT_FALSE(std::filesystem::exists(folder / "progress.db.corrupt-1"));
}

}  // namespace
