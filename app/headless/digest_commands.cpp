// The digest of a run: every analytics event since the game last started, in order and with
// its parameters, every stored setting, and the positions of the objects a script names, as
// lines of text and one hash of them. A scenario pins the hash, so a change in the order or the
// text of an event, in a stored value or in where the simulation puts things fails a test
// instead of passing unseen; `digest` prints the lines to see what changed.
#include <cmath>
#include <cstdint>
#include <cstdio>

#include <fmt/format.h>

#include "engine/runtime/analytics_service.h"
#include "engine/runtime/settings_service.h"
#include "headless/runner.h"

namespace app {

using namespace engine;

namespace {

struct Digest {
    std::vector<std::string> lines;
    std::string hash;
};

std::string eventValueText(const EventValue& v) {
    if (const auto* text = std::get_if<std::string>(&v)) return fmt::format("\"{}\"", *text);
    return fmt::format("{}", std::get<double>(v));
}

// Centimetres: finer than anything a player sees, coarse enough that the last bits of a float
// do not decide it.
std::string coordinate(float v) {
    const double cm = std::round(static_cast<double>(v) * 100.0);
    return fmt::format("{:.2f}", (cm == 0 ? 0.0 : cm) / 100.0);  // no "-0.00"
}

std::uint64_t fnv1a(const std::vector<std::string>& lines) {
    std::uint64_t h = 1469598103934665603ull;
    for (const std::string& line : lines) {
        for (unsigned char c : line)
            h = (h ^ c) * 1099511628211ull;
        h = (h ^ '\n') * 1099511628211ull;
    }
    return h;
}

// A failure when a named object cannot be found.
Result<Digest> makeDigest(ScenarioRunner& r, const ScenarioRunner::Args& targets) {
    Digest out;
    if (Analytics* analytics = r.world().service<Analytics>()) {
        for (const LoggedEvent& e : analytics->events().events()) {
            std::string line = "event " + e.name;
            for (const EventParam& p : e.params)
                line += " " + p.name + "=" + eventValueText(p.value);
            out.lines.push_back(std::move(line));
        }
    }
    SettingsStore& store = settings();
    for (const std::string& key : store.keys()) {
        if (auto text = store.getString(key))
            out.lines.push_back(fmt::format("setting {} = \"{}\"", key, *text));
        else
            out.lines.push_back(fmt::format("setting {} = {}", key, store.getInt(key)));
    }
    for (const std::string& name : targets) {
        Result<Target> t = r.target(name);
        if (!t) return t.status();
        const Vec3 p = t->object->position();
        out.lines.push_back(fmt::format("position {} {} {} {}", name, coordinate(p.x),
                                        coordinate(p.y), coordinate(p.z)));
    }
    out.hash = fmt::format("{:016x}", fnv1a(out.lines));
    return out;
}

}  // namespace

void addDigestCommands(ScenarioRunner& r) {
    r.addCommand("digest", 0, -1, false, [&r](const ScriptLine&, const ScenarioRunner::Args& a) {
        Result<Digest> made = makeDigest(r, a);
        if (!made) return Step::error(made.message());
        const Digest& d = *made;
        for (const std::string& line : d.lines)
            std::printf("  %s\n", line.c_str());
        std::printf("  digest %s (%zu lines)\n", d.hash.c_str(), d.lines.size());
        return Step::ok();
    });
    r.addCommand(
        "expect-digest", 1, -1, true, [&r](const ScriptLine&, const ScenarioRunner::Args& a) {
            const std::string& want = a[0];
            if (want.size() != 16 ||
                want.find_first_not_of("0123456789abcdef") != std::string::npos)
                return Step::error("expect-digest takes 16 hex digits, found " + want);
            Result<Digest> made = makeDigest(r, ScenarioRunner::Args(a.begin() + 1, a.end()));
            if (!made) return Step::error(made.message());
            const Digest& d = *made;
            if (d.hash == want) return Step::ok();
            std::string message =
                fmt::format("expected digest {}, found {}; the run so far:", want, d.hash);
            for (const std::string& line : d.lines)
                message += "\n    " + line;
            return Step::failed(message);
        });
}

}  // namespace app
