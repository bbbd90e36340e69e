// What the headless runner and the desktop player share when they make an engine: the engine's
// options from the command line, the game's types and deployment check, and a throwaway data
// folder for scenario runs.
#pragma once

#include <filesystem>

#include "engine/runtime/engine.h"
#include "options.h"

namespace app {

engine::EngineOptions engineOptionsFrom(const AppOptions& options, bool headless);

// Tells the engine about the game: its behaviour types and its deployment-settings check.
void registerGame();

// A fresh data folder for a scenario run, removed afterwards.
struct TempDataDir {
    std::filesystem::path path;
    TempDataDir();
    ~TempDataDir();
    TempDataDir(const TempDataDir&) = delete;
    TempDataDir& operator=(const TempDataDir&) = delete;
};

}  // namespace app
