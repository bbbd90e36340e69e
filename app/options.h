// Command-line options of the menagerie executable.
#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include "engine/base/status.h"

namespace app {

struct AppOptions {
    bool headless = false;
    bool help = false;
    bool checkContent = false;
    bool bakeNavigation = false;   // write the content's baked navigation meshes
    bool checkNavigation = false;  // say which baked navigation meshes are out of date
    std::optional<std::filesystem::path> checkModel;  // --check-model FILE
    bool gallery = false;  // every model of the content, playing each clip
    int galleryPage = 1;   // --gallery-page N (from 1); implies --gallery
    std::optional<std::filesystem::path> scenario;
    std::optional<std::filesystem::path> dataDir;
    std::filesystem::path contentDir;
    std::optional<std::uint64_t> seed;
    std::optional<float> frameStep;
    bool offline = false;
    std::optional<std::filesystem::path> adsConfig;
    std::optional<std::filesystem::path> screenshot;
    float screenshotAt = 1.0f;
    std::optional<float> runSeconds;  // headless without a scenario: run this long, then quit
    bool verbose = false;
    bool devKeys = false;  // the developer keys act in the window too
};

// Parses argv; a bad option is a failure with one clear message.
engine::Result<AppOptions> parseOptions(int argc, char** argv);
const char* usage();

}  // namespace app
