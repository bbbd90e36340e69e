// Scenario commands on the stored settings: set and delete values before or during a run, and
// expect what the game stored.
#include <cmath>
#include <cstdint>

#include <fmt/format.h>

#include "engine/runtime/settings_service.h"
#include "headless/runner.h"

namespace app {

using namespace engine;

// These handlers reach the store through settings() and not through the world, so they capture
// nothing from the runner.
void addSettingCommands(ScenarioRunner& r) {
    r.addCommand("set-int", 2, 2, false, [](const ScriptLine&, const ScenarioRunner::Args& a) {
        double v;
        // The range is checked before the cast because converting a double that does not fit is
        // undefined: 2147483647 is accepted, 2147483648 is refused.
        if (!ScenarioRunner::parseNumber(a[1], v) || v != std::floor(v) || v < INT32_MIN ||
            v > INT32_MAX)
            return Step::error("set-int takes a 32-bit whole number");
        settings().setInt(a[0], static_cast<std::int32_t>(v));
        return Step::ok();
    });
    r.addCommand("set-text", 2, 2, false, [](const ScriptLine&, const ScenarioRunner::Args& a) {
        // The script reader has already removed the quotes, so a value with blanks arrives here as
        // one word.
        settings().setString(a[0], a[1]);
        return Step::ok();
    });
    r.addCommand("delete", 1, 1, false, [](const ScriptLine&, const ScenarioRunner::Args& a) {
        settings().deleteKey(a[0]);
        return Step::ok();
    });
    r.addCommand("expect-int", 3, 3, true, [](const ScriptLine&, const ScenarioRunner::Args& a) {
        double v;
        if (!ScenarioRunner::parseNumber(a[2], v))
            return Step::error("expect-int KEY OP V takes a number");
        int found = settings().getInt(a[0]);
        bool valid;
        // Follows the shared comparison rules, tolerance included. `valid` is looked at first, so
        // a mistyped operator ends the run as a script error instead of counting as a failed
        // expectation.
        bool ok = ScenarioRunner::compare(found, a[1], v, valid);
        if (!valid) return Step::error("unknown comparison " + a[1]);
        if (ok) return Step::ok();
        // The note "(absent)" tells a stored number from the one getInt() returns for a key that
        // is not there.
        return Step::failed(fmt::format("expected {} {} {}, found {}{}", a[0], a[1], a[2], found,
                                        settings().hasKey(a[0]) ? "" : " (absent)"));
    });
    r.addCommand("expect-exists", 1, 1, true, [](const ScriptLine&, const ScenarioRunner::Args& a) {
        return settings().hasKey(a[0]) ? Step::ok()
                                       : Step::failed("expected " + a[0] + " to exist");
    });
    r.addCommand("expect-missing", 1, 1, true,
                 [](const ScriptLine&, const ScenarioRunner::Args& a) {
                     // The presence of the key alone decides; the number is read just to make the
                     // message more useful.
                     return settings().hasKey(a[0])
                                ? Step::failed("expected " + a[0] + " to be absent, found " +
                                               std::to_string(settings().getInt(a[0])))
                                : Step::ok();
                 });
}

}  // namespace app
