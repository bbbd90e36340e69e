#include "sqlite_connection.h"

#include <cassert>
#include <string>

#include "engine/base/saved_data.h"

namespace engine::settings_detail {

// The length is passed along, so the text needs no terminating zero. If preparing fails,
// statement_ stays null and later binds and steps do nothing.
Statement::Statement(sqlite3* db, std::string_view sql) : db_(db) {
    const int code =
        sqlite3_prepare_v2(db_, sql.data(), static_cast<int>(sql.size()), &statement_, nullptr);
    if (code != SQLITE_OK) fail(code);
}

Statement::~Statement() {
    sqlite3_finalize(statement_);
}

void Statement::bindText(int index, std::string_view text) {
    if (!statement_) return;
    // SQLITE_TRANSIENT makes SQLite copy the text, so the caller's buffer may go away before
    // step().
    const int code = sqlite3_bind_text(statement_, index, text.data(),
                                       static_cast<int>(text.size()), SQLITE_TRANSIENT);
    if (code != SQLITE_OK) fail(code);
}

void Statement::bindInt(int index, std::int64_t value) {
    if (!statement_) return;
    const int code = sqlite3_bind_int64(statement_, index, value);
    if (code != SQLITE_OK) fail(code);
}

bool Statement::step() {
    // A statement that failed once is not run again, which keeps a half-bound one from writing.
    if (!statement_ || !result_.ok()) return false;
    const int code = sqlite3_step(statement_);
    if (code == SQLITE_ROW) return true;
    if (code == SQLITE_DONE) {
        result_.code = SQLITE_DONE;
        return false;
    }
    fail(code);
    return false;
}

void Statement::fail(int code) {
    // The connection's extended code is more telling than the step's (e.g. which I/O error).
    const int extended = sqlite3_extended_errcode(db_);
    // The low byte of an extended code is its primary code: 778 & 0xff is 10, so 778 is kept for a
    // step that returned 10. Differing low bytes mean the connection's code describes some other
    // error, and the step's code stands.
    result_.code = (extended & 0xff) == (code & 0xff) ? extended : code;
    result_.message = sqlite3_errmsg(db_);
}

std::unique_ptr<SqliteConnection> SqliteConnection::open(const std::string& target,
                                                         SqlResult& result, bool readOnly) {
    sqlite3* db = nullptr;
    const int flags = readOnly ? SQLITE_OPEN_READONLY | SQLITE_OPEN_URI | SQLITE_OPEN_NOMUTEX
                               : SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX;
    const int code = sqlite3_open_v2(target.c_str(), &db, flags, nullptr);
    if (code != SQLITE_OK) {
        result.code = db ? sqlite3_extended_errcode(db) : code;
        result.message = db ? sqlite3_errmsg(db) : sqlite3_errstr(code);
        sqlite3_close(db);
        return nullptr;
    }
    sqlite3_extended_result_codes(db, 1);
    // Every committed write, whatever statement or transaction made it, is announced once.
    sqlite3_commit_hook(
        db,
        [](void*) {
            savedDataChanged();
            return 0;  // let the commit go on
        },
        nullptr);
    result = {};
    return std::unique_ptr<SqliteConnection>(new SqliteConnection(db));
}

SqliteConnection::~SqliteConnection() {
    // Every statement is finalized by its owner before the connection goes.
    [[maybe_unused]] const int code = sqlite3_close(db_);
    // sqlite3_close() refuses with SQLITE_BUSY while a statement is still open.
    assert(code == SQLITE_OK);
}

SqlResult SqliteConnection::exec(std::string_view sql) {
    char* error = nullptr;
    // sqlite3_exec() needs a terminating zero, which a string_view does not promise.
    const std::string text(sql);
    const int code = sqlite3_exec(db_, text.c_str(), nullptr, nullptr, &error);
    SqlResult result;
    if (code != SQLITE_OK) {
        result.code = sqlite3_extended_errcode(db_);
        result.message = error ? error : sqlite3_errstr(code);
    }
    // SQLite allocated this text, so it must be freed by SQLite; null is accepted.
    sqlite3_free(error);
    return result;
}

// nullopt means no row or a failure, and result tells which. An SQL NULL reads as 0.
std::optional<std::int64_t> SqliteConnection::queryInt(std::string_view sql, SqlResult& result) {
    Statement statement(db_, sql);
    std::optional<std::int64_t> value;
    if (statement.step()) value = sqlite3_column_int64(statement.raw(), 0);
    result = statement.result();
    if (!result.ok()) return std::nullopt;
    return value;
}

std::optional<std::string> SqliteConnection::queryText(std::string_view sql, SqlResult& result) {
    Statement statement(db_, sql);
    std::optional<std::string> value;
    if (statement.step()) {
        // The text is fetched before its size because fetching may convert the value, and the size
        // must be that of the converted text. The pointer dies with the statement, hence the copy.
        const auto* text = sqlite3_column_text(statement.raw(), 0);
        const int size = sqlite3_column_bytes(statement.raw(), 0);
        value = text ? std::string(reinterpret_cast<const char*>(text), size) : std::string();
    }
    result = statement.result();
    if (!result.ok()) return std::nullopt;
    return value;
}

}  // namespace engine::settings_detail
