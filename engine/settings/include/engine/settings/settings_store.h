// Stored settings: the persistent key-value store that keeps all of the player's progress, as
// 32-bit signed integers and texts in one SQLite file under the data directory. Owns that file
// and the "<file>.corrupt-<n>" copies it moves aside, and deletes neither (SQLite alone tidies
// its own -wal/-shm sidecars). Knows nothing of what the keys mean.
//
// Reads come from a cache loaded at open. Every write goes to disk at once in its own
// transaction, so a process killed right after a write keeps it; `writeTogether` makes several
// writes one transaction, so a purchase keeps its item and its price or neither. The file is in
// WAL mode with a busy timeout, so two game processes on one data directory can share it without
// harm. Before each write the store checks whether another process has committed since it last
// looked and, if so, reloads its cache first; between writes, another process's changes are not
// seen until the next write or a reopen. A read-then-write in the caller is therefore not atomic
// across processes (the last writer of a key wins); `addToInt` is, as the addition happens in
// the file itself. A store is used from one thread.
#pragma once

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/status.h"

namespace engine {

class SettingsStore {
  public:
    static constexpr std::chrono::milliseconds kDefaultBusyTimeout{5000};

    // Opens (creating if needed) the store file and its folder. A file that SQLite cannot read,
    // or whose schema is not ours, is moved aside to "<file>.corrupt-<n>" (kept, never deleted),
    // the move is written to the log with both paths, and a fresh store is started. A file that
    // cannot be opened at all, or was written by a newer version of the game, is left untouched
    // and the session runs on an in-memory store. A file that may be read but not written is
    // opened read-only, also when its folder cannot take SQLite's -wal and -shm files (a
    // read-only folder or file system, a full disk): its values read as usual and writes are
    // kept for the session as described below.
    // `status()` says which of these happened in one clear line.
    static std::unique_ptr<SettingsStore> open(
        const std::filesystem::path& file,
        std::chrono::milliseconds busyTimeout = kDefaultBusyTimeout);
    // For tests and tools: same rules, no file.
    static std::unique_ptr<SettingsStore> inMemory();

    ~SettingsStore();
    SettingsStore(const SettingsStore&) = delete;
    SettingsStore& operator=(const SettingsStore&) = delete;

    // Absent keys, keys holding text and damaged values all read 0.
    int getInt(std::string_view key) const;
    void setInt(std::string_view key, std::int32_t value);
    bool hasKey(std::string_view key) const;
    void deleteKey(std::string_view key);
    void setString(std::string_view key, std::string_view value);
    // For tools and tests only; nullopt unless the key holds text.
    std::optional<std::string> getString(std::string_view key) const;
    // Every key, sorted by byte value; for tools and tests.
    std::vector<std::string> keys() const;

    // A write the disk refuses (full, read-only, out of reach) is kept for the session: reads
    // see it, one error is logged, the unsaved-changes listener hears of it once, and the next
    // write that the disk takes saves it too. A write that fails because another process holds
    // the file past the timeout logs one error and leaves the cache as it was, which is what the
    // file still holds.

    // Called once, the first time changes are kept that cannot be saved (at once when set on a
    // store opened read-only); for telling the player.
    void setUnsavedChangesListener(std::function<void()> listener);
    // Changes kept for the session that the file does not hold yet.
    bool hasUnsavedChanges() const;

    // Adds `amount` to the stored integer in one statement, so an addition made meanwhile by
    // another process is never lost; the result is held within the 32-bit range, and a key that
    // is absent or holds anything but an integer counts as 0. Returns the stored result (on a
    // failed write, the value as it was).
    std::int32_t addToInt(std::string_view key, std::int64_t amount);

    // Runs `writes` (calls of the writing operations above) as one transaction: after a kill,
    // a full disk or a lock held too long, the file holds all of them or none, and on failure
    // the cache is put back as it was. Reads inside `writes` see the writes made so far. A call
    // inside another joins it, and only the outermost one commits.
    Status writeTogether(const std::function<void()>& writes);

    // For kill tests: called just before each statement that changes the file (every write,
    // and the commit of `writeTogether`). Null removes it.
    void setBeforeWriteHookForTests(std::function<void()> hook);

    struct OpenStatus {
        bool freshStart = false;  // the store began empty (new file, moved aside, or in memory)
        bool movedAside = false;  // an unreadable or foreign file was moved aside
        bool readOnly = false;    // the file is read but cannot be written this session
        std::filesystem::path movedTo;  // where it went, when it was
        std::string message;            // one line for the log or a tool's output
    };
    const OpenStatus& status() const;
    // The file this store was asked to use (empty for an in-memory store).
    const std::filesystem::path& path() const;

    struct Impl;

  private:
    explicit SettingsStore(std::unique_ptr<Impl> impl);
    std::unique_ptr<Impl> impl_;
};

// Where saved data lives: the override if given, else $MENAGERIE_DATA_DIR, else
// $XDG_DATA_HOME/menagerie, else $HOME/.local/share/menagerie. Empty variables count as unset and
// a relative $XDG_DATA_HOME is ignored; with none of them, "menagerie-data" in the working folder.
// Creates the folder; if that fails the error is logged and the path is still returned, so the
// store's own open reports it.
std::filesystem::path resolveDataDirectory(const std::optional<std::filesystem::path>& override);

}  // namespace engine
