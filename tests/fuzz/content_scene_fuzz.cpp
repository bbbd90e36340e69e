// The content loader on one scene file: any bytes are loaded (dry, as the content check does)
// or refused with messages, never a crash. The game's types, templates, clips and build list
// are the real ones, so a mutated real scene reaches deep into the loader and the codecs.
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "engine/base/log.h"
#include "engine/content/content_library.h"
#include "engine/runtime/engine.h"
#include "game/register.h"

namespace {

std::unique_ptr<engine::Engine> engineInstance;
std::filesystem::path contentCopy;

// Registered once the engine runs, so it runs before the statics the engine made are destroyed.
void shutDown() {
    engineInstance.reset();
    std::error_code ec;
    if (!contentCopy.empty()) std::filesystem::remove_all(contentCopy.parent_path(), ec);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    char pattern[] = "/tmp/menagerie-fuzz-XXXXXX";
    const char* dir = mkdtemp(pattern);
    if (!dir) std::abort();
    contentCopy = std::filesystem::path(dir) / "content";
    std::filesystem::copy(MENAGERIE_CONTENT, contentCopy, std::filesystem::copy_options::recursive);

    engine::EngineOptions options;
    options.game = game::engineHooks();
    options.contentDir = contentCopy;
    options.dataDir = std::filesystem::path(dir) / "data";
    options.quietConsole = true;
    engineInstance = std::make_unique<engine::Engine>(options);
    if (engine::Status s = engineInstance->start(); !s) {
        std::fprintf(stderr, "fuzz: the game did not start: %s\n", s.message().c_str());
        std::abort();
    }
    std::atexit(shutDown);
    engine::log().setConsoleLevel(engine::LogLevel::Error);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    {
        std::ofstream out(contentCopy / "scenes/fuzz.json", std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    // A library of its own each time: its file cache must not serve the previous input.
    engine::World& world = engineInstance->world();
    engine::ContentLibrary library(contentCopy);
    engine::ContentLoad r = library.loadSceneObjects(world, "scenes/fuzz.json", true);
    if (!r.status.ok() && r.status.message().empty())
        __builtin_trap();  // a refusal always says why
    return 0;
}
