#include "engine/settings/data_folder_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <mutex>
#include <optional>
#include <set>
#include <utility>

#include "engine/base/json_text.h"
#include "engine/base/log.h"

namespace engine {
namespace {

// The lock files this process holds, by file identity. Where flock locks nothing (the browser
// build's file system accepts every lock) this alone keeps a second holder in the process out.
using FileIdentity = std::pair<unsigned long long, unsigned long long>;  // device, inode
std::mutex heldGuard;
std::set<FileIdentity> held;

std::optional<FileIdentity> identityOf(int descriptor) {
    struct stat info {};
    if (::fstat(descriptor, &info) != 0) return std::nullopt;
    return FileIdentity{info.st_dev, info.st_ino};
}

Status alreadyRunning(const std::filesystem::path& folder) {
    return Status::failure(fmt::format(
        "the game is already running on the data folder {}; close it first, or give this one a "
        "folder of its own with --data-dir",
        clipForMessage(folder.string())));
}

}  // namespace

Result<std::unique_ptr<DataFolderLock>> DataFolderLock::take(const std::filesystem::path& folder) {
    const std::filesystem::path file = folder / kFileName;
    // Not inherited by programs the game starts (a browser for a link), which would hold it on.
    int descriptor = ::open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    if (descriptor < 0) descriptor = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
    if (descriptor < 0) {
        logWarning("could not open the lock {} ({}); running without it", file.string(),
                   std::strerror(errno));
        return std::unique_ptr<DataFolderLock>(new DataFolderLock(-1));
    }
    std::lock_guard guard(heldGuard);
    const std::optional<FileIdentity> identity = identityOf(descriptor);
    if (identity && held.contains(*identity)) {
        ::close(descriptor);
        return alreadyRunning(folder);
    }
    // flock, not fcntl: a lock of the open file, so a second open in this process is refused
    // too, and the system lets it go when the process ends, however it ends.
    if (::flock(descriptor, LOCK_EX | LOCK_NB) != 0) {
        const int error = errno;
        ::close(descriptor);
        if (error == EWOULDBLOCK) return alreadyRunning(folder);
        logWarning("could not lock {} ({}); running without the lock", file.string(),
                   std::strerror(error));
        return std::unique_ptr<DataFolderLock>(new DataFolderLock(-1));
    }
    auto lock = std::unique_ptr<DataFolderLock>(new DataFolderLock(descriptor));
    if (identity) {
        held.insert(*identity);
        lock->identity_ = *identity;
    }
    return lock;
}

DataFolderLock::~DataFolderLock() {
    if (descriptor_ < 0) return;
    {
        std::lock_guard guard(heldGuard);
        if (identity_) held.erase(*identity_);
    }
    ::close(descriptor_);
}

}  // namespace engine
