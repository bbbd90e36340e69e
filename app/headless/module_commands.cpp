// Scenario commands of the engine's modules: input, UI texts and buttons, analytics events,
// the simulated ad network.
#include <algorithm>
#include <fstream>
#include <optional>

#include <nlohmann/json.hpp>

#include "engine/input/input.h"
#include "engine/runtime/ad_platform.h"
#include "engine/runtime/analytics_service.h"
#include "engine/ui/ui.h"
#include "headless/runner.h"

namespace app {

using namespace engine;

namespace {

// One handler for the six input commands, told apart by name. It reads a[0] and a[1] unchecked and
// so depends on the argument counts registered with each name in addModuleCommands.
Step inputCommands(ScenarioRunner& r, const std::string& cmd, const ScenarioRunner::Args& a) {
    Input* input = r.world().service<Input>();
    if (!input) return Step::error("this run has no input");
    double x = 0, y = 0;
    if (cmd == "key-down") input->pressKey(a[0]);
    if (cmd == "key-up") input->releaseKey(a[0]);
    if (cmd == "axis") {
        // Parsed before the override is set, so a word that is no number leaves the axis as it
        // was.
        if (!ScenarioRunner::parseNumber(a[1], x)) return Step::error("axis NAME V takes a number");
        input->setAxisOverride(a[0], static_cast<float>(x));
    }
    if (cmd == "pointer-down" || cmd == "pointer-move") {
        // Both coordinates must parse before the pointer is touched; a bad Y does not leave it
        // moved in X alone.
        if (!ScenarioRunner::parseNumber(a[0], x) || !ScenarioRunner::parseNumber(a[1], y))
            return Step::error(cmd + " X Y takes two numbers");
        Vec2 p{static_cast<float>(x), static_cast<float>(y)};
        if (cmd == "pointer-down")
            input->pointerPress(p);
        else
            input->pointerMove(p);
    }
    if (cmd == "pointer-up") input->pointerRelease();
    return Step::ok();
}

}  // namespace

void addModuleCommands(ScenarioRunner& r) {
    for (auto [name, n] : {std::pair{"key-down", 1},
                           {"key-up", 1},
                           {"axis", 2},
                           {"pointer-down", 2},
                           {"pointer-move", 2},
                           {"pointer-up", 0}}) {
        std::string cmd = name;
        r.addCommand(cmd, n, n, false, [&r, cmd](const ScriptLine&, const ScenarioRunner::Args& a) {
            return inputCommands(r, cmd, a);
        });
    }

    r.addCommand("click", 1, 1, false, [&r](const ScriptLine&, const ScenarioRunner::Args& a) {
        Result<Target> named = r.target(a[0]);
        if (!named) return Step::error(named.message());
        const Target t = *named;
        Button* b = t.object->get<Button>();
        if (!b) return Step::error(a[0] + " is not a button");
        if (!t.object->activeInHierarchy())
            return Step::failed("cannot tap " + a[0] + ": it is not on screen");
        if (!b->interactable || !b->enabled())
            return Step::failed("cannot tap " + a[0] + ": it is not interactable");
        b->click();
        return Step::ok();
    });
    // A hold control held down and let go, as a thumb on the screen does.
    for (const char* name : {"press-control", "release-control"}) {
        const bool press = std::string(name) == "press-control";
        r.addCommand(
            name, 1, 1, false, [&r, press](const ScriptLine&, const ScenarioRunner::Args& a) {
                Result<Target> named = r.target(a[0]);
                if (!named) return Step::error(named.message());
                const Target t = *named;
                PressRelease* relay = t.object->get<PressRelease>();
                if (!relay) return Step::error(a[0] + " is not a hold control");
                if (!press) {
                    relay->release();
                    return Step::ok();
                }
                if (!t.object->activeInHierarchy())
                    return Step::failed("cannot press " + a[0] + ": it is not on screen");
                if (!relay->interactable || !relay->enabled())
                    return Step::failed("cannot press " + a[0] + ": it is not interactable");
                relay->press();
                return Step::ok();
            });
    }
    r.addCommand("expect-text", 2, 2, true, [&r](const ScriptLine&, const ScenarioRunner::Args& a) {
        Result<Target> named = r.target(a[0]);
        if (!named) return Step::error(named.message());
        const Target t = *named;
        std::string found;
        if (auto* l = t.object->get<Label>())
            found = l->text;
        else if (auto* w = t.object->get<WorldText>())
            found = w->text;
        else
            return Step::error(a[0] + " has no text label");
        if (found == a[1]) return Step::ok();
        return Step::failed("expected text \"" + a[1] + "\", found \"" + found + "\"");
    });
    r.addCommand("expect-interactable", 2, 2, true,
                 [&r](const ScriptLine&, const ScenarioRunner::Args& a) {
                     bool want;
                     if (!ScenarioRunner::parseBool(a[1], want))
                         return Step::error("expect-interactable TARGET true|false");
                     Result<Target> named = r.target(a[0]);
                     if (!named) return Step::error(named.message());
                     const Target t = *named;
                     Button* b = t.object->get<Button>();
                     if (!b) return Step::error(a[0] + " is not a button");
                     if (b->interactable == want) return Step::ok();
                     return Step::failed(std::string("expected ") + a[0] +
                                         (want ? " interactable" : " not interactable"));
                 });

    // ---- Analytics ----
    auto events = [&r]() { return r.world().service<Analytics>(); };
    r.addCommand("expect-event", 1, 1, true,
                 [events](const ScriptLine&, const ScenarioRunner::Args& a) {
                     Analytics* an = events();
                     if (an && an->events().count(a[0]) > 0) return Step::ok();
                     std::string last;
                     if (an && !an->events().events().empty())
                         last = an->events().events().back().name;
                     return Step::failed("no event \"" + a[0] + "\" was logged" +
                                         (last.empty() ? "" : " (last: \"" + last + "\")"));
                 });
    r.addCommand("expect-no-event", 1, 1, true,
                 [events](const ScriptLine&, const ScenarioRunner::Args& a) {
                     Analytics* an = events();
                     std::size_t n = an ? an->events().count(a[0]) : 0;
                     if (n == 0) return Step::ok();
                     return Step::failed("event \"" + a[0] + "\" was logged " + std::to_string(n) +
                                         " time(s)");
                 });
    r.addCommand("expect-event-count", 2, 2, true,
                 [events](const ScriptLine&, const ScenarioRunner::Args& a) {
                     double want;
                     if (!ScenarioRunner::parseNumber(a[1], want))
                         return Step::error("expect-event-count NAME N");
                     Analytics* an = events();
                     std::size_t n = an ? an->events().count(a[0]) : 0;
                     if (static_cast<double>(n) == want) return Step::ok();
                     return Step::failed("expected \"" + a[0] + "\" " + a[1] + " time(s), found " +
                                         std::to_string(n));
                 });
    r.addCommand("expect-event-order", 2, -1, true,
                 [events](const ScriptLine&, const ScenarioRunner::Args& a) {
                     Analytics* an = events();
                     if (!an) return Step::failed("no event logger");
                     std::size_t next = 0;
                     for (const auto& e : an->events().events())
                         if (next < a.size() && e.name == a[next]) ++next;
                     if (next == a.size()) return Step::ok();
                     return Step::failed("events not logged in this order; missing from \"" +
                                         a[next] + "\" on");
                 });

    // The events as written to analytics.jsonl in the data folder, in order.
    auto fileEvents = [&r, events]() -> std::optional<std::vector<std::string>> {
        Analytics* an = events();
        if (!an) return std::nullopt;
        an->flush();
        std::ifstream in(r.engine().dataDir() / "analytics.jsonl");
        if (!in) return std::nullopt;
        std::vector<std::string> names;
        std::string line;
        while (std::getline(in, line)) {
            auto j = nlohmann::json::parse(line, nullptr, false);
            if (j.is_object() && j.contains("event") && j["event"].is_string())
                names.push_back(j["event"].get<std::string>());
        }
        return names;
    };
    // Every event of this run is in the file, in the order it was logged.
    r.addCommand("expect-analytics-file-complete", 0, 0, true,
                 [events, fileEvents](const ScriptLine&, const ScenarioRunner::Args&) {
                     auto file = fileEvents();
                     if (!file) return Step::failed("no analytics.jsonl in the data folder");
                     std::vector<std::string> logged;
                     for (const auto& e : events()->events().events())
                         logged.push_back(e.name);
                     // The file also holds earlier runs on the same data folder: this run's are its
                     // tail.
                     if (file->size() >= logged.size() &&
                         std::equal(logged.begin(), logged.end(),
                                    file->end() - static_cast<long>(logged.size())))
                         return Step::ok();
                     return Step::failed("analytics.jsonl holds " + std::to_string(file->size()) +
                                         " events; this run logged " +
                                         std::to_string(logged.size()) +
                                         " that are not all there in order");
                 });
    r.addCommand("expect-analytics-file", 1, -1, true,
                 [fileEvents](const ScriptLine&, const ScenarioRunner::Args& a) {
                     auto file = fileEvents();
                     if (!file) return Step::failed("no analytics.jsonl in the data folder");
                     const std::vector<std::string>& names = *file;
                     std::size_t next = 0;
                     for (const auto& n : names)
                         if (next < a.size() && n == a[next]) ++next;
                     if (next == a.size()) return Step::ok();
                     return Step::failed("analytics.jsonl (" + std::to_string(names.size()) +
                                         " events) lacks, in order, \"" + a[next] +
                                         "\" and what follows");
                 });

    // ---- Simulated ad network ----
    r.addCommand("ads", 1, -1, false, [](const ScriptLine&, const ScenarioRunner::Args& a) {
        AdNetwork* ads = adNetwork();
        if (!ads) return Step::error("this run has no ad network");
        std::string line;
        for (const auto& w : a)
            line += (line.empty() ? "" : " ") + w;
        if (line == "close") {
            ads->closeFullscreen();
            return Step::ok();
        }
        if (engine::Status s = ads->command(line); !s)
            return Step::error("ads " + line + ": " + s.message());
        return Step::ok();
    });
    r.addCommand("expect-ad-consent", 1, 1, true,
                 [](const ScriptLine&, const ScenarioRunner::Args& a) {
                     bool want;
                     if (!ScenarioRunner::parseBool(a[0], want))
                         return Step::error("expect-ad-consent true|false");
                     AdNetwork* ads = adNetwork();
                     if (!ads) return Step::error("this run has no ad network");
                     if (ads->hasUserConsent() == want) return Step::ok();
                     return Step::failed(want ? "the ad SDK was not told the player consents"
                                              : "the ad SDK was told the player consents");
                 });
    r.addCommand(
        "expect-ad-showing", 1, 1, true, [](const ScriptLine&, const ScenarioRunner::Args& a) {
            AdNetwork* ads = adNetwork();
            if (!ads) return Step::error("this run has no ad network");
            const auto& screen = ads->screen();
            std::string found =
                screen.fullscreen ? adFormatName(screen.fullscreen->format) : "none";
            if (a[0] == "none")
                return found == "none" ? Step::ok()
                                       : Step::failed("expected no full-screen ad, found " + found);
            auto want = parseAdFormat(a[0]);
            if (!want) return Step::error("unknown ad format " + a[0]);
            if (screen.fullscreen && screen.fullscreen->format == *want) return Step::ok();
            return Step::failed("expected full-screen ad " + a[0] + ", found " + found);
        });
}

}  // namespace app
