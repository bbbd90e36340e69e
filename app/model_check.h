// `menagerie --check-model FILE`: reads one model file as the game would and prints what it
// holds (meshes, skin, clips and their lengths, size), or the one message naming its fault.
// For whoever makes or replaces a model, before the content refers to it.
#pragma once

#include <filesystem>
#include <string>

namespace app {

// Prints the report to stdout (or the fault to stderr); the exit code: 0 sound, 1 refused.
int checkModel(const std::filesystem::path& file);

// The report's text, for tests: empty `fault` on success.
struct ModelReport {
    std::string text;
    std::string fault;
};
ModelReport describeModel(const std::filesystem::path& file);

}  // namespace app
