#include "engine_setup.h"

#include <unistd.h>

#include <cstdio>

#include "game/register.h"

namespace app {

engine::EngineOptions engineOptionsFrom(const AppOptions& options, bool headless) {
    engine::EngineOptions eo;
    eo.contentDir = options.contentDir;
    eo.dataDir = options.dataDir;
    eo.seed = options.seed.value_or(1);
    eo.frameStep = options.frameStep.value_or(1.0f / 60.0f);
    eo.offline = options.offline;
    eo.adsConfig = options.adsConfig;
    eo.headless = headless;
    eo.quietConsole = !options.verbose;
    eo.game = game::engineHooks();
    game::setDeveloperKeysAllowed(headless || options.devKeys);
    return eo;
}

engine::Status prepareRun(const AppOptions& options, bool headless, RunStart& out) {
    out.engine = engineOptionsFrom(options, headless);
    // A content check touches no data folder, the player's real one least of all.
    out.engine.writeNothing = options.checkContent && !options.scenario;
    out.engine.refuseBadModels = options.checkContent;
    if (options.scenario) {
        engine::Result<Script> script = loadScript(*options.scenario);
        if (!script) return script.status();
        out.script = std::move(*script);
        if (!out.engine.dataDir) {
            out.temporary.emplace();
            out.engine.dataDir = out.temporary->path;
        }
    }
    return engine::Status::success();
}

engine::Result<std::unique_ptr<engine::Engine>> startEngine(const engine::EngineOptions& options) {
    auto engine = std::make_unique<engine::Engine>(options);
    if (engine::Status started = engine->start(); !started) return started;
    return engine;
}

int cannotStart(const std::string& problem) {
    std::fprintf(stderr, "menagerie: %s\n", problem.c_str());
    return 2;
}

TempDataDir::TempDataDir() {
    char pattern[] = "/tmp/menagerie-run-XXXXXX";
    // mkdtemp fills in the Xs in place, which is why the pattern is a writable array; when it
    // fails, path stays empty.
    if (char* p = mkdtemp(pattern)) path = p;
}

TempDataDir::~TempDataDir() {
    // With an error code, remove_all reports a failed removal here instead of throwing out of a
    // destructor.
    std::error_code ec;
    if (!path.empty()) std::filesystem::remove_all(path, ec);
}

}  // namespace app
