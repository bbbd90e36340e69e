// menagerie: the game in a window, or headless for scenarios and checks.
#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include "engine/base/log.h"
#include "engine/runtime/engine.h"
#include "engine_setup.h"
#include "headless/runner.h"
#include "model_check.h"
#include "navigation_bake.h"
#include "options.h"

#ifdef MENAGERIE_HAS_PLAYER
#include "player_app.h"
#endif

namespace {

int runHeadless(const app::AppOptions& options) {
    app::RunStart run;
    if (engine::Status s = app::prepareRun(options, true, run); !s)
        return app::cannotStart(s.message());
    // The factory below holds this reference, so run has to be declared before the runner and live
    // longer than it.
    const engine::EngineOptions& eo = run.engine;
    auto factory = [&eo] { return app::startEngine(eo); };
    if (run.script) {
        app::ScenarioRunner runner(factory);
        if (engine::Status s = runner.start(); !s) return app::cannotStart(s.message());
        // The exit code is kept in a local so that the engine can be shut down before it is
        // returned.
        int code = runner.run(*run.script);
        runner.engine().shutdown();
        return code;
    }
    engine::Result<std::unique_ptr<engine::Engine>> started = factory();
    if (!started) return app::cannotStart(started.message());
    std::unique_ptr<engine::Engine> engine = std::move(*started);
    // The verdict rests on the engine having started without a failure; no frame is run.
    if (options.checkContent) {
        std::printf("content is sound\n");
        return 0;
    }
    float seconds = options.runSeconds.value_or(10.0f);
    // Adding 0.5 rounds to the nearest whole frame, so a quotient of 599.9999 still gives 600
    // where a bare cast would give 599. A time under half a step runs no frames.
    long frames = static_cast<long>(seconds / eo.frameStep + 0.5f);
    // A quit request is noticed between frames, so the frame that raised it is completed.
    for (long i = 0; i < frames && !engine->world().quitRequested(); ++i)
        engine->frame();
    engine->shutdown();
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    engine::Result<app::AppOptions> parsed = app::parseOptions(argc, argv);
    if (!parsed) return app::cannotStart(parsed.message());
    const app::AppOptions& options = *parsed;
    if (options.help) {
        std::fputs(app::usage(), stdout);
        return 0;
    }
    if (options.checkModel) return app::checkModel(*options.checkModel);
    if (options.bakeNavigation) return app::bakeNavigation(options);
    if (options.checkNavigation) return app::checkNavigation(options);
    if (options.headless || options.checkContent) return runHeadless(options);
#ifdef MENAGERIE_HAS_PLAYER
    return app::runPlayer(options);
#else
    return app::cannotStart("this build has no desktop player; use --headless");
#endif
}
