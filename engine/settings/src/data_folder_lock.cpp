#include "engine/settings/data_folder_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "engine/base/json_text.h"
#include "engine/base/log.h"

namespace engine {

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
    // flock, not fcntl: a lock of the open file, so a second open in this process is refused
    // too, and the system lets it go when the process ends, however it ends.
    if (::flock(descriptor, LOCK_EX | LOCK_NB) != 0) {
        const int error = errno;
        ::close(descriptor);
        if (error == EWOULDBLOCK) {
            return Status::failure(fmt::format(
                "the game is already running on the data folder {}; close it first, or give "
                "this one a folder of its own with --data-dir",
                clipForMessage(folder.string())));
        }
        logWarning("could not lock {} ({}); running without the lock", file.string(),
                   std::strerror(error));
        return std::unique_ptr<DataFolderLock>(new DataFolderLock(-1));
    }
    return std::unique_ptr<DataFolderLock>(new DataFolderLock(descriptor));
}

DataFolderLock::~DataFolderLock() {
    if (descriptor_ >= 0) ::close(descriptor_);
}

}  // namespace engine
