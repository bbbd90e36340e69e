// Owner of one SQLite connection and the statements prepared on it. Results come back as values
// (a code and SQLite's message), never as exceptions; callers decide what a failure means.
#pragma once

#include <sqlite3.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace engine::settings_detail {

struct SqlResult {
    int code = SQLITE_OK;
    std::string message;

    bool ok() const { return code == SQLITE_OK || code == SQLITE_ROW || code == SQLITE_DONE; }
    // The file is not a database SQLite can read, as opposed to being busy or out of reach.
    // The disk or folder refuses to take more: full, read-only, or out of reach for writing.
    bool meansNoRoom() const {
        const int primary = code & 0xff;
        return primary == SQLITE_FULL || primary == SQLITE_READONLY || primary == SQLITE_IOERR ||
               primary == SQLITE_CANTOPEN;
    }
    bool meansUnreadable() const {
        const int primary = code & 0xff;
        return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT || primary == SQLITE_FORMAT;
    }
};

class Statement {
  public:
    Statement(sqlite3* db, std::string_view sql);
    ~Statement();
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    void bindText(int index, std::string_view text);
    void bindInt(int index, std::int64_t value);
    // True while a row is ready; false when done or failed (then result() says which).
    bool step();
    sqlite3_stmt* raw() const { return statement_; }
    const SqlResult& result() const { return result_; }

  private:
    void fail(int code);

    sqlite3* db_;
    sqlite3_stmt* statement_ = nullptr;
    SqlResult result_;
};

class SqliteConnection {
  public:
    // `target` is a file path or ":memory:" (or, with `readOnly`, a "file:" address). Null on
    // failure, with `result` saying why.
    static std::unique_ptr<SqliteConnection> open(const std::string& target, SqlResult& result,
                                                  bool readOnly = false);
    ~SqliteConnection();
    SqliteConnection(const SqliteConnection&) = delete;
    SqliteConnection& operator=(const SqliteConnection&) = delete;

    // Runs statements that return no rows we need.
    SqlResult exec(std::string_view sql);
    // First column of the first row, as an integer or as text.
    std::optional<std::int64_t> queryInt(std::string_view sql, SqlResult& result);
    std::optional<std::string> queryText(std::string_view sql, SqlResult& result);

    sqlite3* raw() const { return db_; }

  private:
    explicit SqliteConnection(sqlite3* db) : db_(db) {}
    sqlite3* db_;
};

}  // namespace engine::settings_detail
