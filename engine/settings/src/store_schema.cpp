/*
 * Tells whether an open SQLite database is a usable settings store, sets up a new one, and reads
 * its rows into the cache. Inspection goes from the header marks to the table's columns and then
 * to the file's integrity, stopping at the first answer that settles the verdict. createSchema
 * writes the same marks and columns that inspectFile looks for, so the two must change together.
 * loadValues relies on those columns being there.
 */
#include "store_schema.h"

#include <fmt/format.h>

#include <limits>

namespace engine::settings_detail {

namespace {

// The value column has no declared type so SQLite stores exactly what we give it.
constexpr const char* kCreateSql =
    "CREATE TABLE settings (key TEXT PRIMARY KEY NOT NULL, value NOT NULL) WITHOUT ROWID;";

}  // namespace

Inspection inspectionOfFailure(const SqlResult& result) {
    if (result.meansUnreadable())
        return {FileVerdict::Unreadable, fmt::format("SQLite cannot read it: {}", result.message)};
    return {FileVerdict::Unavailable, result.message};
}

Inspection inspectFile(SqliteConnection& db) {
    SqlResult result;
    // A missing value counts as 0 in the checks below, but a failed query must return first, or it
    // would pass for an unmarked file.
    const auto applicationId = db.queryInt("PRAGMA application_id", result);
    if (!result.ok()) return inspectionOfFailure(result);
    const auto version = db.queryInt("PRAGMA user_version", result);
    if (!result.ok()) return inspectionOfFailure(result);
    const auto objects = db.queryInt("SELECT count(*) FROM sqlite_master", result);
    if (!result.ok()) return inspectionOfFailure(result);

    // SQLite reports application id 0 when none was ever set, so 0 alone proves nothing and the
    // object count decides. Id 0 with no objects is Empty; id 0 with three tables is Foreign.
    if (applicationId.value_or(0) == 0 && objects.value_or(0) == 0) return {FileVerdict::Empty, {}};
    if (applicationId.value_or(0) == 0)
        return {FileVerdict::Foreign, "it is a database of another program, not a settings store"};
    if (applicationId.value_or(0) != kApplicationId) {
        return {FileVerdict::Foreign, fmt::format("it is a database of another program "
                                                  "(application id {:#x})",
                                                  applicationId.value_or(0))};
    }
    // Must come before the inequality test below, which would otherwise call a newer store
    // Foreign. With kSchemaVersion at 1, version 2 is Newer, while 0 or -1 falls through to
    // Foreign.
    if (version.value_or(0) > kSchemaVersion) {
        return {FileVerdict::Newer, fmt::format("it was written by a newer version of the game "
                                                "(store version {}, this build knows {})",
                                                version.value_or(0), kSchemaVersion)};
    }
    if (version.value_or(0) != kSchemaVersion) {
        return {FileVerdict::Foreign,
                fmt::format("it has an unknown store version {}", version.value_or(0))};
    }
    // The inner ORDER BY lists the names in declared order. If there is no settings table, no
    // names come back and the comparison fails too.
    const auto columns = db.queryText(
        "SELECT group_concat(name, ',') FROM "
        "(SELECT name FROM pragma_table_info('settings') ORDER BY cid)",
        result);
    if (!result.ok()) return inspectionOfFailure(result);
    if (columns.value_or("") != "key,value") {
        return {FileVerdict::Foreign, fmt::format("its settings table has columns '{}', not "
                                                  "'key,value'",
                                                  columns.value_or(""))};
    }
    // Left until last because it reads through the whole database. The query can succeed and still
    // report damage, so its text is tested as well as its result.
    const auto check = db.queryText("PRAGMA quick_check", result);
    if (!result.ok()) return inspectionOfFailure(result);
    if (check.value_or("") != "ok")
        return {FileVerdict::Unreadable,
                fmt::format("SQLite found damage: {}", check.value_or(""))};
    return {FileVerdict::Ours, {}};
}

SqlResult createSchema(SqliteConnection& db) {
    // CREATE TABLE fails if the table already exists. Run this in the same transaction as the
    // inspection: stopping after the table but before the id would leave a file that inspectFile
    // calls Foreign.
    return db.exec(fmt::format("{} PRAGMA application_id = {}; PRAGMA user_version = {};",
                               kCreateSql, kApplicationId, kSchemaVersion));
}

SqlResult loadValues(SqliteConnection& db, ValueCache& values) {
    values.clear();
    Statement rows(db.raw(), "SELECT key, value FROM settings");
    while (rows.step()) {
        const auto* keyText = sqlite3_column_text(rows.raw(), 0);
        // The explicit byte count keeps any zero bytes inside the text.
        std::string key(keyText ? reinterpret_cast<const char*>(keyText) : "",
                        sqlite3_column_bytes(rows.raw(), 0));
        StoredValue value;
        switch (sqlite3_column_type(rows.raw(), 1)) {
            case SQLITE_INTEGER: {
                const std::int64_t number = sqlite3_column_int64(rows.raw(), 1);
                // SQLite integers have up to 64 bits, so the range is tested before the cast:
                // 2147483647 is kept, 2147483648 becomes a DamagedValue.
                if (number < std::numeric_limits<std::int32_t>::min() ||
                    number > std::numeric_limits<std::int32_t>::max()) {
                    value = DamagedValue{fmt::format("{} does not fit in 32 bits", number)};
                } else {
                    value = static_cast<std::int32_t>(number);
                }
                break;
            }
            case SQLITE_TEXT: {
                const auto* text = sqlite3_column_text(rows.raw(), 1);
                value = std::string(reinterpret_cast<const char*>(text),
                                    sqlite3_column_bytes(rows.raw(), 1));
                break;
            }
            // The untyped column does not convert reals, so even 3.0 arrives here and not as an
            // integer.
            case SQLITE_FLOAT:
                value = DamagedValue{"it holds a fractional number"};
                break;
            case SQLITE_BLOB:
                value = DamagedValue{"it holds binary data"};
                break;
            default:
                value = DamagedValue{"it holds no value"};
                break;
        }
        values.insert_or_assign(std::move(key), std::move(value));
    }
    // The loop ends on failure as well as after the last row, so check this result before using
    // values, which may hold only part of the table.
    return rows.result();
}

}  // namespace engine::settings_detail
