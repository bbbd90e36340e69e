// One game per data folder: the lock is refused to a second holder, in this process or another,
// and free again once the holder ends, even killed; folders of their own never meet.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>

#include "engine/settings/data_folder_lock.h"
#include "settings_test_support.h"

namespace {

using engine::DataFolderLock;

TEST(DataFolderLock, ASecondHolderIsRefusedInOneLineUntilTheFirstLetsGo) {
    settings_test::ScratchFolder folder, other;
    auto first = DataFolderLock::take(folder.path());
    ASSERT_TRUE(first) << first.message();
    EXPECT_TRUE(DataFolderLock::take(other.path())) << "a folder of its own is free";

    auto second = DataFolderLock::take(folder.path());
    ASSERT_FALSE(second);
    EXPECT_NE(second.message().find("already running on the data folder " + folder.path().string()),
              std::string::npos)
        << second.message();
    EXPECT_EQ(second.message().find('\n'), std::string::npos);

    first->reset();
    EXPECT_TRUE(DataFolderLock::take(folder.path()));
}

TEST(DataFolderLock, AKilledHolderLetsGoOfTheFolder) {
    settings_test::ScratchFolder folder;
    int ready[2];
    ASSERT_EQ(::pipe(ready), 0);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        auto lock = DataFolderLock::take(folder.path());
        const char held = lock ? 'y' : 'n';
        (void)::write(ready[1], &held, 1);
        ::pause();
        ::_exit(0);
    }
    char held = 0;
    ASSERT_EQ(::read(ready[0], &held, 1), 1);
    EXPECT_EQ(held, 'y');
    EXPECT_FALSE(DataFolderLock::take(folder.path())) << "held by the child";
    ::kill(child, SIGKILL);
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    EXPECT_TRUE(DataFolderLock::take(folder.path()));
    ::close(ready[0]);
    ::close(ready[1]);
}

}  // namespace
