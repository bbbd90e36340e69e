#include "engine/settings/settings_store.h"

#include <fmt/format.h>

#include <algorithm>
#include <limits>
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

void SettingsStore::Impl::refreshIfChangedElsewhere() {
    SqlResult result;
    const auto version = db->queryInt("PRAGMA data_version", result);
    if (!result.ok() || version == dataVersion) return;
    ValueCache loaded;
    result = settings_detail::loadValues(*db, loaded);
    if (!result.ok()) {
        logWarning("could not reload {} after another process changed it: {}", label,
                   result.message);
        return;
    }
    adopt(std::move(loaded));
    // What the disk refused is still this session's truth.
    for (const auto& [key, value] : unsaved) {
        if (value)
            values.insert_or_assign(key, *value);
        else if (auto found = values.find(key); found != values.end())
            values.erase(found);
    }
    dataVersion = version;
}

void SettingsStore::Impl::tellUnsaved() {
    if (unsavedTold || !unsavedListener) return;
    unsavedTold = true;
    unsavedListener();
}

void SettingsStore::Impl::keepUnsaved(std::string_view key, std::optional<StoredValue> value,
                                      const std::string& why) {
    if (!unsavedLogged) {
        logError(
            "could not save setting '{}' to {}: {}; changes are kept for this session and "
            "saved once the disk takes them",
            key, label, why);
        unsavedLogged = true;
    }
    if (value)
        values.insert_or_assign(std::string(key), *value);
    else if (auto found = values.find(key); found != values.end())
        values.erase(found);
    unsaved.insert_or_assign(std::string(key), std::move(value));
    tellUnsaved();
}

void SettingsStore::Impl::saved(std::string_view key) {
    // Inside a batch the key is saved only if the batch commits.
    if (batchDepth > 0) {
        batchKeys.emplace(key);
        return;
    }
    if (auto found = unsaved.find(key); found != unsaved.end()) unsaved.erase(found);
    saveUnsaved();
}

void SettingsStore::Impl::saveUnsaved() {
    if (unsaved.empty() || batchDepth > 0 || !db) return;
    // One commit for all of it, so the file never holds part of what the session kept.
    if (!db->exec("BEGIN IMMEDIATE").ok()) return;
    bool ok = true;
    for (const auto& [pendingKey, value] : unsaved) {
        Statement write(db->raw(), value ? "INSERT INTO settings (key, value) VALUES (?1, ?2) "
                                           "ON CONFLICT (key) DO UPDATE SET value = "
                                           "excluded.value"
                                         : "DELETE FROM settings WHERE key = ?1");
        write.bindText(1, pendingKey);
        if (value) {
            if (const auto* number = std::get_if<std::int32_t>(&*value))
                write.bindInt(2, *number);
            else if (const auto* text = std::get_if<std::string>(&*value))
                write.bindText(2, *text);
            else
                continue;  // a damaged value is never written by us
        }
        write.step();
        if (!(ok = write.result().ok())) break;
    }
    if (ok && db->exec("COMMIT").ok()) {
        logInfo("saved the {} change{} kept this session to {}", unsaved.size(),
                unsaved.size() == 1 ? "" : "s", label);
        unsaved.clear();
        return;
    }
    if (!sqlite3_get_autocommit(db->raw())) db->exec("ROLLBACK");
}

bool SettingsStore::Impl::readyToWrite() {
    if (batchFailure) return false;
    // Inside a batch the cache was brought up to date when it took the write lock.
    if (batchDepth == 0) refreshIfChangedElsewhere();
    if (beforeWrite) beforeWrite();
    return true;
}

void SettingsStore::Impl::writeFailed(std::string message) {
    if (batchDepth > 0)
        batchFailure = std::move(message);
    else
        logError("{}", message);
}

// A single statement outside BEGIN/COMMIT is its own transaction: durable once step() returns.
void SettingsStore::Impl::store(std::string_view key, StoredValue value) {
    if (db) {
        if (!readyToWrite()) return;
        Statement upsert(db->raw(),
                         "INSERT INTO settings (key, value) VALUES (?1, ?2) "
                         "ON CONFLICT (key) DO UPDATE SET value = excluded.value");
        upsert.bindText(1, key);
        if (const auto* number = std::get_if<std::int32_t>(&value))
            upsert.bindInt(2, *number);
        else
            upsert.bindText(2, std::get<std::string>(value));
        upsert.step();
        if (!upsert.result().ok()) {
            if (batchDepth == 0 && upsert.result().meansNoRoom())
                return keepUnsaved(key, std::move(value), upsert.result().message);
            writeFailed(
                fmt::format("could not save setting '{}' to {}: {}; it keeps its "
                            "previous value",
                            key, label, upsert.result().message));
            return;
        }
    }
    values.insert_or_assign(std::string(key), std::move(value));
    saved(key);
}

void SettingsStore::Impl::erase(std::string_view key) {
    if (db) {
        if (!readyToWrite()) return;
        Statement remove(db->raw(), "DELETE FROM settings WHERE key = ?1");
        remove.bindText(1, key);
        remove.step();
        if (!remove.result().ok()) {
            if (batchDepth == 0 && remove.result().meansNoRoom())
                return keepUnsaved(key, std::nullopt, remove.result().message);
            writeFailed(
                fmt::format("could not delete setting '{}' from {}: {}; it is still "
                            "stored",
                            key, label, remove.result().message));
            return;
        }
    }
    if (auto found = values.find(key); found != values.end()) values.erase(found);
    saved(key);
}

namespace {
constexpr std::int64_t kMin32 = std::numeric_limits<std::int32_t>::min();
constexpr std::int64_t kMax32 = std::numeric_limits<std::int32_t>::max();
}  // namespace

// The addition happens inside the statement, on what the file holds now, not on the cache.
std::int32_t SettingsStore::Impl::add(std::string_view key, std::int64_t amount) {
    // Any amount beyond twice the 32-bit range saturates anyway; clamped, the sum fits 64 bits.
    const std::int64_t step = std::clamp(amount, 2 * kMin32, 2 * kMax32);
    const auto current = [&] {
        const auto found = values.find(key);
        const auto* number =
            found == values.end() ? nullptr : std::get_if<std::int32_t>(&found->second);
        return number ? *number : 0;
    };
    if (!db) {
        const auto sum = static_cast<std::int32_t>(std::clamp(current() + step, kMin32, kMax32));
        values.insert_or_assign(std::string(key), sum);
        return sum;
    }
    if (!readyToWrite()) return current();
    Statement upsert(db->raw(),
                     "INSERT INTO settings (key, value) VALUES (?1, max(?2, min(?3, ?4))) "
                     "ON CONFLICT (key) DO UPDATE SET value = max(?2, min(?3, ?4 + "
                     "CASE WHEN typeof(value) = 'integer' AND value BETWEEN ?2 AND ?3 "
                     "THEN value ELSE 0 END)) "
                     "RETURNING value");
    upsert.bindText(1, key);
    upsert.bindInt(2, kMin32);
    upsert.bindInt(3, kMax32);
    upsert.bindInt(4, step);
    std::optional<std::int32_t> stored;
    if (upsert.step()) {
        stored = static_cast<std::int32_t>(sqlite3_column_int64(upsert.raw(), 0));
        upsert.step();  // runs the statement to its end, which is when it is applied
    }
    if (!upsert.result().ok() || !stored) {
        if (batchDepth == 0 && upsert.result().meansNoRoom()) {
            const auto sum =
                static_cast<std::int32_t>(std::clamp(current() + step, kMin32, kMax32));
            keepUnsaved(key, sum, upsert.result().message);
            return sum;
        }
        writeFailed(
            fmt::format("could not add {} to setting '{}' in {}: {}; it keeps its "
                        "previous value",
                        amount, key, label, upsert.result().message));
        return current();
    }
    values.insert_or_assign(std::string(key), *stored);
    saved(key);
    return *stored;
}

Status SettingsStore::Impl::runTogether(const std::function<void()>& writes) {
    if (batchDepth > 0) {
        // Joins the open batch, whose commit decides for both.
        ++batchDepth;
        writes();
        --batchDepth;
        if (batchFailure) return Status::failure(*batchFailure);
        return Status::success();
    }
    if (db) {
        // Takes the write lock first, so what `writes` reads is what it writes over.
        const SqlResult begun = db->exec("BEGIN IMMEDIATE");
        if (!begun.ok()) {
            const std::string message = fmt::format(
                "could not save to {}: {}; nothing of it was saved", label, begun.message);
            logError("{}", message);
            return Status::failure(message);
        }
        refreshIfChangedElsewhere();
    }
    batchSnapshot = values;
    batchFailure.reset();
    batchDepth = 1;
    writes();
    batchDepth = 0;
    if (db && !batchFailure) {
        if (beforeWrite) beforeWrite();
        const SqlResult committed = db->exec("COMMIT");
        if (!committed.ok())
            batchFailure = fmt::format("could not save to {}: {}", label, committed.message);
    }
    if (!batchFailure) {
        batchSnapshot.clear();
        for (const std::string& key : batchKeys)
            if (auto found = unsaved.find(key); found != unsaved.end()) unsaved.erase(found);
        batchKeys.clear();
        saveUnsaved();
        return Status::success();
    }
    batchKeys.clear();
    if (db && !sqlite3_get_autocommit(db->raw())) db->exec("ROLLBACK");
    values = std::move(batchSnapshot);
    batchSnapshot.clear();
    const std::string message = *batchFailure + "; nothing of it was saved";
    batchFailure.reset();
    logError("{}", message);
    return Status::failure(message);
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

std::int32_t SettingsStore::addToInt(std::string_view key, std::int64_t amount) {
    return impl_->add(key, amount);
}

Status SettingsStore::writeTogether(const std::function<void()>& writes) {
    return impl_->runTogether(writes);
}

void SettingsStore::setUnsavedChangesListener(std::function<void()> listener) {
    impl_->unsavedListener = std::move(listener);
    if (impl_->status.readOnly || !impl_->unsaved.empty()) impl_->tellUnsaved();
}

bool SettingsStore::hasUnsavedChanges() const {
    return !impl_->unsaved.empty();
}

void SettingsStore::setBeforeWriteHookForTests(std::function<void()> hook) {
    impl_->beforeWrite = std::move(hook);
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
