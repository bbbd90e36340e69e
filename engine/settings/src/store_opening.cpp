// Opening a store: set up or check the file, move aside what we cannot use, and fall back to an
// in-memory store (saying so) when the file cannot be used without risking what it holds.
#include <fmt/format.h>

#include "engine/base/log.h"
#include "engine/settings/settings_store.h"
#include "move_aside.h"
#include "settings_store_impl.h"
#include "store_schema.h"

namespace engine {

using namespace settings_detail;

namespace {

// SQLite's name for a private database that lives only as long as its connection.
constexpr const char* kInMemoryTarget = ":memory:";
// A second process may replace the file while we look at it; a few rounds settle that.
constexpr int kOpenRounds = 3;

// What one look at the file found. The verdict decides which fields count: without a usable one db
// stays null, and identity is filled only if a connection had been opened.
struct Attempt {
    Inspection inspection;
    std::unique_ptr<SqliteConnection> db;  // set when the verdict is Ours or Empty
    ValueCache values;
    bool created = false;
    bool readOnly = false;
    std::optional<FileIdentity> identity;  // of the file inspected, for moving it aside
};

// Inspects (and if empty, sets up) the file and loads every value inside one transaction. It
// takes the write lock first, so two processes opening a new file at once cannot both set it up.
Attempt attemptOpen(const std::string& target, std::chrono::milliseconds busyTimeout,
                    bool readOnlyAddress = false) {
    Attempt attempt;
    SqlResult result;
    auto db = SqliteConnection::open(target, result, readOnlyAddress);
    if (!db) {
        attempt.inspection = inspectionOfFailure(result);
        return attempt;
    }
    sqlite3_busy_timeout(db->raw(), static_cast<int>(busyTimeout.count()));

    // A file we may not write is still read, so the session shows the player's progress.
    attempt.readOnly = sqlite3_db_readonly(db->raw(), "main") == 1;
    result = db->exec(attempt.readOnly ? "BEGIN" : "BEGIN IMMEDIATE");
    if (!result.ok()) {
        attempt.inspection = inspectionOfFailure(result);
        attempt.identity = identityOf(target);
        return attempt;
    }
    attempt.inspection = inspectFile(*db);
    if (attempt.inspection.verdict == FileVerdict::Empty) {
        result = createSchema(*db);
        if (result.ok())
            attempt.created = true;
        else
            attempt.inspection = inspectionOfFailure(result);
    }
    const auto usable = [&] {
        return attempt.inspection.verdict == FileVerdict::Ours ||
               attempt.inspection.verdict == FileVerdict::Empty;
    };
    if (usable()) {
        result = loadValues(*db, attempt.values);
        if (result.ok()) result = db->exec("COMMIT");
        if (!result.ok()) attempt.inspection = inspectionOfFailure(result);
    }
    if (!usable()) {
        db->exec("ROLLBACK");
        attempt.identity = identityOf(target);
        return attempt;  // the connection closes here, before anyone moves the file
    }

    if (target != kInMemoryTarget && !attempt.readOnly && !readOnlyAddress) {
        const auto mode = db->queryText("PRAGMA journal_mode = WAL", result);
        if (mode.value_or("") != "wal") {
            logWarning("settings store {} stays in journal mode '{}': {}", target,
                       mode.value_or("?"), result.message);
        }
        db->exec("PRAGMA synchronous = FULL");
    }
    attempt.db = std::move(db);
    return attempt;
}

// Moves the connection and values out of the attempt but leaves its flags, which open() still
// reads afterwards. A null db is allowed and gives a store that is only a cache.
std::unique_ptr<SettingsStore::Impl> makeImpl(const std::filesystem::path& file, std::string label,
                                              Attempt& attempt) {
    auto impl = std::make_unique<SettingsStore::Impl>();
    impl->file = file;
    impl->label = std::move(label);
    impl->db = std::move(attempt.db);
    // The label must be set by now, because adopt() names it in its warnings.
    impl->adopt(std::move(attempt.values));
    if (impl->db) {
        SqlResult result;
        // Versions can be compared only on the same connection, so the baseline comes from the one
        // the store keeps. If this query fails, the baseline stays empty and the first write that
        // can read a version reloads the cache.
        impl->dataVersion = impl->db->queryInt("PRAGMA data_version", result);
    }
    return impl;
}

// The session goes on without the file: nothing on disk is touched, nothing is saved.
std::unique_ptr<SettingsStore::Impl> inMemoryImpl(const std::filesystem::path& file,
                                                  std::string label) {
    // Memory takes the same route as a file, schema included, so reads and writes need no special
    // case later.
    Attempt attempt = attemptOpen(kInMemoryTarget, SettingsStore::kDefaultBusyTimeout);
    // Without even an in-memory database the cache alone carries the session.
    if (!attempt.db) logError("no in-memory database for {}: {}", label, attempt.inspection.reason);
    auto impl = makeImpl(file, std::move(label), attempt);
    impl->status.freshStart = true;
    return impl;
}

// A "file:" address for SQLite, with the characters that mean something in one escaped.
std::string fileAddress(const std::filesystem::path& file, std::string_view query) {
    std::string address = "file:";
    for (const char c : std::filesystem::absolute(file).string()) {
        if (c == '?' || c == '#' || c == '%')
            address += fmt::format("%{:02X}", static_cast<unsigned char>(c));
        else
            address += c;
    }
    return address + "?" + std::string(query);
}

// The file is there but SQLite cannot use it as usual, most often because its folder cannot
// take the -wal and -shm files beside it (a read-only folder or file system, a full disk). Read
// it read-only instead, so the session shows the player's progress: first as a reader beside
// the others, else as a file nobody changes (which reads the file alone, not a -wal beside it).
std::unique_ptr<SettingsStore::Impl> readOnlyImpl(const std::filesystem::path& file,
                                                  const std::string& label,
                                                  std::chrono::milliseconds busyTimeout,
                                                  const std::string& why) {
    std::error_code error;
    if (!std::filesystem::is_regular_file(file, error)) return nullptr;
    for (const char* query : {"mode=ro", "immutable=1"}) {
        Attempt attempt = attemptOpen(fileAddress(file, query), busyTimeout, true);
        if (attempt.inspection.verdict != FileVerdict::Ours) continue;
        auto impl = makeImpl(file, label, attempt);
        impl->status.readOnly = true;
        impl->status.message = fmt::format(
            "opened settings store {} read-only ({}); changes this session will not be saved",
            label, why);
        logError("{}", impl->status.message);
        return impl;
    }
    return nullptr;
}

}  // namespace

std::unique_ptr<SettingsStore> SettingsStore::inMemory() {
    auto impl = inMemoryImpl({}, "the in-memory settings store");
    impl->status.message = "in-memory settings store; nothing is saved";
    return std::unique_ptr<SettingsStore>(new SettingsStore(std::move(impl)));
}

std::unique_ptr<SettingsStore> SettingsStore::open(const std::filesystem::path& file,
                                                   std::chrono::milliseconds busyTimeout) {
    const std::string label = file.string();
    std::error_code folderError;
    if (file.has_parent_path())
        std::filesystem::create_directories(file.parent_path(), folderError);

    std::optional<std::filesystem::path> movedTo;
    std::string movedBecause;
    const auto movedNote = [&] {
        return movedTo ? fmt::format(" (it could not be used: {}; it was moved aside to {})",
                                     movedBecause, movedTo->string())
                       : std::string();
    };
    const auto withoutFile = [&](std::string message) {
        auto impl = inMemoryImpl(file, label);
        impl->status.movedAside = movedTo.has_value();
        if (movedTo) impl->status.movedTo = *movedTo;
        impl->status.message = std::move(message);
        logError("{}", impl->status.message);
        return std::unique_ptr<SettingsStore>(new SettingsStore(std::move(impl)));
    };

    for (int round = 0; round < kOpenRounds; ++round) {
        Attempt attempt = attemptOpen(label, busyTimeout);
        const Inspection& inspection = attempt.inspection;
        switch (inspection.verdict) {
            case FileVerdict::Ours:
            case FileVerdict::Empty: {
                auto impl = makeImpl(file, label, attempt);
                OpenStatus& status = impl->status;
                status.freshStart = attempt.created || movedTo.has_value();
                status.movedAside = movedTo.has_value();
                status.readOnly = attempt.readOnly;
                if (movedTo) status.movedTo = *movedTo;
                if (movedTo) {
                    status.message = fmt::format(
                        "settings store {} could not be used ({}); moved it aside to {} and "
                        "started a fresh store",
                        label, movedBecause, movedTo->string());
                } else if (attempt.readOnly) {
                    status.message = fmt::format(
                        "opened settings store {} read-only; changes this session will not be "
                        "saved",
                        label);
                } else if (attempt.created) {
                    status.message = fmt::format("started a new settings store at {}", label);
                } else {
                    const std::size_t count = impl->values.size();
                    status.message = fmt::format("opened settings store {} ({} key{})", label,
                                                 count, count == 1 ? "" : "s");
                }
                if (attempt.readOnly)
                    logError("{}", status.message);
                else
                    logInfo("{}", status.message);
                return std::unique_ptr<SettingsStore>(new SettingsStore(std::move(impl)));
            }
            case FileVerdict::Unreadable:
            case FileVerdict::Foreign: {
                if (!attempt.identity) continue;  // gone already: look again
                const MoveAsideResult moved = moveAside(file, *attempt.identity);
                if (moved.outcome == MoveAsideResult::Outcome::Replaced) continue;
                if (moved.outcome == MoveAsideResult::Outcome::Failed) {
                    return withoutFile(fmt::format(
                        "settings store {} could not be used ({}) and could not be moved aside "
                        "({}); left it untouched, so progress this session will not be saved",
                        label, inspection.reason, moved.error));
                }
                movedTo = moved.target;
                movedBecause = inspection.reason;
                logWarning("settings store {} could not be used ({}); moved it aside to {}", label,
                           movedBecause, movedTo->string());
                continue;
            }
            case FileVerdict::Newer:
                return withoutFile(fmt::format(
                    "settings store {} was left untouched because {}; progress this session "
                    "will not be saved{}",
                    label, inspection.reason, movedNote()));
            case FileVerdict::Unavailable:
                if (!movedTo)
                    if (auto impl = readOnlyImpl(file, label, busyTimeout, inspection.reason))
                        return std::unique_ptr<SettingsStore>(new SettingsStore(std::move(impl)));
                return withoutFile(fmt::format(
                    "could not open settings store {} ({}); progress this session will not be "
                    "saved{}",
                    label, inspection.reason, movedNote()));
        }
    }
    return withoutFile(fmt::format(
        "settings store {} kept being replaced while it was opened; progress this session will "
        "not be saved{}",
        label, movedNote()));
}

}  // namespace engine
