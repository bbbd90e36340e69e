#include "engine/content/scene_manager.h"

#include "engine/base/json_text.h"
#include "engine/base/log.h"

namespace engine {

namespace {
const std::string kNoScene = "";
}

Status SceneNames::check(const std::string& name) {
    World* w = World::current();
    const SceneManager* scenes = w ? w->service<SceneManager>() : nullptr;
    // Without a current world or a scene manager in it there is no list to check against, so the
    // name passes.
    if (!scenes || scenes->entry(name)) return Status::success();
    return Status::failure("no scene named \"" + clipForMessage(name) + "\" in build.json");
}

SceneManager::SceneManager(ContentLibrary& content, std::vector<SceneEntry> buildList)
    : content_(content), scenes_(std::move(buildList)) {}

Result<std::unique_ptr<SceneManager>> SceneManager::fromContent(ContentLibrary& content) {
    Result<const Json*> read = content.file("build.json");
    if (!read) return read.status();
    const Json* build = *read;
    if (!build->is_object() || !build->contains("scenes") || !(*build)["scenes"].is_array())
        return Status::failure("build.json: needs a \"scenes\" list");
    std::vector<SceneEntry> list;
    int index = 0;
    for (const Json& s : (*build)["scenes"]) {
        if (!s.is_object() || !s.contains("name") || !s["name"].is_string() ||
            !s.contains("file") || !s["file"].is_string()) {
            return Status::failure(
                fmt::format("build.json: scene {} needs a \"name\" and a \"file\"", index));
        }
        // The stored index equals the position in the list, which lets a lookup by name hand over
        // to the load by index.
        list.push_back({index++, s["name"].get<std::string>(), s["file"].get<std::string>()});
    }
    return std::make_unique<SceneManager>(content, std::move(list));
}

const SceneEntry* SceneManager::entry(int index) const {
    if (index < 0 || index >= static_cast<int>(scenes_.size())) return nullptr;
    return &scenes_[index];
}

const SceneEntry* SceneManager::entry(const std::string& name) const {
    for (const auto& s : scenes_)
        if (s.name == name) return &s;
    return nullptr;
}

const std::string& SceneManager::activeSceneName() const {
    const SceneEntry* e = entry(active_);
    return e ? e->name : kNoScene;
}

Status SceneManager::loadScene(int index) {
    if (!entry(index))
        return Status::failure(fmt::format("there is no scene {} in the build list", index));
    pending_ = index;
    return Status::success();
}

Status SceneManager::loadScene(const std::string& name) {
    const SceneEntry* e = entry(name);
    if (!e) {
        return Status::failure(
            fmt::format("there is no scene named \"{}\" in the build list", name));
    }
    return loadScene(e->index);
}

std::shared_ptr<AsyncLoad> SceneManager::loadSceneAsync(int index) {
    auto load = std::make_shared<AsyncLoad>();
    if (!entry(index)) {
        logError("there is no scene {} in the build list", index);
        return load;  // never progresses
    }
    load->sceneIndex = index;
    async_.push_back(load);
    return load;
}

std::shared_ptr<AsyncLoad> SceneManager::loadSceneAsync(const std::string& name) {
    const SceneEntry* e = entry(name);
    if (!e) {
        logError("there is no scene named \"{}\" in the build list", name);
        return std::make_shared<AsyncLoad>();
    }
    return loadSceneAsync(e->index);
}

Status SceneManager::perform(World& world, int index) {
    const SceneEntry* e = entry(index);
    if (!e) return Status::failure(fmt::format("no scene {} in the build list", index));
    world.clearScene();
    // The file is checked before anything of it is made; a bad one leaves an empty scene.
    ContentLoad check = content_.loadSceneObjects(world, e->file, true);
    if (!check.status.ok()) {
        lastError_ = check.status.message();
        logError("{}", check.status.message());
        // The world is already cleared, so the failed scene still becomes the active one; the load
        // count and load time stay unchanged.
        active_ = index;
        return check.status;
    }
    ContentLoad result = content_.loadSceneObjects(world, e->file);
    active_ = index;
    ++loads_;
    world.time().sceneLoadTime = world.time().time;
    if (!result.status.ok()) {
        lastError_ = result.status.message();
        logError("{}", result.status.message());
        return result.status;
    }
    return Status::success();
}

Status SceneManager::loadSceneNow(World& world, int index) {
    Status loaded = perform(world, index);
    world.notifySceneLoaded();
    return loaded;
}

void SceneManager::frameEnd(World& world) {
    const float dt = world.time().unscaledDeltaTime;
    const bool held = hold_ && (pending_ || !async_.empty()) && hold_();
    std::optional<int> activate;
    for (auto& load : async_) {
        if (load->isDone) continue;
        load->progress =
            std::min(0.9f, load->progress + (asyncSeconds_ > 0 ? dt * 0.9f / asyncSeconds_ : 0.9f));
        if (load->progress >= 0.9f - 1e-6f && load->allowSceneActivation && !activate && !held) {
            load->progress = 1.0f;
            load->isDone = true;
            activate = load->sceneIndex;
        }
    }
    if (activate) {
        // Every other running load belongs to the scene being replaced.
        async_.clear();
        pending_ = activate;
    }
    if (pending_ && !held) {
        int index = *pending_;
        pending_.reset();
        // A scene that fails is logged and named by lastError(); the frame goes on.
        static_cast<void>(perform(world, index));
        world.notifySceneLoaded();
    }
}

}  // namespace engine
