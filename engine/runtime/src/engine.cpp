#include "engine/runtime/engine.h"

#include "engine/audio/audio.h"
#include "engine/base/json_text.h"
#include "engine/base/log.h"
#include "engine/content/content_check.h"
#include "engine/graphics/material.h"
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

namespace {
void (*gameTypes)() = nullptr;
void (*gameRunStart)() = nullptr;
std::string (*deploymentCheck)(const Json&) = nullptr;
}  // namespace

void setGameTypeRegistration(void (*registerGameTypes)()) {
    gameTypes = registerGameTypes;
}
void setGameRunStart(void (*startRun)()) {
    gameRunStart = startRun;
}
void setDeploymentCheck(std::string (*check)(const Json&)) {
    deploymentCheck = check;
}

Engine::Engine(EngineOptions options) : options_(std::move(options)) {}

Engine::~Engine() {
    shutdown();
}

void registerEngineComponentTypes();

void Engine::registerEngineTypes() {
    registerEngineComponentTypes();
    if (gameTypes) gameTypes();
}

bool Engine::addServices(std::string* error) {
    World& w = *world_;
    auto& platform = w.addService(std::make_unique<Platform>());
    if (options_.offline) platform.setReachability(Reachability::None);
    if (!options_.headless) platform.setBrowserLauncher(launchSystemBrowser);

    AdNetworkConfig adConfig;
    if (options_.adsConfig) {
        std::string text, problem;
        if (!readTextFile(*options_.adsConfig, text, problem)) {
            *error = "cannot read the ad network settings: " + problem;
            return false;
        }
        auto parsed = AdNetworkConfig::fromJson(text, &problem);
        if (!parsed) {
            *error = options_.adsConfig->string() + ": " + problem;
            return false;
        }
        adConfig = *parsed;
    }
    auto& ads = w.addService(std::make_unique<AdPlatform>(adConfig));
    Platform* p = &platform;
    ads.network().setReachability([p] { return p->reachable(); });

    auto& analytics = w.addService(std::make_unique<Analytics>());
    if (!options_.writeNothing) {
        analytics.events().attachFile((dataDir_ / "analytics.jsonl").string());
        analytics.attribution().attachFile((dataDir_ / "attribution.jsonl").string());
    }

    w.addService(std::make_unique<Input>());
    w.addService(std::make_unique<PhysicsSystem>());
    auto& navigation = w.addService(std::make_unique<NavigationSystem>());
    if (!options_.writeNothing) navigation.setCacheDirectory(dataDir_ / "navcache");
    auto& audio = w.addService(std::make_unique<AudioSystem>());
    if (std::filesystem::exists(options_.contentDir / "audio.json")) {
        ClipLoadResult clips = audio.loadClipsFile(options_.contentDir / "audio.json");
        if (!clips.ok) {
            *error = clips.message;  // names the file
            return false;
        }
    }
    auto& materials = w.addService(std::make_unique<MaterialLibrary>());
    {
        std::string problem;
        const Json* doc = content_->file("materials.json", &problem);
        if (!doc) {
            *error = problem;
            return false;
        }
        if (!materials.load(*doc, &problem)) {
            *error = "materials.json: " + problem;
            return false;
        }
    }
    auto& render = w.addService(std::make_unique<RenderSettings>());
    RenderSettings* renderPtr = &render;
    content_->onSceneSettings("render", [renderPtr](World&, const Json& settings) {
        std::string problem;
        if (!renderPtr->applySceneSettings(settings, &problem))
            logError("scene render settings: {}", problem);
    });
    w.addService(std::make_unique<UiLayout>());
    w.addService(std::make_unique<Tweens>());
    w.addService(std::make_unique<ImmediateGui>());
    return true;
}

bool Engine::start(std::string* error) {
    if (options_.quietConsole) log().setConsoleLevel(LogLevel::Warning);
    if (!options_.writeNothing) {
        dataDir_ = resolveDataDirectory(options_.dataDir);
        log().attachFile((dataDir_ / "menagerie.log").string());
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
    if (!addServices(error)) return false;
    registerEngineTypes();
    if (gameRunStart) gameRunStart();

    std::string problem;
    if (deploymentCheck) {
        const Json* deployment = content_->file(ContentLibrary::kDeploymentFile, &problem);
        if (!deployment) {
            *error = problem;
            return false;
        }
        if (std::string p = deploymentCheck(*deployment); !p.empty()) {
            // The check quotes what it found; a message stays one readable line.
            *error = std::string(ContentLibrary::kDeploymentFile) + ": " + clipForMessage(p, 300);
            return false;
        }
    }
    auto scenes = SceneManager::fromContent(*content_, &problem);
    if (!scenes) {
        *error = problem;
        return false;
    }
    scenes_ = &world_->addService(std::move(scenes));

    // Check all content up front so a bad file is named at start, not in the middle of play:
    // the same check as --check-content, so the game never starts on content it refuses.
    if (auto problems = checkAllContent(*world_, *content_, *scenes_); !problems.empty()) {
        *error = describeProblems(problems);
        return false;
    }
    if (!scenes_->loadSceneNow(*world_, 0)) {
        *error = scenes_->lastError();
        return false;
    }
    return true;
}

void Engine::frame() {
    world_->tick();
}

void Engine::shutdown() {
    if (shutDown_ || !world_) return;
    shutDown_ = true;
    if (auto* a = world_->service<Analytics>()) a->flush();
    log().flush();
}

}  // namespace engine
