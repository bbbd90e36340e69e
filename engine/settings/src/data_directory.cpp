/*
 * Chooses the folder for saved data and makes sure it exists. The first usable candidate wins,
 * from the caller's override down to a relative folder, and resolveDataDirectory() then creates it
 * with any missing parents.
 */
#include <cstdlib>

#include "engine/base/log.h"
#include "engine/settings/settings_store.h"

namespace engine {

namespace {

std::optional<std::filesystem::path> fromEnvironment(const char* name) {
    const char* value = std::getenv(name);
    // An empty HOME would otherwise turn into the relative path .local/share/menagerie.
    if (!value || !*value) return std::nullopt;
    return std::filesystem::path(value);
}

std::filesystem::path chooseDataDirectory(const std::optional<std::filesystem::path>& override) {
    // An empty override counts as none given.
    if (override && !override->empty()) return *override;
    if (auto dir = fromEnvironment("MENAGERIE_DATA_DIR")) return *dir;
    // The XDG rules say a relative value is to be ignored.
    if (auto base = fromEnvironment("XDG_DATA_HOME"); base && base->is_absolute())
        return *base / "menagerie";
    if (auto home = fromEnvironment("HOME")) return *home / ".local" / "share" / "menagerie";
    logWarning("neither $HOME nor a data directory is set; saving under the working directory");
    return std::filesystem::path("menagerie-data");
}

}  // namespace

std::filesystem::path resolveDataDirectory(const std::optional<std::filesystem::path>& override) {
    const std::filesystem::path directory = chooseDataDirectory(override);
    // With an error_code the call does not throw, and a folder that already exists is not an
    // error.
    std::error_code error;
    std::filesystem::create_directories(directory, error);
    if (error)
        logError("could not create the data directory {}: {}", directory.string(), error.message());
    return directory;
}

}  // namespace engine
