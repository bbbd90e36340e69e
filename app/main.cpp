// menagerie: the game in a window, or headless for scenarios and checks.
#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include "engine/base/log.h"
#include "engine/runtime/engine.h"
#include "engine_setup.h"
#include "headless/runner.h"
#include "options.h"

#ifdef MENAGERIE_HAS_PLAYER
#include "player_app.h"
#endif

namespace {

int runHeadless(const app::AppOptions& options) {
    engine::EngineOptions eo = app::engineOptionsFrom(options, true);
    // A content check touches no data folder, the player's real one least of all.
    eo.writeNothing = options.checkContent && !options.scenario;
    std::optional<app::TempDataDir> temp;
    app::Script script;
    std::string error;
    if (options.scenario) {
        if (!app::loadScript(*options.scenario, script, error)) {
            std::fprintf(stderr, "menagerie: %s\n", error.c_str());
            return 2;
        }
        if (!eo.dataDir) {
            temp.emplace();
            eo.dataDir = temp->path;
        }
    }

    app::registerGame();
    auto factory = [eo](std::string& problem) -> std::unique_ptr<engine::Engine> {
        auto engine = std::make_unique<engine::Engine>(eo);
        if (!engine->start(&problem)) return nullptr;
        return engine;
    };
    if (options.scenario) {
        app::ScenarioRunner runner(factory);
        if (!runner.start(error)) {
            std::fprintf(stderr, "menagerie: %s\n", error.c_str());
            return 2;
        }
        int code = runner.run(script);
        runner.engine().shutdown();
        return code;
    }
    auto engine = factory(error);
    if (!engine) {
        std::fprintf(stderr, "menagerie: %s\n", error.c_str());
        return 2;
    }
    if (options.checkContent) {
        std::printf("content is sound\n");
        return 0;
    }
    float seconds = options.runSeconds.value_or(10.0f);
    long frames = static_cast<long>(seconds / eo.frameStep + 0.5f);
    for (long i = 0; i < frames && !engine->world().quitRequested(); ++i)
        engine->frame();
    engine->shutdown();
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    app::AppOptions options;
    std::string error;
    if (!app::parseOptions(argc, argv, options, error)) {
        std::fprintf(stderr, "menagerie: %s\n", error.c_str());
        return 2;
    }
    if (options.help) {
        std::fputs(app::usage(), stdout);
        return 0;
    }
    if (options.headless || options.checkContent) return runHeadless(options);
#ifdef MENAGERIE_HAS_PLAYER
    return app::runPlayer(options);
#else
    std::fprintf(stderr, "menagerie: this build has no desktop player; use --headless\n");
    return 2;
#endif
}
