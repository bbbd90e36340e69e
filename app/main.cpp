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
    app::RunStart run;
    std::string error;
    if (!app::prepareRun(options, true, run, error)) return app::cannotStart(error);
    const engine::EngineOptions& eo = run.engine;
    auto factory = [&eo](std::string& problem) { return app::startEngine(eo, problem); };
    if (run.script) {
        app::ScenarioRunner runner(factory);
        if (!runner.start(error)) return app::cannotStart(error);
        int code = runner.run(*run.script);
        runner.engine().shutdown();
        return code;
    }
    auto engine = factory(error);
    if (!engine) return app::cannotStart(error);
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
    if (!app::parseOptions(argc, argv, options, error)) return app::cannotStart(error);
    if (options.help) {
        std::fputs(app::usage(), stdout);
        return 0;
    }
    if (options.headless || options.checkContent) return runHeadless(options);
#ifdef MENAGERIE_HAS_PLAYER
    return app::runPlayer(options);
#else
    return app::cannotStart("this build has no desktop player; use --headless");
#endif
}
