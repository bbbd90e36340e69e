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

ScenarioRunner::ScenarioRunner(EngineFactory factory) : factory_(std::move(factory)) {
    addCoreCommands();
    addModuleCommands(*this);
    addDigestCommands(*this);
    addBotCommands(*this);
}

bool ScenarioRunner::start(std::string& error) {
    engine_ = factory_(error);
    return engine_ != nullptr;
}

void ScenarioRunner::addCommand(std::string name, int minArgs, int maxArgs, bool isExpectation,
                                Handler handler) {
    commands_[std::move(name)] = {minArgs, maxArgs, isExpectation, std::move(handler)};
}

long ScenarioRunner::framesFor(double seconds) const {
    double step = engine_->world().time().frameStep;
    return static_cast<long>(std::ceil(seconds / step - 1e-6));
}

void ScenarioRunner::advanceFrames(long frames) {
    for (long i = 0; i < frames; ++i) {
        if (world().quitRequested()) return;
        if (beforeFrame_) beforeFrame_();
        engine_->frame();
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
    if (portrait == (h > w)) return;
    input->setScreenSize(h, w);
    if (auto* layout = world().service<UiLayout>())
        layout->setScreenSize({static_cast<float>(h), static_cast<float>(w)});
}

bool ScenarioRunner::parseNumber(const std::string& word, double& out) {
    if (word.empty()) return false;
    char* end = nullptr;
    out = std::strtod(word.c_str(), &end);
    // "nan", "inf" and numbers beyond exact whole numbers mean nothing in a script; every
    // conversion below may then assume a number of sensible size.
    return end && *end == '\0' && std::isfinite(out) && std::fabs(out) <= kLargestNumber;
}

bool ScenarioRunner::parseDuration(const std::string& word, double& seconds,
                                   std::string& error) const {
    if (!parseNumber(word, seconds) || seconds < 0) {
        error = "takes seconds (a number of at least 0), not \"" + clipForMessage(word, 40) + "\"";
        return false;
    }
    if (seconds > kLongestWaitSeconds) {
        error = fmt::format("waits at most {} s of game time (24 hours), not {}",
                            kLongestWaitSeconds, clipForMessage(word, 40));
        return false;
    }
    return true;
}

bool ScenarioRunner::parseFrameCount(const std::string& word, long& frames,
                                     std::string& error) const {
    double n;
    if (!parseNumber(word, n) || n < 0 || n != std::floor(n)) {
        error = "takes a count of frames (a whole number of at least 0), not \"" +
                clipForMessage(word, 40) + "\"";
        return false;
    }
    const long most = framesFor(kLongestWaitSeconds);
    if (n > static_cast<double>(most)) {
        error = fmt::format("runs at most {} frames (24 hours of game time), not {}", most,
                            clipForMessage(word, 40));
        return false;
    }
    frames = static_cast<long>(n);
    return true;
}

bool ScenarioRunner::parseBool(const std::string& word, bool& out) {
    if (word == "true") return out = true, true;
    if (word == "false") return out = false, true;
    return false;
}

bool ScenarioRunner::compare(double found, const std::string& op, double expected, bool& valid) {
    valid = true;
    const double eps = 1e-4 * std::max(1.0, std::abs(expected));
    if (op == "==") return std::abs(found - expected) <= eps;
    if (op == "!=") return std::abs(found - expected) > eps;
    if (op == "<") return found < expected - eps;
    if (op == "<=") return found <= expected + eps;
    if (op == ">") return found > expected + eps;
    if (op == ">=") return found >= expected - eps;
    valid = false;
    return false;
}

Step ScenarioRunner::execute(const ScriptLine& line) {
    const std::string& name = line.words[0];
    auto it = commands_.find(name);
    if (it == commands_.end())
        return Step::error("unknown command \"" + clipForMessage(name) + "\"");
    Args args(line.words.begin() + 1, line.words.end());
    const Command& c = it->second;
    int n = static_cast<int>(args.size());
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
        bool counted = cmd != commands_.end() && cmd->second.isExpectation;
        if (step.kind == Step::Kind::Error) {
            std::printf("line %d: %s\n  %s\n", line.number, clipForMessage(line.text, 160).c_str(),
                        clipForMessage(step.message, 400).c_str());
            std::printf("%d passed, %d failed\n", passed_, failed_ + 1);
            return 2;
        }
        if (step.kind == Step::Kind::Failed) {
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

// ---- Core commands --------------------------------------------------------------------------

namespace {

std::string fieldText(const Json& j) {
    if (j.is_string()) return "\"" + j.get<std::string>() + "\"";
    return j.dump();
}

// One argument of a call, read as the operation's parameter wants it; a word that does not fit
// is refused with what was wanted.
Value parseArgument(ScenarioRunner& r, const std::string& word, bool quoted, ArgKind want,
                    std::string& error) {
    double d;
    bool b;
    switch (want) {
        case ArgKind::String:
            return word;  // quoted or not, a text is the word itself
        case ArgKind::Int:
            if (!quoted && ScenarioRunner::parseNumber(word, d) && d == std::floor(d) &&
                d >= INT32_MIN && d <= INT32_MAX)
                return static_cast<int>(d);
            break;
        case ArgKind::Float:
            if (!quoted && ScenarioRunner::parseNumber(word, d)) return static_cast<float>(d);
            break;
        case ArgKind::Bool:
            if (!quoted && ScenarioRunner::parseBool(word, b)) return b;
            break;
        case ArgKind::Object: {
            if (quoted) break;
            if (word == "null") return ObjectRef();
            Target t = r.target(word, error);
            if (!t) return {};
            return ObjectRef(t.object);
        }
        case ArgKind::None:
            break;
    }
    error = "\"" + word + "\" is not " + argKindName(want);
    return {};
}

std::string parameterList(const OperationInfo& op) {
    std::string list;
    for (ArgKind kind : op.params)
        list += (list.empty() ? "" : ", ") + std::string(argKindName(kind));
    return list;
}

}  // namespace

void ScenarioRunner::addCoreCommands() {
    auto& w = *this;
    addCommand("relaunch", 0, 0, false, [&w](const ScriptLine&, const Args&) {
        // The player quits (or the process ends) and starts the game again on the same data.
        w.engine_->shutdown();
        w.engine_.reset();
        std::string error;
        w.engine_ = w.factory_(error);
        if (!w.engine_) return Step::error("the game did not start again: " + error);
        return Step::ok();
    });
    addCommand("seed", 1, 1, false, [&w](const ScriptLine&, const Args& a) {
        double n;
        if (!parseNumber(a[0], n) || n < 0 || n != std::floor(n))
            return Step::error("seed takes a whole number");
        w.world().random().reseed(static_cast<std::uint64_t>(n));
        return Step::ok();
    });
    addCommand("dt", 1, 1, false, [&w](const ScriptLine&, const Args& a) {
        double s;
        if (!parseNumber(a[0], s) || s <= 0 || s > 0.25)
            return Step::error("dt takes seconds in (0, 0.25]");
        w.world().setFrameStep(static_cast<float>(s));
        return Step::ok();
    });
    addCommand("online", 0, 0, false, [&w](const ScriptLine&, const Args&) {
        if (auto* p = w.world().service<Platform>()) p->setReachability(Reachability::LocalNetwork);
        return Step::ok();
    });
    addCommand("offline", 0, 0, false, [&w](const ScriptLine&, const Args&) {
        if (auto* p = w.world().service<Platform>()) p->setReachability(Reachability::None);
        return Step::ok();
    });
    addCommand("orientation", 1, 1, false, [&w](const ScriptLine&, const Args& a) {
        auto* p = w.world().service<Platform>();
        if (!p) return Step::error("this run has no platform");
        if (a[0] == "portrait")
            p->setOrientation(ScreenOrientation::Portrait);
        else if (a[0] == "landscape")
            p->setOrientation(ScreenOrientation::Landscape);
        else
            return Step::error("orientation takes portrait or landscape");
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
    addCommand("set-int", 2, 2, false, [](const ScriptLine&, const Args& a) {
        double v;
        if (!parseNumber(a[1], v) || v != std::floor(v) || v < INT32_MIN || v > INT32_MAX)
            return Step::error("set-int takes a 32-bit whole number");
        settings().setInt(a[0], static_cast<std::int32_t>(v));
        return Step::ok();
    });
    addCommand("set-text", 2, 2, false, [](const ScriptLine&, const Args& a) {
        settings().setString(a[0], a[1]);
        return Step::ok();
    });
    addCommand("delete", 1, 1, false, [](const ScriptLine&, const Args& a) {
        settings().deleteKey(a[0]);
        return Step::ok();
    });
    addCommand("load", 1, 1, false, [&w](const ScriptLine&, const Args& a) {
        SceneManager& scenes = w.engine().scenes();
        double index;
        const SceneEntry* e =
            parseNumber(a[0], index)
                ? (index >= 0 && index <= INT32_MAX ? scenes.entry(static_cast<int>(index))
                                                    : nullptr)
                : scenes.entry(a[0]);
        if (!e) return Step::error("no scene " + a[0] + " in the build list");
        if (!scenes.loadSceneNow(w.world(), e->index)) return Step::error(scenes.lastError());
        return Step::ok();
    });
    addCommand("frames", 1, 1, false, [&w](const ScriptLine&, const Args& a) {
        long n;
        std::string error;
        if (!w.parseFrameCount(a[0], n, error)) return Step::error("frames " + error);
        w.advanceFrames(n);
        return Step::ok();
    });
    addCommand("wait", 1, 1, false, [&w](const ScriptLine&, const Args& a) {
        double s;
        std::string error;
        if (!w.parseDuration(a[0], s, error)) return Step::error("wait " + error);
        w.advanceFrames(w.framesFor(s));
        return Step::ok();
    });
    addCommand("wait-until", 2, -1, true, [&w](const ScriptLine& line, const Args& a) {
        double timeout;
        std::string error;
        if (!w.parseDuration(a.back(), timeout, error))
            return Step::error("wait-until ends with a timeout: it " + error);
        ScriptLine condition;
        condition.number = line.number;
        condition.words.assign(line.words.begin() + 1, line.words.end() - 1);
        condition.quoted.assign(line.quoted.begin() + 1, line.quoted.end() - 1);
        if (condition.words[0].rfind("expect-", 0) != 0)
            condition.words[0] = "expect-" + condition.words[0];
        auto cmd = w.commands_.find(condition.words[0]);
        if (cmd == w.commands_.end() || !cmd->second.isExpectation)
            return Step::error("wait-until needs an expectation, not \"" + condition.words[0] +
                               "\"");
        long frames = w.framesFor(timeout);
        Step last;
        for (long i = 0;; ++i) {
            last = w.execute(condition);
            if (last.kind != Step::Kind::Failed) return last;
            if (i >= frames || w.world().quitRequested()) break;
            w.advanceFrames(1);
        }
        return Step::failed(fmt::format("not within {} s: {}", timeout, last.message));
    });
    addCommand("teleport", 2, 5, false, [&w](const ScriptLine&, const Args& a) {
        std::string error;
        Target t = w.target(a[0], error);
        if (!t) return Step::error(error);
        Vec3 p;
        Quat q = t.object->rotation();
        double x = 0, y = 0, z = 0;
        if (a.size() == 4) {
            if (!parseNumber(a[1], x) || !parseNumber(a[2], y) || !parseNumber(a[3], z))
                return Step::error("teleport TARGET X Y Z takes three numbers");
            p = {static_cast<float>(x), static_cast<float>(y), static_cast<float>(z)};
        } else if (a.size() == 2 || a.size() == 5) {
            Target to = w.target(a[1], error);
            if (!to) return Step::error(error);
            if (a.size() == 5 &&
                (!parseNumber(a[2], x) || !parseNumber(a[3], y) || !parseNumber(a[4], z)))
                return Step::error("teleport TARGET TARGET2 DX DY DZ takes three numbers");
            p = to.object->position() +
                Vec3{static_cast<float>(x), static_cast<float>(y), static_cast<float>(z)};
            q = to.object->rotation();
        } else {
            return Step::error(
                "teleport takes TARGET X Y Z, TARGET TARGET2 or TARGET TARGET2 DX DY DZ");
        }
        t.object->setPositionAndRotation(p, q);
        return Step::ok();
    });
    addCommand("spawn", 4, 4, false, [&w](const ScriptLine&, const Args& a) {
        double x, y, z;
        if (!parseNumber(a[1], x) || !parseNumber(a[2], y) || !parseNumber(a[3], z))
            return Step::error("spawn TEMPLATE X Y Z takes three numbers");
        if (!w.engine().content().hasTemplate(a[0])) return Step::error("no template " + a[0]);
        GameObject* copy = w.engine().content().instantiate(
            w.world(), TemplateRef{a[0]},
            Vec3{static_cast<float>(x), static_cast<float>(y), static_cast<float>(z)},
            Quat::identity());
        if (!copy) return Step::error("template " + a[0] + " could not be made");
        return Step::ok();
    });
    addCommand("call", 1, -1, false, [&w](const ScriptLine& line, const Args& a) {
        const std::string& callText = a[0];
        auto dot = callText.rfind('.');
        if (dot == std::string::npos) return Step::error("call takes TARGET.Operation");
        std::string targetText = callText.substr(0, dot), opName = callText.substr(dot + 1);
        std::string error;
        Target t = w.target(targetText, error);
        if (!t) return Step::error(error);
        Behaviour* b = t.behaviour;
        const OperationInfo* op = b ? b->typeInfo().operation(opName) : nullptr;
        if (!b) {
            for (Behaviour* candidate : t.object->behaviours())
                if ((op = candidate->typeInfo().operation(opName))) {
                    b = candidate;
                    break;
                }
        }
        if (!op) return Step::error(targetText + " has no operation " + opName);
        const std::size_t given = a.size() - 1;
        if (given != op->params.size()) {
            if (op->params.empty()) return Step::error(opName + " takes no argument");
            return Step::error(fmt::format("{} takes {} argument(s) ({}), found {}", opName,
                                           op->params.size(), parameterList(*op), given));
        }
        std::vector<Value> values;
        for (std::size_t i = 0; i < given; ++i) {
            values.push_back(parseArgument(w, a[i + 1], line.quoted[i + 2], op->params[i], error));
            if (!error.empty())
                return Step::error(fmt::format("{} argument {}: {}", opName, i + 1, error));
        }
        op->invokeWith(*b, values);
        return Step::ok();
    });

    // ---- Expectations ----
    addCommand("expect-int", 3, 3, true, [](const ScriptLine&, const Args& a) {
        double v;
        if (!parseNumber(a[2], v)) return Step::error("expect-int KEY OP V takes a number");
        int found = settings().getInt(a[0]);
        bool valid;
        bool ok = compare(found, a[1], v, valid);
        if (!valid) return Step::error("unknown comparison " + a[1]);
        if (ok) return Step::ok();
        return Step::failed(fmt::format("expected {} {} {}, found {}{}", a[0], a[1], a[2], found,
                                        settings().hasKey(a[0]) ? "" : " (absent)"));
    });
    addCommand("expect-exists", 1, 1, true, [](const ScriptLine&, const Args& a) {
        return settings().hasKey(a[0]) ? Step::ok()
                                       : Step::failed("expected " + a[0] + " to exist");
    });
    addCommand("expect-missing", 1, 1, true, [](const ScriptLine&, const Args& a) {
        return settings().hasKey(a[0]) ? Step::failed("expected " + a[0] + " to be absent, found " +
                                                      std::to_string(settings().getInt(a[0])))
                                       : Step::ok();
    });
    addCommand("expect-scene", 1, 1, true, [&w](const ScriptLine&, const Args& a) {
        SceneManager& s = w.engine().scenes();
        double index;
        bool byIndex = parseNumber(a[0], index) && index >= INT32_MIN && index <= INT32_MAX;
        bool ok =
            byIndex ? s.activeSceneIndex() == static_cast<int>(index) : s.activeSceneName() == a[0];
        if (ok) return Step::ok();
        return Step::failed(fmt::format("expected scene {}, found {} (\"{}\")", a[0],
                                        s.activeSceneIndex(), s.activeSceneName()));
    });
    addCommand("expect-active", 2, 2, true, [&w](const ScriptLine&, const Args& a) {
        bool want;
        if (!parseBool(a[1], want)) return Step::error("expect-active TARGET true|false");
        std::string error;
        Target t = w.target(a[0], error);
        if (!t) {
            if (error.rfind("unknown", 0) == 0) return Step::error(error);
            return want ? Step::failed(error) : Step::ok();  // gone counts as inactive
        }
        bool found =
            t.behaviour ? t.behaviour->isActiveAndEnabled() : t.object->activeInHierarchy();
        if (found == want) return Step::ok();
        return Step::failed(fmt::format("expected {} to be {}, found {}", a[0],
                                        want ? "active" : "inactive",
                                        found ? "active" : "inactive"));
    });
    addCommand("expect-field", 3, 3, true, [&w](const ScriptLine& line, const Args& a) {
        auto dot = a[0].rfind('.');
        if (dot == std::string::npos) return Step::error("expect-field takes TARGET.field");
        std::string targetText = a[0].substr(0, dot), fieldName = a[0].substr(dot + 1);
        std::string error;
        const TypeInfo* type = TypeRegistry::global().find(targetText);
        Behaviour* b = nullptr;
        const FieldInfo* f = nullptr;
        if (type && (f = type->field(fieldName)) && f->isStatic) {
            // Static fields need no live object.
        } else {
            Target t = w.target(targetText, error);
            if (!t) return Step::error(error);
            b = t.behaviour;
            if (!b)
                for (Behaviour* candidate : t.object->behaviours())
                    if (candidate->typeInfo().field(fieldName)) {
                        b = candidate;
                        break;
                    }
            f = b ? b->typeInfo().field(fieldName) : nullptr;
        }
        if (!f) return Step::error(targetText + " has no field " + fieldName);
        Json found = f->write(b);
        const std::string& op = a[1];
        const std::string& want = a[2];
        bool quoted = line.quoted[3];
        bool ok = false;
        if (found.is_number()) {
            double v;
            if (!parseNumber(want, v)) return Step::error("expected a number to compare with");
            bool valid;
            ok = compare(found.get<double>(), op, v, valid);
            if (!valid) return Step::error("unknown comparison " + op);
        } else if (found.is_boolean()) {
            bool v;
            if (!parseBool(want, v)) return Step::error("expected true or false to compare with");
            if (op != "==" && op != "!=") return Step::error("booleans compare with == or !=");
            ok = (found.get<bool>() == v) == (op == "==");
        } else if (found.is_string() || quoted || found.is_null()) {
            std::string text = found.is_string() ? found.get<std::string>()
                               : found.is_null() ? "null"
                                                 : found.dump();
            if (op != "==" && op != "!=") return Step::error("texts compare with == or !=");
            ok = (text == want) == (op == "==");
        } else {
            ok = (found.dump() == want) == (op == "==");
        }
        if (ok) return Step::ok();
        return Step::failed(
            fmt::format("expected {} {} {}, found {}", a[0], op, want, fieldText(found)));
    });
    addCommand("expect-distance", 4, 4, true, [&w](const ScriptLine&, const Args& a) {
        std::string error;
        Target from = w.target(a[0], error);
        if (!from) return Step::error(error);
        Target to = w.target(a[1], error);
        if (!to) return Step::error(error);
        double v;
        if (!parseNumber(a[3], v)) return Step::error("expect-distance A B OP V takes a number");
        float d = distance(from.object->position(), to.object->position());
        bool valid;
        bool ok = compare(d, a[2], v, valid);
        if (!valid) return Step::error("unknown comparison " + a[2]);
        return ok ? Step::ok()
                  : Step::failed(
                        fmt::format("expected the distance {} {}, found {:.3f}", a[2], a[3], d));
    });
    addCommand("expect-position", 4, 4, true, [&w](const ScriptLine&, const Args& a) {
        std::string error;
        Target t = w.target(a[0], error);
        if (!t) return Step::error(error);
        Vec3 p = t.object->position();
        float found;
        if (a[1] == "x")
            found = p.x;
        else if (a[1] == "y")
            found = p.y;
        else if (a[1] == "z")
            found = p.z;
        else
            return Step::error("expect-position TARGET x|y|z OP V");
        double v;
        if (!parseNumber(a[3], v)) return Step::error("expect-position takes a number");
        bool valid;
        bool ok = compare(found, a[2], v, valid);
        if (!valid) return Step::error("unknown comparison " + a[2]);
        return ok ? Step::ok()
                  : Step::failed(fmt::format("expected {} {} {} {}, found {:.3f}", a[0], a[1], a[2],
                                             a[3], found));
    });
    addCommand("expect-log", 1, 1, true, [](const ScriptLine&, const Args& a) {
        return log().contains(a[0]) ? Step::ok()
                                    : Step::failed("no log line contains \"" + a[0] + "\"");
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
    // How many live, active objects carry a tag (the hunting world's population, say).
    addCommand("expect-tagged", 3, 3, true, [&w](const ScriptLine&, const Args& a) {
        double v;
        if (!parseNumber(a[2], v)) return Step::error("expect-tagged TAG OP N");
        bool valid;
        const auto found = static_cast<double>(w.world().findAllWithTag(a[0]).size());
        bool ok = compare(found, a[1], v, valid);
        if (!valid) return Step::error("unknown comparison " + a[1]);
        return ok ? Step::ok()
                  : Step::failed(fmt::format("expected {} objects tagged \"{}\", found {}",
                                             a[1] + " " + a[2], a[0], found));
    });
    addCommand("expect-orientation", 1, 1, true, [&w](const ScriptLine&, const Args& a) {
        auto* p = w.world().service<Platform>();
        if (a[0] != "portrait" && a[0] != "landscape")
            return Step::error("expect-orientation takes portrait or landscape");
        const bool portrait = p && p->orientation() == ScreenOrientation::Portrait;
        return portrait == (a[0] == "portrait")
                   ? Step::ok()
                   : Step::failed(std::string("expected ") + a[0] + ", found " +
                                  (portrait ? "portrait" : "landscape"));
    });
    addCommand("expect-quit", 0, 0, true, [&w](const ScriptLine&, const Args&) {
        return w.world().quitRequested() ? Step::ok()
                                         : Step::failed("expected the game to have quit");
    });
    addCommand("expect-url", 1, 1, true, [&w](const ScriptLine&, const Args& a) {
        auto* p = w.world().service<Platform>();
        if (p)
            for (const auto& u : p->openedUrls())
                if (u == a[0]) return Step::ok();
        return Step::failed("expected " + a[0] + " to have been opened in the browser");
    });
    addCommand("expect-no-url", 0, 0, true, [&w](const ScriptLine&, const Args&) {
        auto* p = w.world().service<Platform>();
        if (!p || p->openedUrls().empty()) return Step::ok();
        return Step::failed("expected no address opened, found " + p->openedUrls().back());
    });
    addCommand("destroy", 1, 1, false, [&w](const ScriptLine&, const Args& a) {
        std::string error;
        Target t = w.target(a[0], error);
        if (!t) return Step::error(error);
        w.world().destroy(*t.object);
        return Step::ok();
    });
    addCommand("print", 1, 1, false, [&w](const ScriptLine&, const Args& a) {
        std::string error;
        Target t = w.target(a[0], error);
        std::printf("  %s: %s\n", a[0].c_str(), t ? t.object->path().c_str() : error.c_str());
        return Step::ok();
    });
}

}  // namespace app
