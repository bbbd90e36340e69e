#include "move_aside.h"

#include <fcntl.h>
#include <sys/stat.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "engine/base/log.h"

namespace engine::settings_detail {

namespace {

constexpr int kMaxAsideNumber = 10000;
constexpr const char* kSidecarSuffixes[] = {"-wal", "-shm", "-journal"};

std::filesystem::path withSuffix(const std::filesystem::path& file, std::string_view suffix) {
    std::filesystem::path result = file;
    result += std::string(suffix);
    return result;
}

// symlink_status() does not follow links, so even a dangling link counts as occupying its name.
bool present(const std::filesystem::path& file) {
    std::error_code error;
    return std::filesystem::exists(std::filesystem::symlink_status(file, error));
}

// A leftover sidecar alone blocks a number: with only settings.db.corrupt-2-wal on disk, 2 is
// taken. Otherwise SQLite could pair the moved file with a stranger's log.
bool nameTaken(const std::filesystem::path& target) {
    if (present(target)) return true;
    for (const char* suffix : kSidecarSuffixes) {
        if (present(withSuffix(target, suffix))) return true;
    }
    return false;
}

// Rename that refuses to replace an existing file; falls back to a checked plain rename where
// the file system cannot refuse by itself.
// (The browser's file system has no renameat2, and only one page writes to it.)
int renameWithoutReplacing(const std::filesystem::path& from, const std::filesystem::path& to) {
#ifndef __EMSCRIPTEN__
    if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return 0;
    if (errno != EINVAL && errno != ENOSYS) return errno;
#endif
    if (nameTaken(to)) return EEXIST;
    return std::rename(from.c_str(), to.c_str()) == 0 ? 0 : errno;
}

}  // namespace

// stat() follows links, so a link is identified by the file it points to. If stat() fails the
// result is nullopt, which never equals an expected identity.
std::optional<FileIdentity> identityOf(const std::filesystem::path& file) {
    struct stat info {};
    if (::stat(file.c_str(), &info) != 0) return std::nullopt;
    return FileIdentity{static_cast<unsigned long long>(info.st_dev),
                        static_cast<unsigned long long>(info.st_ino)};
}

MoveAsideResult moveAside(const std::filesystem::path& file, const FileIdentity& expected) {
    MoveAsideResult result;
    for (int number = 1; number <= kMaxAsideNumber; ++number) {
        const auto target = withSuffix(file, ".corrupt-" + std::to_string(number));
        if (nameTaken(target)) continue;
        // Repeated for each number, just before the rename, to keep the gap in which the file can
        // change short.
        if (identityOf(file) != expected) {
            result.outcome = MoveAsideResult::Outcome::Replaced;
            return result;
        }
        const int error = renameWithoutReplacing(file, target);
        if (error == EEXIST) continue;  // another process took this number just now
        // The file vanished after the identity check, which the caller handles like a replacement.
        if (error == ENOENT) {
            result.outcome = MoveAsideResult::Outcome::Replaced;
            return result;
        }
        // The outcome is left at its default, Failed.
        if (error != 0) {
            result.error = std::strerror(error);
            return result;
        }
        // Sidecars keep their suffix after the new name, so settings.db-wal becomes
        // settings.db.corrupt-1-wal and SQLite still finds it beside its database. The main file
        // has moved by now, so a failure here is logged and the outcome stays Moved.
        for (const char* suffix : kSidecarSuffixes) {
            const auto sidecar = withSuffix(file, suffix);
            if (!present(sidecar)) continue;
            const int sidecarError = renameWithoutReplacing(sidecar, withSuffix(target, suffix));
            // A stale sidecar left beside a fresh store would be read into it; say so loudly.
            if (sidecarError != 0 && sidecarError != ENOENT) {
                logError("could not move {} aside to {}: {}", sidecar.string(),
                         withSuffix(target, suffix).string(), std::strerror(sidecarError));
            }
        }
        result.outcome = MoveAsideResult::Outcome::Moved;
        result.target = target;
        return result;
    }
    result.error = fmt::format("every name up to .corrupt-{} is taken", kMaxAsideNumber);
    return result;
}

}  // namespace engine::settings_detail
