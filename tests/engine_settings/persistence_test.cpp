// What reaches the disk stays there: across reopening, a process killed mid-stream, and two
// processes writing the same file at once. Children are real forked processes.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "engine/settings/settings_store.h"
#include "settings_test_support.h"

namespace {

using engine::SettingsStore;

std::string killKey(int index) {
    return "kill/" + std::to_string(index);
}
std::int32_t killValue(int index) {
    return index * 7919 - 500000;
}

TEST(PersistenceTest, ValuesAndDeletionsSurviveClosingAndReopening) {
    settings_test::ScratchFolder folder;
    const auto file = folder / "progress.db";
    {
        auto store = SettingsStore::open(file);
        store->setInt("coins", 250);
        store->setInt("best-time", -1);
        store->setString("name", "Pip");
        store->setInt("temporary", 9);
        store->deleteKey("temporary");
    }
    {
        auto store = SettingsStore::open(file);
        EXPECT_EQ(store->getInt("coins"), 250);
        EXPECT_EQ(store->getInt("best-time"), -1);
        EXPECT_EQ(store->getString("name"), "Pip");
        EXPECT_FALSE(store->hasKey("temporary"));
        store->setInt("coins", 251);
    }
    auto store = SettingsStore::open(file);
    EXPECT_EQ(store->getInt("coins"), 251);
    EXPECT_EQ(store->keys(), (std::vector<std::string>{"best-time", "coins", "name"}));
}

// The child reports each write on a pipe only after setInt has returned; every reported write
// must be found after the SIGKILL, with no chance for the child to close anything cleanly.
TEST(PersistenceTest, AProcessKilledRightAfterWritingKeepsEveryWriteItFinished) {
    settings_test::ScratchFolder folder;
    const auto file = folder / "progress.db";
    int reports[2];
    ASSERT_EQ(::pipe(reports), 0);

    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        ::close(reports[0]);
        auto store = SettingsStore::open(file);
        for (int index = 0;; ++index) {
            store->setInt(killKey(index), killValue(index));
            if (store->getInt(killKey(index)) != killValue(index)) ::_exit(2);
            if (::write(reports[1], &index, sizeof index) != sizeof index) ::_exit(3);
        }
    }
    ::close(reports[1]);

    int lastReported = -1;
    int index = 0;
    while (lastReported < 120 && ::read(reports[0], &index, sizeof index) == sizeof index)
        lastReported = index;
    ASSERT_EQ(::kill(child, SIGKILL), 0);
    // Reports already in the pipe were sent after their write finished; they count too.
    while (::read(reports[0], &index, sizeof index) == sizeof index)
        lastReported = index;
    ::close(reports[0]);
    int childStatus = 0;
    ASSERT_EQ(::waitpid(child, &childStatus, 0), child);
    ASSERT_TRUE(WIFSIGNALED(childStatus)) << "child ended early with " << childStatus;
    EXPECT_EQ(WTERMSIG(childStatus), SIGKILL);
    ASSERT_GE(lastReported, 120);

    auto store = SettingsStore::open(file);
    EXPECT_FALSE(store->status().movedAside) << store->status().message;
    for (int written = 0; written <= lastReported; ++written) {
        ASSERT_TRUE(store->hasKey(killKey(written))) << killKey(written);
        ASSERT_EQ(store->getInt(killKey(written)), killValue(written)) << killKey(written);
    }
}

// Exit code of a writer child: 0 when every write read back as written.
int writeKeysAsChild(const std::filesystem::path& file, const std::string& prefix, int gate) {
    char ignored;
    (void)::read(gate, &ignored, 1);  // returns once the parent closes the gate
    auto store = SettingsStore::open(file);
    if (store->status().movedAside) return 4;
    for (int index = 0; index < 150; ++index) {
        const std::string key = prefix + std::to_string(index);
        store->setInt(key, index);
        store->setString("shared/last-writer", prefix);
        if (store->getInt(key) != index) return 5;
    }
    return 0;
}

TEST(PersistenceTest, TwoProcessesWritingOneFileAtOnceLeaveItWholeWithEveryKey) {
    settings_test::ScratchFolder folder;
    const auto file = folder / "progress.db";
    int gate[2];
    ASSERT_EQ(::pipe(gate), 0);

    pid_t children[2];
    const std::string prefixes[2] = {"first/", "second/"};
    for (int i = 0; i < 2; ++i) {
        children[i] = ::fork();
        ASSERT_GE(children[i], 0);
        if (children[i] == 0) {
            ::close(gate[1]);
            ::_exit(writeKeysAsChild(file, prefixes[i], gate[0]));
        }
    }
    ::close(gate[0]);
    ::close(gate[1]);  // both children start opening the new file together
    for (pid_t child : children) {
        int childStatus = 0;
        ASSERT_EQ(::waitpid(child, &childStatus, 0), child);
        ASSERT_TRUE(WIFEXITED(childStatus));
        EXPECT_EQ(WEXITSTATUS(childStatus), 0);
    }

    EXPECT_EQ(settings_test::RawDatabase(file).queryText("PRAGMA integrity_check"), "ok");
    auto store = SettingsStore::open(file);
    EXPECT_FALSE(store->status().freshStart) << store->status().message;
    EXPECT_FALSE(store->status().movedAside);
    for (const auto& prefix : prefixes) {
        for (int index = 0; index < 150; ++index)
            EXPECT_EQ(store->getInt(prefix + std::to_string(index)), index) << prefix << index;
    }
    EXPECT_EQ(store->keys().size(), 301u);
    const auto lastWriter = store->getString("shared/last-writer");
    EXPECT_TRUE(lastWriter == "first/" || lastWriter == "second/");
    for (const auto& entry : std::filesystem::directory_iterator(folder.path()))
        EXPECT_EQ(entry.path().filename().string().find(".corrupt-"), std::string::npos);
}

// A write also picks up what another process committed before it, instead of hiding it.
TEST(PersistenceTest, AWriteBringsInWhatAnotherConnectionCommittedMeanwhile) {
    settings_test::ScratchFolder folder;
    const auto file = folder / "progress.db";
    auto first = SettingsStore::open(file);
    auto second = SettingsStore::open(file);
    second->setInt("from-second", 2);
    EXPECT_FALSE(first->hasKey("from-second"));  // reads are served from the cache
    first->setInt("from-first", 1);
    EXPECT_EQ(first->getInt("from-second"), 2);
    EXPECT_EQ(first->getInt("from-first"), 1);
}

}  // namespace
