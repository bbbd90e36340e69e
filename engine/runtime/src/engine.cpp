#include "engine/runtime/engine.h"

#include "engine/audio/audio.h"
#include "engine/base/json_text.h"
#include "engine/base/log.h"
#include "engine/content/content_check.h"
#include "engine/graphics/material.h"
#include "engine/graphics/model_library.h"
#include "engine/graphics/render_settings.h"
#include "engine/input/input.h"
#include "engine/navigation_components/navigation.h"
#include "engine/physics_components/physics_components.h"
#include "engine/platform/platform.h"
#include "engine/runtime/ad_platform.h"
#include "engine/runtime/analytics_service.h"
#include "engine/runtime/settings_service.h"
#include "engine/ui/immediate.h"
#include "engine/ui/layout.h"
#include "engine/ui/tween.h"
#include "engine/ui/ui.h"

namespace engine {

Engine::Engine(EngineOptions options) : options_(std::move(options)) {}

// An explicit shutdown() followed by destruction is fine, because shutdown() does its work only
// once.
Engine::~Engine() {
    shutdown();
}

void registerEngineComponentTypes();

void Engine::registerEngineTypes() {
    registerEngineComponentTypes();
    if (options_.game.registerTypes) options_.game.registerTypes();
}

Status Engine::addServices() {
    World& w = *world_;
    auto& platform = w.addService(std::make_unique<Platform>());
    if (options_.offline) platform.setReachability(Reachability::None);
    if (!options_.headless) platform.setBrowserLauncher(launchSystemBrowser);

    AdNetworkConfig adConfig;
    if (options_.adsConfig) {
        Result<std::string> text = readTextFile(*options_.adsConfig);
        if (!text) return Status::failure("cannot read the ad network settings: " + text.message());
        Result<AdNetworkConfig> parsed = AdNetworkConfig::fromJson(*text);
        if (!parsed) return Status::failure(options_.adsConfig->string() + ": " + parsed.message());
        adConfig = *parsed;
    }
    auto& ads = w.addService(std::make_unique<AdPlatform>(adConfig));
    Platform* p = &platform;
    ads.network().setReachability([p] { return p->reachable(); });

    auto& analytics = w.addService(std::make_unique<Analytics>());
    if (!options_.writeNothing) {
        // A file that cannot be opened is logged; the events are still kept in memory.
        static_cast<void>(analytics.events().attachFile((dataDir_ / "analytics.jsonl").string()));
        static_cast<void>(
            analytics.attribution().attachFile((dataDir_ / "attribution.jsonl").string()));
    }

    w.addService(std::make_unique<Input>());
    w.addService(std::make_unique<PhysicsSystem>());
    auto& navigation = w.addService(std::make_unique<NavigationSystem>());
    if (!options_.writeNothing) navigation.setCacheDirectory(dataDir_ / "navcache");
    // The scene manager is added later; it has made the scene active by the time meshes load.
    navigation.setBakedMeshes([this]() -> std::filesystem::path {
        const SceneEntry* scene = scenes_ ? scenes_->entry(scenes_->activeSceneIndex()) : nullptr;
        if (!scene) return {};
        return bakedNavMeshFile(options_.contentDir, scene->file);
    });
    auto& audio = w.addService(std::make_unique<AudioSystem>());
    if (std::filesystem::exists(options_.contentDir / "audio.json")) {
        ClipLoad clips = audio.loadClipsFile(options_.contentDir / "audio.json");
        if (!clips.status.ok()) {
            return Status::failure(clips.status.message());  // names the file
        }
    }
    auto& materials = w.addService(std::make_unique<MaterialLibrary>());
    {
        Result<const Json*> doc = content_->file("materials.json");
        if (!doc) return doc.status();
        if (Status s = materials.load(**doc); !s)
            return Status::failure("materials.json: " + s.message());
        if (Status s = materials.checkImages(options_.contentDir); !s)
            return Status::failure("materials.json: " + s.message());
    }
    // A window draws models and needs their vertices and pixels; a headless run needs only
    // what the content check and the game's timing read (clips, their lengths, bounds).
    ModelLoadOptions modelOptions;
    modelOptions.geometry = modelOptions.decodeImages = !options_.headless;
    auto& models = w.addService(std::make_unique<ModelLibrary>(options_.contentDir, modelOptions));
    if (options_.modelsArrived) models.setFilesArriving(true);
    auto& render = w.addService(std::make_unique<RenderSettings>());
    RenderSettings* renderPtr = &render;
    content_->onSceneSettings("render", [renderPtr](World&, const Json& settings) {
        if (Status s = renderPtr->applySceneSettings(settings); !s)
            logError("scene render settings: {}", s.message());
    });
    w.addService(std::make_unique<UiLayout>());
    w.addService(std::make_unique<Tweens>());
    w.addService(std::make_unique<ImmediateGui>());
    return Status::success();
}

Status Engine::start() {
    if (options_.quietConsole) log().setConsoleLevel(LogLevel::Warning);
    if (!options_.writeNothing) {
        dataDir_ = resolveDataDirectory(options_.dataDir);
        // Before anything is written there: a second game must not touch the first one's files.
        Result<std::unique_ptr<DataFolderLock>> lock = DataFolderLock::take(dataDir_);
        if (!lock) return lock.status();
        folderLock_ = std::move(*lock);
        // A log file that cannot be opened is said on standard error; the game still runs.
        static_cast<void>(log().attachFile((dataDir_ / "menagerie.log").string()));
    }

    WorldOptions wo;
    wo.frameStep = options_.frameStep;
    wo.fixedDeltaTime = options_.frameStep;
    wo.seed = options_.seed;
    world_ = std::make_unique<World>(wo);

    auto store = options_.writeNothing ? SettingsStore::inMemory()
                                       : SettingsStore::open(dataDir_ / "settings.db");
    // The store reports a damaged file itself (once, naming both paths).
    world_->addService(std::make_unique<Settings>(std::move(store)));

    content_ = &world_->addService(std::make_unique<ContentLibrary>(options_.contentDir));
    if (Status s = addServices(); !s) return s;
    registerEngineTypes();
    if (options_.game.startRun) options_.game.startRun();

    if (options_.game.checkDeployment) {
        Result<const Json*> deployment = content_->file(ContentLibrary::kDeploymentFile);
        if (!deployment) return deployment.status();
        if (Status s = options_.game.checkDeployment(**deployment); !s) {
            // The check quotes what it found; a message stays one readable line.
            return Status::failure(std::string(ContentLibrary::kDeploymentFile) + ": " +
                                   clipForMessage(s.message(), 300));
        }
    }
    Result<std::unique_ptr<SceneManager>> scenes = SceneManager::fromContent(*content_);
    if (!scenes) return scenes.status();
    scenes_ = &world_->addService(std::move(*scenes));
    if (options_.modelsArrived) {
        scenes_->holdScenesWhile([arrived = options_.modelsArrived, world = world_.get()] {
            if (!arrived()) return true;
            if (auto* models = world->service<ModelLibrary>()) models->setFilesArriving(false);
            return false;
        });
    }

    // Check all content up front so a bad file is named at start, not in the middle of play:
    // the same check as --check-content, so the game never starts on content it refuses.
    std::vector<std::string> problems = checkAllContent(*world_, *content_, *scenes_);
    // A model file that cannot be read is named once, however many objects show it: a content
    // check refuses it, and a game goes on with a stand-in drawn in its place.
    if (const auto* models = world_->service<ModelLibrary>()) {
        for (std::string& fault : models->faults()) {
            if (options_.refuseBadModels)
                problems.push_back(std::move(fault));
            else
                logWarning("{} (a stand-in is shown in its place)", fault);
        }
    }
    if (!problems.empty()) return Status::failure(describeProblems(problems));
    if (Status loaded = scenes_->loadSceneNow(*world_, 0); !loaded) return loaded;
    return Status::success();
}

void Engine::frame() {
    world_->tick();
}

// Does nothing if start() never made a world, or on a second call. The world itself stays alive
// here; only buffered output is flushed, analytics first so that lines logged meanwhile are
// covered by the log flush.
void Engine::shutdown() {
    if (shutDown_ || !world_) return;
    shutDown_ = true;
    if (auto* a = world_->service<Analytics>()) a->flush();
    log().flush();
}

}  // namespace engine
