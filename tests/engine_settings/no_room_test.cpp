// A store whose disk will not take its writes: a read-only folder, a read-only file system, a
// full disk. The player's progress is read and shown, changes are kept for the session, and
// once the disk has room again the next write saves them. The file systems are small tmpfs
// mounts, which need root; without it those cases are skipped with a message.
#include <gtest/gtest.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <string>

#include "engine/settings/settings_store.h"
#include "settings_test_support.h"

namespace {

using engine::SettingsStore;

void writeProgress(const std::filesystem::path& file) {
    auto store = SettingsStore::open(file);
    store->setInt("Coins", 1234);
    store->setInt("Goat2", 1);
    store->setString("GameId", "menagerie");
}

// What every case checks once the store is open: the progress is there, and changes live on
// for the session while the file keeps what it held.
void expectProgressShownAndChangesKept(SettingsStore& store) {
    EXPECT_TRUE(store.status().readOnly) << store.status().message;
    EXPECT_FALSE(store.status().freshStart) << store.status().message;
    EXPECT_EQ(store.getInt("Coins"), 1234) << store.status().message;
    EXPECT_EQ(store.getInt("Goat2"), 1);
    int told = 0;
    store.setUnsavedChangesListener([&] { ++told; });
    EXPECT_EQ(told, 1) << "a read-only store says so once, as soon as someone listens";
    EXPECT_EQ(store.addToInt("Coins", 100), 1334);
    store.setInt("Goat3", 1);
    store.deleteKey("Goat2");
    EXPECT_EQ(store.getInt("Coins"), 1334);
    EXPECT_EQ(store.getInt("Goat3"), 1);
    EXPECT_FALSE(store.hasKey("Goat2"));
    EXPECT_EQ(told, 1);
    // A purchase cannot be half kept: it is refused whole.
    EXPECT_FALSE(store.writeTogether([&] { store.setInt("Goat1", 1); }).ok());
    EXPECT_FALSE(store.hasKey("Goat1"));
}

// A small tmpfs at `folder`, unmounted when the test ends.
class SmallFileSystem {
  public:
    SmallFileSystem(const std::filesystem::path& folder, const char* size) : folder_(folder) {
        const std::string options = std::string("size=") + size;
        if (::geteuid() != 0) {
            problem_ = "not root";
        } else if (::mount("tmpfs", folder.c_str(), "tmpfs", 0, options.c_str()) != 0) {
            problem_ = std::strerror(errno);
        }
    }
    ~SmallFileSystem() {
        if (problem_.empty()) ::umount2(folder_.c_str(), MNT_DETACH);
    }
    const std::string& problem() const { return problem_; }
    bool makeReadOnly() {
        return ::mount(nullptr, folder_.c_str(), nullptr, MS_REMOUNT | MS_RDONLY, nullptr) == 0;
    }

  private:
    std::filesystem::path folder_;
    std::string problem_;
};

TEST(NoRoom, AStoreOnAReadOnlyFileSystemShowsItsProgressAndKeepsChangesForTheSession) {
    settings_test::ScratchFolder scratch;
    const auto mount = scratch / "disk";
    std::filesystem::create_directories(mount);
    SmallFileSystem disk(mount, "4m");
    if (!disk.problem().empty())
        GTEST_SKIP() << "a tmpfs cannot be mounted here (" << disk.problem() << ")";
    const auto file = mount / "settings.db";
    writeProgress(file);
    ASSERT_TRUE(disk.makeReadOnly());

    auto store = SettingsStore::open(file);
    expectProgressShownAndChangesKept(*store);
    store.reset();
    EXPECT_EQ(SettingsStore::open(file)->getInt("Coins"), 1234) << "the file is as it was";
}

// Exit code of a child that cannot write the folder: 0 when all went as it should.
int openInReadOnlyFolderAsChild(const std::filesystem::path& file) {
    constexpr uid_t kNobody = 65534;
    if (::getuid() == 0 && (::setgid(kNobody) != 0 || ::setuid(kNobody) != 0)) return 10;
    auto store = SettingsStore::open(file);
    expectProgressShownAndChangesKept(*store);
    return ::testing::Test::HasFailure() ? 11 : 0;
}

TEST(NoRoom, AStoreInAReadOnlyFolderShowsItsProgressAndKeepsChangesForTheSession) {
    settings_test::ScratchFolder folder;
    const auto file = folder / "settings.db";
    writeProgress(file);
    ASSERT_EQ(::chmod(file.c_str(), 0444), 0);
    ASSERT_EQ(::chmod(folder.path().c_str(), 0555), 0);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) ::_exit(openInReadOnlyFolderAsChild(file));
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
    ASSERT_EQ(::chmod(folder.path().c_str(), 0755), 0);
    ASSERT_EQ(::chmod(file.c_str(), 0644), 0);
    EXPECT_EQ(SettingsStore::open(file)->getInt("Coins"), 1234);
}

TEST(NoRoom, OnAFullDiskChangesAreKeptAndSavedByTheFirstWriteThatFindsRoom) {
    settings_test::ScratchFolder scratch;
    const auto mount = scratch / "disk";
    std::filesystem::create_directories(mount);
    SmallFileSystem disk(mount, "1m");
    if (!disk.problem().empty())
        GTEST_SKIP() << "a tmpfs cannot be mounted here (" << disk.problem() << ")";
    const auto file = mount / "settings.db";
    writeProgress(file);
    auto store = SettingsStore::open(file);
    int told = 0;
    store->setUnsavedChangesListener([&] { ++told; });
    EXPECT_EQ(told, 0);

    // Fill the disk to the last byte.
    const auto filler = mount / "filler";
    {
        std::ofstream out(filler, std::ios::binary);
        const std::string block(4096, 'x');
        while (out.write(block.data(), block.size()))
            ;
    }
    menagerie::testing::LogCapture log;
    const std::string big(20000, 'b');  // more than any page left over
    store->setString("notes", big);
    EXPECT_EQ(store->addToInt("Coins", 1000), 2234);
    store->deleteKey("Goat2");
    EXPECT_EQ(store->getString("notes"), big);
    EXPECT_EQ(store->getInt("Coins"), 2234);
    EXPECT_FALSE(store->hasKey("Goat2"));
    EXPECT_TRUE(store->hasUnsavedChanges());
    EXPECT_EQ(told, 1);
    EXPECT_EQ(log.count("kept for this session"), 1);
    EXPECT_FALSE(store
                     ->writeTogether([&] {
                         store->setInt("Coins", 5);  // kept only if the batch were saved
                         store->setString("more", big);
                     })
                     .ok());
    EXPECT_EQ(store->getInt("Coins"), 2234);

    std::filesystem::remove(filler);
    store->setInt("Goat3", 1);
    EXPECT_FALSE(store->hasUnsavedChanges());
    store.reset();
    auto reopened = SettingsStore::open(file);
    EXPECT_EQ(reopened->getString("notes"), big);
    EXPECT_EQ(reopened->getInt("Coins"), 2234);
    EXPECT_FALSE(reopened->hasKey("Goat2"));
    EXPECT_EQ(reopened->getInt("Goat3"), 1);
    EXPECT_FALSE(reopened->hasKey("more"));
}

}  // namespace
