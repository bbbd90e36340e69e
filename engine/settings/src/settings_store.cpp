/*
 * Answers reads from an in-memory cache and sends writes to SQLite first. The setters and
 * deleteKey() go through Impl::store() and Impl::erase(), which pick up other processes' commits,
 * run one statement and touch the cache only if it succeeded. Without a database the same paths
 * change the cache alone. Opening a store and filling its first cache happen elsewhere.
 */
#include "engine/settings/settings_store.h"

#include <type_traits>
#include <utility>

#include "engine/base/log.h"
#include "settings_store_impl.h"
#include "store_schema.h"

namespace engine {

using settings_detail::DamagedValue;
using settings_detail::SqlResult;
using settings_detail::Statement;
using settings_detail::StoredValue;
using settings_detail::ValueCache;

// Replaces the whole cache instead of merging, so keys another process deleted disappear too. The
// set of reported keys survives reloads, which keeps a damaged value from being logged each time.
void SettingsStore::Impl::adopt(ValueCache loaded) {
    values = std::move(loaded);
    for (const auto& [key, value] : values) {
        const auto* damaged = std::get_if<DamagedValue>(&value);
        if (!damaged || damagedKeysReported.contains(key)) continue;
        logWarning("setting '{}' in {} is not a 32-bit integer or text ({}); it reads as 0", key,
                   label, damaged->reason);
        damagedKeysReported.insert(key);
    }
}

// SQLite changes data_version on this connection when another connection commits, not for our own
// commits, so our writes cause no reload.
void SettingsStore::Impl::refreshIfChangedElsewhere() {
    SqlResult result;
    const auto version = db->queryInt("PRAGMA data_version", result);
    // If the version cannot be read, the cache stays as it is and the write goes ahead, reporting
    // its own error if it fails too.
    if (!result.ok() || version == dataVersion) return;
    ValueCache loaded;
    // Loads into a separate map, so a failed load leaves the current values whole.
    result = settings_detail::loadValues(*db, loaded);
    if (!result.ok()) {
        logWarning("could not reload {} after another process changed it: {}", label,
                   result.message);
        // dataVersion keeps its old value here, so the next write tries the reload again.
        return;
    }
    adopt(std::move(loaded));
    dataVersion = version;
}

// A single statement outside BEGIN/COMMIT is its own transaction: durable once step() returns.
void SettingsStore::Impl::store(std::string_view key, StoredValue value) {
    if (db) {
        // Comes before our own change, so that a reload cannot overwrite the cache entry set at
        // the end.
        refreshIfChangedElsewhere();
        Statement upsert(db->raw(),
                         "INSERT INTO settings (key, value) VALUES (?1, ?2) "
                         "ON CONFLICT (key) DO UPDATE SET value = excluded.value");
        // Bind results need no check here: after a failed bind step() refuses to run, and result()
        // still holds the error.
        upsert.bindText(1, key);
        if (const auto* number = std::get_if<std::int32_t>(&value))
            upsert.bindInt(2, *number);
        else
            upsert.bindText(2, std::get<std::string>(value));
        upsert.step();
        if (!upsert.result().ok()) {
            logError("could not save setting '{}' to {}: {}; it keeps its previous value", key,
                     label, upsert.result().message);
            return;
        }
    }
    // Reached only when the statement succeeded or there is no database. The new value may be of
    // another kind than the old one, such as text over an integer.
    values.insert_or_assign(std::string(key), std::move(value));
}

void SettingsStore::Impl::erase(std::string_view key) {
    if (db) {
        refreshIfChangedElsewhere();
        Statement remove(db->raw(), "DELETE FROM settings WHERE key = ?1");
        remove.bindText(1, key);
        // Deleting an absent key matches no row and still succeeds, so it logs nothing.
        remove.step();
        if (!remove.result().ok()) {
            logError("could not delete setting '{}' from {}: {}; it is still stored", key, label,
                     remove.result().message);
            return;
        }
    }
    if (auto found = values.find(key); found != values.end()) values.erase(found);
}

SettingsStore::SettingsStore(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}
SettingsStore::~SettingsStore() = default;

// A stored 0 looks the same as an absent key here; hasKey() tells them apart.
int SettingsStore::getInt(std::string_view key) const {
    const auto found = impl_->values.find(key);
    if (found == impl_->values.end()) return 0;
    const auto* number = std::get_if<std::int32_t>(&found->second);
    return number ? *number : 0;
}

void SettingsStore::setInt(std::string_view key, std::int32_t value) {
    impl_->store(key, value);
}

// Also true for text and for damaged values, although getInt() reads those as 0.
bool SettingsStore::hasKey(std::string_view key) const {
    return impl_->values.find(key) != impl_->values.end();
}

void SettingsStore::deleteKey(std::string_view key) {
    impl_->erase(key);
}

void SettingsStore::setString(std::string_view key, std::string_view value) {
    impl_->store(key, std::string(value));
}

std::optional<std::string> SettingsStore::getString(std::string_view key) const {
    const auto found = impl_->values.find(key);
    if (found == impl_->values.end()) return std::nullopt;
    const auto* text = std::get_if<std::string>(&found->second);
    if (!text) return std::nullopt;
    return *text;
}

std::vector<std::string> SettingsStore::keys() const {
    std::vector<std::string> result;
    result.reserve(impl_->values.size());
    // Nothing is sorted here: the order is the cache's own, so another container type could change
    // it.
    for (const auto& entry : impl_->values)
        result.push_back(entry.first);
    return result;
}

const SettingsStore::OpenStatus& SettingsStore::status() const {
    return impl_->status;
}

const std::filesystem::path& SettingsStore::path() const {
    return impl_->file;
}

}  // namespace engine
