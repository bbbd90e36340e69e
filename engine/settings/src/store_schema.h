// The store's on-disk layout: one table of key/value rows, marked with our application id and
// schema version, and the checks that tell our file from an empty, foreign or unreadable one.
#pragma once

#include <cstdint>
#include <string>

#include "sqlite_connection.h"
#include "stored_value.h"

namespace engine::settings_detail {

inline constexpr std::int64_t kApplicationId = 0x4D4E4753;
inline constexpr std::int64_t kSchemaVersion = 1;

enum class FileVerdict {
    Ours,         // our schema, readable
    Empty,        // a new or zero-length file: ours to set up
    Unreadable,   // SQLite cannot read it or finds damage
    Foreign,      // a database, but not a settings store
    Newer,        // ours, from a newer version of the game
    Unavailable,  // could not be looked at now (busy, I/O); says nothing about the file
};

struct Inspection {
    FileVerdict verdict = FileVerdict::Unavailable;
    std::string reason;  // for anything but Ours and Empty: why, in a few words
};

// How a failed SQLite call bears on the file: unreadable, or merely unavailable right now.
Inspection inspectionOfFailure(const SqlResult& result);
// Call inside a transaction so a second process cannot set the file up under us.
Inspection inspectFile(SqliteConnection& db);
SqlResult createSchema(SqliteConnection& db);
// Reads every row; damaged values are kept as DamagedValue with the reason.
SqlResult loadValues(SqliteConnection& db, ValueCache& values);

}  // namespace engine::settings_detail
