// The readers of stored values: whatever a settings file holds (values of any type and size
// written by another tool, or a file that is no database at all), the store opens, every key
// reads, and a write still works, without a crash.
#include <sqlite3.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/base/log.h"
#include "engine/settings/settings_store.h"

namespace {

std::filesystem::path folder;
void removeFolder() {
    std::error_code ec;
    if (!folder.empty()) std::filesystem::remove_all(folder, ec);
}

// Reads the input as rows: a type byte, a key length byte, the key, a value length byte, the
// value. The rows go into the settings table as SQLite stores them, of whatever type.
void writeRows(const std::filesystem::path& file, const std::uint8_t* data, std::size_t size) {
    sqlite3* db = nullptr;
    if (sqlite3_open(file.c_str(), &db) != SQLITE_OK) {
        sqlite3_close(db);
        return;
    }
    sqlite3_stmt* insert = nullptr;
    sqlite3_prepare_v2(db, "INSERT OR REPLACE INTO settings (key, value) VALUES (?, ?)", -1,
                       &insert, nullptr);
    std::size_t at = 0;
    auto take = [&](std::size_t n) {
        std::string s(reinterpret_cast<const char*>(data + at), std::min(n, size - at));
        at += s.size();
        return s;
    };
    while (insert && at + 2 < size) {
        const std::uint8_t type = data[at++];
        const std::string key = take(data[at++]);
        const std::string value = at < size ? take(data[at++]) : std::string();
        sqlite3_reset(insert);
        sqlite3_bind_text(insert, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
        std::int64_t number = 0;
        for (char c : value)
            number = static_cast<std::int64_t>(static_cast<std::uint64_t>(number) << 8 |
                                               static_cast<unsigned char>(c));
        switch (type % 5) {
            case 0:
                sqlite3_bind_int64(insert, 2, number);
                break;
            case 1: {
                double d;
                std::memcpy(&d, &number, sizeof d);
                sqlite3_bind_double(insert, 2, d);
                break;
            }
            case 2:
                sqlite3_bind_text(insert, 2, value.data(), static_cast<int>(value.size()),
                                  SQLITE_TRANSIENT);
                break;
            case 3:
                sqlite3_bind_blob(insert, 2, value.data(), static_cast<int>(value.size()),
                                  SQLITE_TRANSIENT);
                break;
            default:
                sqlite3_bind_null(insert, 2);
                break;
        }
        sqlite3_step(insert);
    }
    sqlite3_finalize(insert);
    sqlite3_close(db);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    char pattern[] = "/tmp/menagerie-fuzz-XXXXXX";
    const char* dir = mkdtemp(pattern);
    if (!dir) std::abort();
    folder = dir;
    std::atexit(removeFolder);
    engine::log().setConsoleLevel(engine::LogLevel::Error);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::error_code ec;
    std::filesystem::remove_all(folder / "store", ec);
    const std::filesystem::path file = folder / "store" / "settings.db";
    if (size > 0 && data[0] == 'R') {
        // The rest is the whole file: a damaged or foreign one.
        std::filesystem::create_directories(file.parent_path(), ec);
        std::ofstream(file, std::ios::binary)
            .write(reinterpret_cast<const char*>(data + 1), static_cast<std::streamsize>(size - 1));
    } else {
        engine::SettingsStore::open(file).reset();  // a fresh store with our schema
        writeRows(file, data, size);
    }
    auto store = engine::SettingsStore::open(file);
    for (const std::string& key : store->keys()) {
        (void)store->getInt(key);
        (void)store->getString(key);
        if (!store->hasKey(key)) __builtin_trap();
    }
    store->setInt("Coins", store->getInt("Coins"));
    if (store->getInt("Coins") != store->getInt("Coins")) __builtin_trap();
    return 0;
}
