// The engine assembled for a run: a world with every module's service, the content folder,
// the stored settings in the data directory, the log and analytics files beside them, and the
// first scene of the build list. The headless scenario runner and the desktop player both drive
// it one fixed frame at a time.
#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/base/status.h"
#include "engine/content/scene_manager.h"
#include "engine/core/reflection.h"
#include "engine/core/world.h"
#include "engine/settings/data_folder_lock.h"

namespace engine {

// How the game plugs into the engine. A hook left empty is skipped.
struct GameHooks {
    // Every engine and game type must be described before content names it; the game describes
    // its own here (called by Engine::start).
    std::function<void()> registerTypes;
    // Called at each start, after the types are described and before the first scene: the game
    // clears what a run keeps in static fields, so a restart begins as a launch does.
    std::function<void()> startRun;
    // The game's check of the deployment settings' forms (ad units, keys, addresses): the first
    // problem as a failure. Run at start; a problem stops the start with that message.
    std::function<Status(const Json& settings)> checkDeployment;
};

struct EngineOptions {
    std::filesystem::path contentDir = "content";
    std::optional<std::filesystem::path> dataDir;
    std::uint64_t seed = 1;
    float frameStep = 1.0f / 60.0f;
    bool offline = false;
    bool headless = true;
    std::optional<std::filesystem::path> adsConfig;  // simulated ad network settings
    bool quietConsole = false;                       // only warnings and errors on stderr
    // A check of the content only: no data folder is made or read, settings live in memory, and
    // no log, analytics or cache file is written.
    bool writeNothing = false;
    // A model file that cannot be read stops the start (a content check) instead of being
    // named as a warning and drawn as a stand-in (a game).
    bool refuseBadModels = false;
    // Set when the model files reach the game after it has started (the page fetches them once
    // its first screen is up): until it answers true no model file is read, the start's check
    // of the content included, and no scene replaces the first one. Unset, they are all there.
    std::function<bool()> modelsArrived;
    GameHooks game;
};

class Engine {
  public:
    explicit Engine(EngineOptions options);
    ~Engine();

    // Opens everything and loads scene 0. A failure with one clear message on bad content or
    // options; a damaged settings file is not an error (it is moved aside and reported).
    Status start();
    void frame();     // one fixed frame
    void shutdown();  // flushes settings, logs and analytics

    World& world() { return *world_; }
    ContentLibrary& content() { return *content_; }
    SceneManager& scenes() { return *scenes_; }
    const EngineOptions& options() const { return options_; }
    const std::filesystem::path& dataDir() const { return dataDir_; }

  private:
    Status addServices();
    void registerEngineTypes();

    EngineOptions options_;
    std::filesystem::path dataDir_;
    std::unique_ptr<DataFolderLock> folderLock_;  // held while the engine lives
    std::unique_ptr<World> world_;
    ContentLibrary* content_ = nullptr;
    SceneManager* scenes_ = nullptr;
    bool shutDown_ = false;
};

}  // namespace engine
