#include "navigation_bake.h"

#include <cstdio>
#include <set>
#include <string>

#include "engine/content/scene_manager.h"
#include "engine/navigation_components/navigation.h"
#include "engine_setup.h"

namespace app {
namespace {

enum class Mode { Bake, Check };

int visitScenes(const AppOptions& options, Mode mode) {
    engine::EngineOptions eo = engineOptionsFrom(options, true);
    eo.writeNothing = true;  // no data folder: nothing cached there can stand in for a build
    engine::Result<std::unique_ptr<engine::Engine>> started = startEngine(eo);
    if (!started) return cannotStart(started.message());
    engine::Engine& game = **started;
    engine::World& world = game.world();
    auto* navigation = world.service<engine::NavigationSystem>();
    if (!navigation) return cannotStart("the engine has no navigation system");
    // A bake builds every mesh from the scene itself.
    if (mode == Mode::Bake) navigation->setBakedMeshes({});

    int problems = 0;
    std::set<std::string> seen;
    for (const engine::SceneEntry& scene : game.scenes().buildList()) {
        if (!seen.insert(scene.file).second) continue;  // one file under two names
        std::filesystem::path file = engine::bakedNavMeshFile(options.contentDir, scene.file);
        if (engine::Status loaded = game.scenes().loadSceneNow(world, scene.index); !loaded) {
            std::printf("%s: could not load it: %s\n", scene.file.c_str(),
                        loaded.message().c_str());
            ++problems;
            continue;
        }
        if (!navigation->hasMesh()) {
            if (std::filesystem::exists(file)) {
                std::printf("%s: the scene has no walkable ground but %s is there; remove it\n",
                            scene.file.c_str(), file.string().c_str());
                ++problems;
            }
            continue;
        }
        if (mode == Mode::Bake) {
            if (engine::Status s = navigation->bakeMesh(file); !s) {
                std::printf("%s\n", s.message().c_str());
                ++problems;
            } else {
                std::printf("%s: %s\n", scene.file.c_str(), file.string().c_str());
            }
            continue;
        }
        std::optional<std::uint64_t> baked = engine::bakedNavMeshHash(file);
        if (baked != navigation->meshInputHash()) {
            std::printf(
                "%s: %s %s; bake again with: build/app/menagerie --content %s "
                "--bake-navigation\n",
                scene.file.c_str(), file.string().c_str(),
                baked                           ? "was baked for other ground or obstacles"
                : std::filesystem::exists(file) ? "is damaged"
                                                : "is missing",
                options.contentDir.string().c_str());
            ++problems;
        }
    }
    game.shutdown();
    return problems == 0 ? 0 : 1;
}

}  // namespace

int bakeNavigation(const AppOptions& options) {
    return visitScenes(options, Mode::Bake);
}

int checkNavigation(const AppOptions& options) {
    return visitScenes(options, Mode::Check);
}

}  // namespace app
