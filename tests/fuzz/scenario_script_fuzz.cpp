// The scenario parser and the readers of its numbers: any script text is split into lines and
// words or refused with a message naming the line; any word is a number in range or refused.
#include <unistd.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "engine/base/log.h"
#include "engine/runtime/engine.h"
#include "game/register.h"
#include "headless/runner.h"
#include "headless/script.h"

namespace {
std::unique_ptr<app::ScenarioRunner> runner;
std::filesystem::path dataDir;
// Registered once the engine runs, so it runs before the statics the engine made are destroyed.
void shutDown() {
    runner.reset();
    std::error_code ec;
    if (!dataDir.empty()) std::filesystem::remove_all(dataDir, ec);
}
}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    char pattern[] = "/tmp/menagerie-fuzz-XXXXXX";
    const char* dir = mkdtemp(pattern);
    if (!dir) std::abort();
    dataDir = dir;
    engine::EngineOptions options;
    options.game = game::engineHooks();
    options.contentDir = MENAGERIE_CONTENT;
    options.dataDir = dataDir;
    options.quietConsole = true;
    runner = std::make_unique<app::ScenarioRunner>(
        [options]() -> engine::Result<std::unique_ptr<engine::Engine>> {
            auto e = std::make_unique<engine::Engine>(options);
            if (engine::Status s = e->start(); !s) return s;
            return e;
        });
    if (engine::Status s = runner->start(); !s) {
        std::fprintf(stderr, "fuzz: the game did not start: %s\n", s.message().c_str());
        std::abort();
    }
    std::atexit(shutDown);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    engine::Result<app::Script> script =
        app::parseScript({reinterpret_cast<const char*>(data), size});
    if (!script) {
        if (script.message().rfind("line ", 0) != 0) __builtin_trap();  // a refusal names its line
        return 0;
    }
    for (const app::ScriptLine& line : script->lines) {
        if (line.words.empty() || line.words.size() != line.quoted.size()) __builtin_trap();
        for (const std::string& word : line.words) {
            double number = 0;
            if (app::ScenarioRunner::parseNumber(word, number) &&
                !(std::isfinite(number) &&
                  std::fabs(number) <= app::ScenarioRunner::kLargestNumber))
                __builtin_trap();
            if (engine::Result<double> seconds = runner->parseDuration(word);
                seconds && !(*seconds >= 0 && *seconds <= app::ScenarioRunner::kLongestWaitSeconds))
                __builtin_trap();
            if (engine::Result<long> frames = runner->parseFrameCount(word);
                frames && !(*frames >= 0 && *frames <= runner->framesFor(86400)))
                __builtin_trap();
        }
    }
    return 0;
}
