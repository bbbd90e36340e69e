// The state behind a SettingsStore: its connection, the cache and how the open went. Shared by
// the file that opens stores and the file that reads and writes them.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>

#include "engine/settings/settings_store.h"
#include "sqlite_connection.h"
#include "stored_value.h"

namespace engine {

struct SettingsStore::Impl {
    std::filesystem::path file;
    std::string label;  // how messages name this store
    std::unique_ptr<settings_detail::SqliteConnection> db;
    settings_detail::ValueCache values;
    std::set<std::string, std::less<>> damagedKeysReported;
    std::optional<std::int64_t> dataVersion;
    OpenStatus status;

    // The open `writeTogether`, if any: how deep, the first failure, the cache before it began.
    int batchDepth = 0;
    std::optional<std::string> batchFailure;
    settings_detail::ValueCache batchSnapshot;
    std::set<std::string, std::less<>> batchKeys;  // written by the open batch
    std::function<void()> beforeWrite;

    // Changes the disk refused, kept for the session until a write goes through: the value, or
    // none for a deletion.
    std::map<std::string, std::optional<settings_detail::StoredValue>, std::less<>> unsaved;
    bool unsavedLogged = false;
    bool unsavedTold = false;
    std::function<void()> unsavedListener;

    // Takes freshly loaded values, warning once per key about any that are damaged.
    void adopt(settings_detail::ValueCache loaded);
    // Another process may have committed since we last looked; if so, reload the cache.
    void refreshIfChangedElsewhere();
    void store(std::string_view key, settings_detail::StoredValue value);
    void erase(std::string_view key);
    std::int32_t add(std::string_view key, std::int64_t amount);
    Status runTogether(const std::function<void()>& writes);
    // Before a statement that changes the file: false (and nothing to do) once the open batch
    // has failed, else refreshes the cache when no batch is open and calls the test hook.
    bool readyToWrite();
    // After a failed statement: logs it, or fails the open batch with it.
    void writeFailed(std::string message);
    // After a statement the disk refused outside a batch: the change is kept for the session.
    void keepUnsaved(std::string_view key, std::optional<settings_detail::StoredValue> value,
                     const std::string& why);
    // After a write went through: `key` is saved, and so is everything kept before, if the
    // disk takes it now.
    void saved(std::string_view key);
    void saveUnsaved();
    void tellUnsaved();
};

}  // namespace engine
