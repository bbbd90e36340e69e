// The headless scenario runner: plays a script against a running engine, one fixed frame at a
// time and as fast as the machine allows, counting expectations. Commands are registered by
// name; the engine's modules add theirs (input, UI text, analytics events, ads) beside the core
// ones. The run ends with "N passed, N failed".
#pragma once

#include <functional>
#include <map>
#include <string>

#include "engine/runtime/engine.h"
#include "headless/script.h"
#include "headless/targets.h"

namespace app {

struct Step {
    enum class Kind { Ok, Failed, Error };
    Kind kind = Kind::Ok;
    std::string message;  // for Failed: "expected …, found …"; for Error: what is wrong
    static Step ok() { return {}; }
    static Step failed(std::string m) { return {Kind::Failed, std::move(m)}; }
    static Step error(std::string m) { return {Kind::Error, std::move(m)}; }
};

class ScenarioRunner {
  public:
    using Args = std::vector<std::string>;
    using Handler = std::function<Step(const ScriptLine&, const Args&)>;

    // Makes and starts an engine: at the beginning, and again for "relaunch" (same data folder).
    using EngineFactory = std::function<engine::Result<std::unique_ptr<engine::Engine>>()>;
    explicit ScenarioRunner(EngineFactory factory);
    // A failure with a message when the first engine cannot start.
    engine::Status start();

    // Runs the script; returns the process exit code (0 all passed, 1 failures, 2 script error).
    int run(const Script& script);

    // `minArgs`/`maxArgs` count the words after the command (-1: no upper bound). Expectation
    // commands are counted in the totals and may be used as wait-until conditions.
    void addCommand(std::string name, int minArgs, int maxArgs, bool isExpectation,
                    Handler handler);

    engine::Engine& engine() { return *engine_; }
    engine::World& world() { return engine_->world(); }
    // Runs before every frame the script advances (a bot's hands on the keys); empty: none.
    void setBeforeFrame(std::function<void()> hook) { beforeFrame_ = std::move(hook); }
    void advanceFrames(long frames);
    void followOrientation();
    long framesFor(double seconds) const;
    engine::Result<Target> target(const std::string& text) { return resolveTarget(world(), text); }

    // Helpers for handlers. A number is finite and at most kLargestNumber in size.
    static constexpr double kLargestNumber = 1e15;
    static bool parseNumber(const std::string& word, double& out);
    // Waits and timeouts: seconds from 0 to a day of game time; a failure with the reason.
    static constexpr double kLongestWaitSeconds = 24 * 3600;
    engine::Result<double> parseDuration(const std::string& word) const;
    engine::Result<long> parseFrameCount(const std::string& word) const;
    static bool compare(double found, const std::string& op, double expected, bool& valid);
    static bool parseBool(const std::string& word, bool& out);

    int passed() const { return passed_; }
    int failed() const { return failed_; }

  private:
    struct Command {
        int minArgs, maxArgs;
        bool isExpectation;
        Handler handler;
    };
    Step execute(const ScriptLine& line);
    void addCoreCommands();

    EngineFactory factory_;
    std::unique_ptr<engine::Engine> engine_;
    std::map<std::string, Command> commands_;
    int passed_ = 0, failed_ = 0;
    std::function<void()> beforeFrame_;
};

// Command sets by topic, each in its own file beside this one (the run and time commands are in
// runner.cpp, which needs the runner's own state for them).
void addPlatformCommands(ScenarioRunner& runner);
void addSettingCommands(ScenarioRunner& runner);
void addWorldCommands(ScenarioRunner& runner);
void addObjectCommands(ScenarioRunner& runner);
void addModuleCommands(ScenarioRunner& runner);
void addDigestCommands(ScenarioRunner& runner);
void addBotCommands(ScenarioRunner& runner);

}  // namespace app
