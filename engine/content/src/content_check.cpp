/*
 * Dry-loads the listed scenes, looks for scene files left off the list, then dry-builds the
 * templates, gathering one list of distinct problems in that order. The world is only borrowed:
 * the loads destroy what they make. A second function turns such a list into text for a person to
 * read.
 */
#include "engine/content/content_check.h"

#include <fmt/format.h>
#include <algorithm>
#include <set>

#include "engine/base/json_text.h"

namespace engine {

std::vector<std::string> checkAllContent(World& world, ContentLibrary& content,
                                         const SceneManager& scenes) {
    std::vector<std::string> problems;
    std::set<std::string> seen;
    // The set drops repeats while the vector keeps the order found; one broken template can be met
    // from several scenes.
    auto add = [&](const std::string& p) {
        if (seen.insert(p).second) problems.push_back(p);
    };

    if (scenes.buildList().empty()) add("build.json lists no scenes");
    std::set<std::string> names, files;
    for (const SceneEntry& s : scenes.buildList()) {
        if (!names.insert(s.name).second)
            add(fmt::format("build.json: scene {}: the name \"{}\" is listed twice", s.index,
                            clipForMessage(s.name)));
        if (!files.insert(std::filesystem::path(s.file).lexically_normal().string()).second)
            continue;  // the same file is checked once
        ContentLoad r = content.loadSceneObjects(world, s.file, true);
        for (const auto& p : r.problems)
            add(p);
        // Keeps a failure that came with no problem list from being lost.
        if (!r.status.ok() && r.problems.empty()) add(r.status.message());
    }

    // A scene file nothing lists can never be loaded: most likely the list was cut short.
    std::error_code ec;
    std::filesystem::path dir = content.root() / "scenes";
    std::vector<std::string> unlisted;
    if (std::filesystem::is_directory(dir, ec))
        for (const auto& e : std::filesystem::directory_iterator(dir, ec)) {
            if (e.path().extension() != ".json") continue;
            // Spelled like the normalised entries above, so scenes/./A.json in the list still
            // matches A.json on disk.
            std::string relative = ("scenes" / e.path().filename()).string();
            if (!files.count(relative)) unlisted.push_back(relative);
        }
    std::sort(unlisted.begin(), unlisted.end());
    for (const auto& f : unlisted)
        add(f + ": no scene of build.json names this file");

    for (const auto& p : content.checkTemplates(world))
        add(p);
    return problems;
}

// With 45 problems and 40 shown, the last line says 5 more.
std::string describeProblems(const std::vector<std::string>& problems, std::size_t shown) {
    std::string out;
    for (std::size_t i = 0; i < problems.size() && i < shown; ++i)
        out += (i ? "\n" : "") + problems[i];
    if (problems.size() > shown)
        out += fmt::format("\n... and {} more problems", problems.size() - shown);
    return out;
}

}  // namespace engine
