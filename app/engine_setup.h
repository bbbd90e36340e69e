// What the headless runner and the desktop player share when they make an engine: the engine's
// options from the command line (the game's hooks among them), the scenario with its
// throwaway data folder, and the one way a run that cannot start says so.
#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "engine/runtime/engine.h"
#include "headless/script.h"
#include "options.h"

namespace app {

// The engine's options from the command line, the game's hooks among them.
engine::EngineOptions engineOptionsFrom(const AppOptions& options, bool headless);

// A fresh data folder for a scenario run, removed afterwards.
struct TempDataDir {
    std::filesystem::path path;
    TempDataDir();
    ~TempDataDir();
    TempDataDir(const TempDataDir&) = delete;
    TempDataDir& operator=(const TempDataDir&) = delete;
};

// Everything a run needs before its first engine, the same for both front ends.
struct RunStart {
    engine::EngineOptions engine;
    std::optional<Script> script;          // with --scenario
    std::optional<TempDataDir> temporary;  // a scenario's fresh data folder, unless --data-dir
};
// Fills `out` from the command line and reads the scenario; a failure with the problem when the
// scenario cannot be read.
engine::Status prepareRun(const AppOptions& options, bool headless, RunStart& out);
// Makes and starts an engine; a failure with the problem when it cannot start.
engine::Result<std::unique_ptr<engine::Engine>> startEngine(const engine::EngineOptions& options);
// Prints "menagerie: <problem>" and returns the exit code of a run that could not start.
int cannotStart(const std::string& problem);

}  // namespace app
