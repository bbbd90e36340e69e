// Scenes: the build list (index and name of every scene), loading by index or by name,
// synchronously (at the end of the current frame) or asynchronously with progress and an
// activation flag, the active scene, and reloading it. Objects kept across scenes stay.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/content/content_library.h"
#include "engine/core/name_ref.h"

namespace engine {

// A scene named by a field or a wired call; content naming a scene the build list lacks is
// refused when it loads.
struct SceneNames {
    static Status check(const std::string& name);
};
using SceneName = NameRef<SceneNames>;

struct SceneEntry {
    int index = 0;
    std::string name;
    std::string file;
};

// A running asynchronous load. Progress climbs to 0.9 while loading; the scene replaces the
// current one as soon as loading ends and activation is allowed; then progress is 1.
struct AsyncLoad {
    float progress = 0;
    bool allowSceneActivation = true;
    bool isDone = false;
    int sceneIndex = -1;
};

class SceneManager : public Service {
  public:
    SceneManager(ContentLibrary& content, std::vector<SceneEntry> buildList);
    // Reads build.json of the content folder; a failure with a message if it is bad.
    static Result<std::unique_ptr<SceneManager>> fromContent(ContentLibrary& content);

    const std::vector<SceneEntry>& buildList() const { return scenes_; }
    const SceneEntry* entry(int index) const;
    const SceneEntry* entry(const std::string& name) const;

    // Synchronous: the scene replaces the current one at the end of this frame. A failure when
    // the build list has no such scene (nothing changes then).
    Status loadScene(int index);
    Status loadScene(const std::string& name);
    // Loads immediately (start-up and tools; never from inside a frame). A failure names the
    // bad file (and leaves an empty scene).
    Status loadSceneNow(World& world, int index);
    std::shared_ptr<AsyncLoad> loadSceneAsync(int index);
    std::shared_ptr<AsyncLoad> loadSceneAsync(const std::string& name);
    // Loads the active scene again at the end of this frame; nothing when none is active.
    void reloadActiveScene() {
        if (entry(active_)) pending_ = active_;
    }

    // While `waiting` answers true, no scene replaces the current one: a synchronous load stays
    // due and an asynchronous one holds at 0.9, both going ahead on the first frame it answers
    // false. For content that arrives after the game has started (the page fetches the models
    // once its first screen is up); without it, scenes change as soon as they are due.
    void holdScenesWhile(std::function<bool()> waiting) { hold_ = std::move(waiting); }

    int activeSceneIndex() const { return active_; }
    const std::string& activeSceneName() const;
    // Seconds of real time an asynchronous load takes to reach 0.9 (content is small and local,
    // so this stands in for streaming; the loading bars need something to show).
    void setAsyncLoadSeconds(float seconds) { asyncSeconds_ = seconds; }
    // What the last scene that failed to load said (loads at the end of a frame have no caller
    // to tell).
    const std::string& lastError() const { return lastError_; }
    std::uint64_t loadCount() const { return loads_; }

    void frameEnd(World& world) override;

  private:
    Status perform(World& world, int index);

    ContentLibrary& content_;
    std::vector<SceneEntry> scenes_;
    int active_ = -1;
    std::optional<int> pending_;
    std::vector<std::shared_ptr<AsyncLoad>> async_;
    float asyncSeconds_ = 1.2f;
    std::string lastError_;
    std::uint64_t loads_ = 0;
    std::function<bool()> hold_;
};

}  // namespace engine
