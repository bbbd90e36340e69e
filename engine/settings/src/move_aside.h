// Moving a store file we cannot use out of the way, under a name that is not yet taken, so a
// fresh store can start while the old bytes stay on disk for the player or a tool to recover.
#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace engine::settings_detail {

// Identity of a file on disk, so we move the very file we inspected and not a newer one that
// another process put in its place.
struct FileIdentity {
    unsigned long long device = 0;
    unsigned long long inode = 0;
    bool operator==(const FileIdentity&) const = default;
};
std::optional<FileIdentity> identityOf(const std::filesystem::path& file);

struct MoveAsideResult {
    enum class Outcome { Moved, Replaced, Failed } outcome = Outcome::Failed;
    std::filesystem::path target;  // when Moved
    std::string error;             // when Failed
};

// Renames `file` to "<file>.corrupt-<n>" for the first free n (never over an existing file),
// and its SQLite sidecars (-wal, -shm, -journal) to match. Replaced: the file at `file` is no
// longer the one identified by `expected`, so nothing was moved.
MoveAsideResult moveAside(const std::filesystem::path& file, const FileIdentity& expected);

}  // namespace engine::settings_detail
