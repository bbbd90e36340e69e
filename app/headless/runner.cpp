/*
 * Plays a parsed script against an engine built by a factory. The constructor fills a table of
 * named handlers, start() makes the engine and must succeed before run(), and run() hands each
 * line to execute(), which finds the handler, checks the number of words and returns a Step. run()
 * turns those Steps into totals and an exit code. The commands defined here move game time through
 * advanceFrames(), which stops once the game has asked to quit. "relaunch" replaces the engine
 * halfway through a script, so pointers into its world must not be kept from one line to the next.
 */
#include "headless/runner.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "engine/base/json_text.h"
#include "engine/base/log.h"
#include "engine/content/scene_manager.h"
#include "engine/core/reflection.h"
#include "engine/input/input.h"
#include "engine/platform/platform.h"
#include "engine/runtime/settings_service.h"
#include "engine/ui/layout.h"

namespace app {

using namespace engine;

// engine_ is still null while the commands are registered, so a command set may store handlers
// here but must not call world() until they run.
ScenarioRunner::ScenarioRunner(EngineFactory factory) : factory_(std::move(factory)) {
    addCoreCommands();
    addPlatformCommands(*this);
    addSettingCommands(*this);
    addWorldCommands(*this);
    addObjectCommands(*this);
    addModuleCommands(*this);
    addDigestCommands(*this);
    addBotCommands(*this);
}

Status ScenarioRunner::start() {
    Result<std::unique_ptr<Engine>> started = factory_();
    // On failure engine_ stays as it was, and the caller gets the factory's reason.
    if (!started) return started.status();
    engine_ = std::move(*started);
    return Status::success();
}

void ScenarioRunner::addCommand(std::string name, int minArgs, int maxArgs, bool isExpectation,
                                Handler handler) {
    // Registering a name a second time replaces the earlier command, so the last registration
    // wins.
    commands_[std::move(name)] = {minArgs, maxArgs, isExpectation, std::move(handler)};
}

long ScenarioRunner::framesFor(double seconds) const {
    double step = engine_->world().time().frameStep;
    // Rounds up so that at least the requested time passes: with a step of 0.25, 1.1 s is 4.4
    // steps and gives 5 frames. The small subtraction keeps a quotient that rounding left a hair
    // above a whole number from costing an extra frame; 0 s gives 0 frames.
    return static_cast<long>(std::ceil(seconds / step - 1e-6));
}

void ScenarioRunner::advanceFrames(long frames) {
    for (long i = 0; i < frames; ++i) {
        // Tested before each frame, so a quit requested during one frame keeps the next from
        // running, and the hook is not called either.
        if (world().quitRequested()) return;
        if (beforeFrame_) beforeFrame_();
        engine_->frame();
        // Done after every frame because the frame itself may have turned the screen.
        followOrientation();
    }
}

// A scene that turns the screen turns the headless screen too, as the window does, so that
// pointer positions in scripts mean the same as in the window.
void ScenarioRunner::followOrientation() {
    auto* p = world().service<Platform>();
    auto* input = world().service<Input>();
    if (!p || !input) return;
    const bool portrait = p->orientation() == ScreenOrientation::Portrait;
    const int w = input->screenWidth(), h = input->screenHeight();
    // Nothing to do when the shape already agrees. Otherwise width and height trade places: 1920
    // by 1080 turned to portrait becomes 1080 by 1920.
    if (portrait == (h > w)) return;
    input->setScreenSize(h, w);
    // The layout gets the same size as the input, or pointer positions and UI positions would be
    // measured on different screens.
    if (auto* layout = world().service<UiLayout>())
        layout->setScreenSize({static_cast<float>(h), static_cast<float>(w)});
}

bool ScenarioRunner::parseNumber(const std::string& word, double& out) {
    // Without this test an empty word would pass as 0, since strtod would stop at once on the
    // terminating zero.
    if (word.empty()) return false;
    char* end = nullptr;
    // `out` is written even when the word is then refused, so callers must not use it after false.
    // The end pointer must reach the end of the word: "5s" stops at the "s" and is refused.
    out = std::strtod(word.c_str(), &end);
    // "nan", "inf" and numbers beyond exact whole numbers mean nothing in a script; every
    // conversion below may then assume a number of sensible size.
    return end && *end == '\0' && std::isfinite(out) && std::fabs(out) <= kLargestNumber;
}

Result<double> ScenarioRunner::parseDuration(const std::string& word) const {
    double seconds;
    // The messages start with a verb because callers put the command's name in front, as in "wait
    // takes seconds ...". `seconds` is read only after parseNumber() succeeded.
    if (!parseNumber(word, seconds) || seconds < 0)
        return Status::failure("takes seconds (a number of at least 0), not \"" +
                               clipForMessage(word, 40) + "\"");
    if (seconds > kLongestWaitSeconds)
        return Status::failure(fmt::format("waits at most {} s of game time (24 hours), not {}",
                                           kLongestWaitSeconds, clipForMessage(word, 40)));
    return seconds;
}

Result<long> ScenarioRunner::parseFrameCount(const std::string& word) const {
    double n;
    // Comparing with the floor refuses fractions: "2.5" fails, while "1e3" is accepted as 1000.
    if (!parseNumber(word, n) || n < 0 || n != std::floor(n))
        return Status::failure("takes a count of frames (a whole number of at least 0), not \"" +
                               clipForMessage(word, 40) + "\"");
    // The limit depends on the current frame step: with 0.25 it is 86400 / 0.25 = 345600 frames.
    // Checking it before the cast keeps the value within what a long holds.
    const long most = framesFor(kLongestWaitSeconds);
    if (n > static_cast<double>(most))
        return Status::failure(fmt::format("runs at most {} frames (24 hours of game time), not {}",
                                           most, clipForMessage(word, 40)));
    return static_cast<long>(n);
}

bool ScenarioRunner::parseBool(const std::string& word, bool& out) {
    // The comma operator assigns `out` and then returns true. For other words `out` is left
    // untouched.
    if (word == "true") return out = true, true;
    if (word == "false") return out = false, true;
    return false;
}

bool ScenarioRunner::compare(double found, const std::string& op, double expected, bool& valid) {
    valid = true;
    // The tolerance is 0.0001 for expected values up to 1 in size and grows with larger ones: for
    // 200 it is 0.02, so 200.01 equals 200. The strict comparisons must clear the tolerance, so a
    // value that counts as equal is neither less nor greater.
    const double eps = 1e-4 * std::max(1.0, std::abs(expected));
    if (op == "==") return std::abs(found - expected) <= eps;
    if (op == "!=") return std::abs(found - expected) > eps;
    if (op == "<") return found < expected - eps;
    if (op == "<=") return found <= expected + eps;
    if (op == ">") return found > expected + eps;
    if (op == ">=") return found >= expected - eps;
    // An unknown operator also returns false, so callers must look at `valid` before they take the
    // result for a failed expectation.
    valid = false;
    return false;
}

Step ScenarioRunner::execute(const ScriptLine& line) {
    // Needs at least one word. parseScript() drops lines without words, and "wait-until" demands
    // two arguments, which leaves its condition one word or more.
    const std::string& name = line.words[0];
    auto it = commands_.find(name);
    if (it == commands_.end())
        return Step::error("unknown command \"" + clipForMessage(name) + "\"");
    Args args(line.words.begin() + 1, line.words.end());
    const Command& c = it->second;
    int n = static_cast<int>(args.size());
    // A negative maxArgs switches the upper limit off. Handlers may index their arguments up to
    // minArgs without checking again.
    if (n < c.minArgs || (c.maxArgs >= 0 && n > c.maxArgs))
        return Step::error(fmt::format("{} takes {}{} argument(s), found {}", name, c.minArgs,
                                       c.maxArgs == c.minArgs ? "" : " or more", n));
    try {
        return c.handler(line, args);
    } catch (const std::exception& e) {
        // A value the command could not handle (a field of a shape it did not expect): the
        // line is named like any other bad line, and the run stops cleanly.
        return Step::error(std::string("could not be carried out: ") + e.what());
    }
}

int ScenarioRunner::run(const Script& script) {
    for (const ScriptLine& line : script.lines) {
        Step step = execute(line);
        auto cmd = commands_.find(line.words[0]);
        // Commands that merely act are left out of the passed total. A Failed step is counted
        // below whatever the command was.
        bool counted = cmd != commands_.end() && cmd->second.isExpectation;
        if (step.kind == Step::Kind::Error) {
            std::printf("line %d: %s\n  %s\n", line.number, clipForMessage(line.text, 160).c_str(),
                        clipForMessage(step.message, 400).c_str());
            // The line in error is added to the printed total as one failure, and the remaining
            // lines do not run.
            std::printf("%d passed, %d failed\n", passed_, failed_ + 1);
            return 2;
        }
        if (step.kind == Step::Kind::Failed) {
            // A failed expectation does not end the run, so one run can report several.
            ++failed_;
            std::printf("line %d: %s\n  %s\n", line.number, clipForMessage(line.text, 160).c_str(),
                        clipForMessage(step.message, 400).c_str());
        } else if (counted) {
            ++passed_;
        }
    }
    std::printf("%d passed, %d failed\n", passed_, failed_);
    std::fflush(stdout);
    return failed_ > 0 ? 1 : 0;
}

// ---- Run and time commands: the rest are in *_commands.cpp beside this file ------------

void ScenarioRunner::addCoreCommands() {
    auto& w = *this;
    addCommand("relaunch", 0, 0, false, [&w](const ScriptLine&, const Args&) {
        // The player quits (or the process ends) and starts the game again on the same data.
        w.engine_->shutdown();
        // The old engine is destroyed before the factory is called, so two engines are not alive
        // at once on the same data folder.
        w.engine_.reset();
        Result<std::unique_ptr<Engine>> started = w.factory_();
        // engine_ is null at this point. The Error step makes run() return, so no later line
        // reaches for a world that is gone.
        if (!started) return Step::error("the game did not start again: " + started.message());
        w.engine_ = std::move(*started);
        return Step::ok();
    });
    addCommand("seed", 1, 1, false, [&w](const ScriptLine&, const Args& a) {
        double n;
        // parseNumber() has already limited the size to 1e15, where a double still holds whole
        // numbers exactly, so the conversion to 64 bits loses nothing.
        if (!parseNumber(a[0], n) || n < 0 || n != std::floor(n))
            return Step::error("seed takes a whole number");
        w.world().random().reseed(static_cast<std::uint64_t>(n));
        return Step::ok();
    });
    addCommand("dt", 1, 1, false, [&w](const ScriptLine&, const Args& a) {
        double s;
        // Zero must be refused because framesFor() divides by the step.
        if (!parseNumber(a[0], s) || s <= 0 || s > 0.25)
            return Step::error("dt takes seconds in (0, 0.25]");
        w.world().setFrameStep(static_cast<float>(s));
        return Step::ok();
    });
    addCommand("pause", 0, 0, false, [&w](const ScriptLine&, const Args&) {
        w.world().applicationPause(true);
        return Step::ok();
    });
    addCommand("resume", 0, 0, false, [&w](const ScriptLine&, const Args&) {
        w.world().applicationPause(false);
        return Step::ok();
    });
    addCommand("frames", 1, 1, false, [&w](const ScriptLine&, const Args& a) {
        Result<long> n = w.parseFrameCount(a[0]);
        if (!n) return Step::error("frames " + n.message());
        w.advanceFrames(*n);
        return Step::ok();
    });
    addCommand("wait", 1, 1, false, [&w](const ScriptLine&, const Args& a) {
        Result<double> s = w.parseDuration(a[0]);
        if (!s) return Step::error("wait " + s.message());
        w.advanceFrames(w.framesFor(*s));
        return Step::ok();
    });
    // The last word is the timeout and the words between form a line of their own: "wait-until int
    // coins >= 5 10" polls "expect-int coins >= 5" for up to 10 s. Polls go through execute() and
    // not run(), so the whole wait counts as one expectation.
    addCommand("wait-until", 2, -1, true, [&w](const ScriptLine& line, const Args& a) {
        Result<double> read = w.parseDuration(a.back());
        if (!read) return Step::error("wait-until ends with a timeout: it " + read.message());
        const double timeout = *read;
        ScriptLine condition;
        condition.number = line.number;
        condition.words.assign(line.words.begin() + 1, line.words.end() - 1);
        // Trimmed exactly like the words, since the two lists are matched by index.
        condition.quoted.assign(line.quoted.begin() + 1, line.quoted.end() - 1);
        // The prefix may be left out. It also rules out nesting, as an inner "wait-until" becomes
        // "expect-wait-until", which the core set does not register.
        if (condition.words[0].rfind("expect-", 0) != 0)
            condition.words[0] = "expect-" + condition.words[0];
        auto cmd = w.commands_.find(condition.words[0]);
        if (cmd == w.commands_.end() || !cmd->second.isExpectation)
            return Step::error("wait-until needs an expectation, not \"" + condition.words[0] +
                               "\"");
        long frames = w.framesFor(timeout);
        Step last;
        // The condition is tested before the first frame and again after the last. With a step of
        // 0.25, a timeout of 1 s means 4 frames and up to 5 tests; a timeout of 0 tests once.
        for (long i = 0;; ++i) {
            last = w.execute(condition);
            // Success ends the wait, and so does an Error, which goes to the caller as it is
            // instead of being retried until the timeout.
            if (last.kind != Step::Kind::Failed) return last;
            // After a quit no more frames would run, so waiting on is pointless. The test above
            // comes first, which lets a wait for the quit itself succeed.
            if (i >= frames || w.world().quitRequested()) break;
            w.advanceFrames(1);
        }
        return Step::failed(fmt::format("not within {} s: {}", timeout, last.message));
    });
    addCommand("expect-timescale", 2, 2, true, [&w](const ScriptLine&, const Args& a) {
        double v;
        if (!parseNumber(a[1], v)) return Step::error("expect-timescale OP V");
        bool valid;
        float found = w.world().time().timeScale;
        bool ok = compare(found, a[0], v, valid);
        if (!valid) return Step::error("unknown comparison " + a[0]);
        return ok ? Step::ok()
                  : Step::failed(
                        fmt::format("expected time scale {} {}, found {}", a[0], a[1], found));
    });
    addCommand("expect-log", 1, 1, true, [](const ScriptLine&, const Args& a) {
        return log().contains(a[0]) ? Step::ok()
                                    : Step::failed("no log line contains \"" + a[0] + "\"");
    });
}

}  // namespace app
