// Scenario commands on the world: load scenes, make, move and destroy objects, and expect the
// active scene, positions, distances and how many objects carry a tag.
#include <cmath>
#include <cstdint>
#include <cstdio>

#include <fmt/format.h>

#include "engine/content/scene_manager.h"
#include "headless/runner.h"

namespace app {

using namespace engine;

// The handlers capture the runner by reference, so it must outlive them and stay at the same
// address. They share one way of reporting: Step::error means a command could not be carried out,
// because of a bad word, an unknown target or a failed load, while Step::failed means an
// expectation was tested and did not hold. The numbers after each name bound how many words may
// follow it, and handlers index their arguments without checking again.
void addWorldCommands(ScenarioRunner& r) {
    r.addCommand("load", 1, 1, false, [&r](const ScriptLine&, const ScenarioRunner::Args& a) {
        SceneManager& scenes = r.engine().scenes();
        double index;
        // A word that parses as a number is looked up as an index, any other as a name, so a scene
        // with a purely numeric name is reached only by index. The range is tested before the cast
        // because converting a double that does not fit an int is undefined; -1 gives null here
        // and ends in the error below.
        const SceneEntry* e =
            ScenarioRunner::parseNumber(a[0], index)
                ? (index >= 0 && index <= INT32_MAX ? scenes.entry(static_cast<int>(index))
                                                    : nullptr)
                : scenes.entry(a[0]);
        if (!e) return Step::error("no scene " + a[0] + " in the build list");
        // Both forms load through the index stored in the entry, so from here on it makes no
        // difference how the scene was named.
        if (Status loaded = scenes.loadSceneNow(r.world(), e->index); !loaded)
            return Step::error(loaded.message());
        return Step::ok();
    });
    r.addCommand("expect-scene", 1, 1, true,
                 [&r](const ScriptLine&, const ScenarioRunner::Args& a) {
                     SceneManager& s = r.engine().scenes();
                     double index;
                     // Unlike load, this accepts negative numbers, so -1 is compared with the
                     // active index instead of being refused. A number too large for an int falls
                     // through to the comparison by name.
                     bool byIndex = ScenarioRunner::parseNumber(a[0], index) &&
                                    index >= INT32_MIN && index <= INT32_MAX;
                     bool ok = byIndex ? s.activeSceneIndex() == static_cast<int>(index)
                                       : s.activeSceneName() == a[0];
                     if (ok) return Step::ok();
                     return Step::failed(fmt::format("expected scene {}, found {} (\"{}\")", a[0],
                                                     s.activeSceneIndex(), s.activeSceneName()));
                 });
    r.addCommand("spawn", 4, 4, false, [&r](const ScriptLine&, const ScenarioRunner::Args& a) {
        double x, y, z;
        // The three doubles start unset and are read only after all three parses succeed.
        if (!ScenarioRunner::parseNumber(a[1], x) || !ScenarioRunner::parseNumber(a[2], y) ||
            !ScenarioRunner::parseNumber(a[3], z))
            return Step::error("spawn TEMPLATE X Y Z takes three numbers");
        // Looking up the template first gives a misspelt name its own message, apart from a known
        // template that fails to instantiate.
        if (!r.engine().content().hasTemplate(a[0])) return Step::error("no template " + a[0]);
        GameObject* copy = r.engine().content().instantiate(
            r.world(), TemplateRef{a[0]},
            Vec3{static_cast<float>(x), static_cast<float>(y), static_cast<float>(z)},
            Quat::identity());
        if (!copy) return Step::error("template " + a[0] + " could not be made");
        return Step::ok();
    });
    r.addCommand("destroy", 1, 1, false, [&r](const ScriptLine&, const ScenarioRunner::Args& a) {
        // Targets are resolved afresh on each command, so no object pointer is kept from one
        // script line to the next, where a destroy may have come in between.
        Result<Target> named = r.target(a[0]);
        if (!named) return Step::error(named.message());
        const Target t = *named;
        r.world().destroy(*t.object);
        return Step::ok();
    });
    // The word count selects the form: four words give absolute coordinates, two or five place the
    // object relative to another target. Three words pass the 2 to 5 bound, so the last branch has
    // to turn them down.
    r.addCommand("teleport", 2, 5, false, [&r](const ScriptLine&, const ScenarioRunner::Args& a) {
        Result<Target> named = r.target(a[0]);
        if (!named) return Step::error(named.message());
        const Target t = *named;
        Vec3 p;
        // Starting from the object's own rotation lets the absolute form move it without turning
        // it; the other forms overwrite this with the second target's rotation.
        Quat q = t.object->rotation();
        // The zeros matter for the two-word form, which parses no numbers and still adds this
        // offset, landing exactly on the second target.
        double x = 0, y = 0, z = 0;
        if (a.size() == 4) {
            if (!ScenarioRunner::parseNumber(a[1], x) || !ScenarioRunner::parseNumber(a[2], y) ||
                !ScenarioRunner::parseNumber(a[3], z))
                return Step::error("teleport TARGET X Y Z takes three numbers");
            p = {static_cast<float>(x), static_cast<float>(y), static_cast<float>(z)};
        } else if (a.size() == 2 || a.size() == 5) {
            Result<Target> namedTo = r.target(a[1]);
            if (!namedTo) return Step::error(namedTo.message());
            const Target to = *namedTo;
            if (a.size() == 5 &&
                (!ScenarioRunner::parseNumber(a[2], x) || !ScenarioRunner::parseNumber(a[3], y) ||
                 !ScenarioRunner::parseNumber(a[4], z)))
                return Step::error("teleport TARGET TARGET2 DX DY DZ takes three numbers");
            // The offset is added as it stands, not turned by the second target's rotation. With
            // that target at (5, 0, 1) and the offset 0 0 2, the object lands at (5, 0, 3)
            // whichever way the target faces.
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
    r.addCommand("expect-position", 4, 4, true,
                 [&r](const ScriptLine&, const ScenarioRunner::Args& a) {
                     Result<Target> named = r.target(a[0]);
                     if (!named) return Step::error(named.message());
                     const Target t = *named;
                     Vec3 p = t.object->position();
                     // Left unset because each axis branch assigns it and any other word returns
                     // before it is read.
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
                     if (!ScenarioRunner::parseNumber(a[3], v))
                         return Step::error("expect-position takes a number");
                     bool valid;
                     // The result means something only when valid comes back true, so an unknown
                     // operator is reported as an error before ok is looked at.
                     bool ok = ScenarioRunner::compare(found, a[2], v, valid);
                     if (!valid) return Step::error("unknown comparison " + a[2]);
                     // The comparison uses the full value but the message rounds to three
                     // decimals: a position of 1.9996 tested as greater than 2 fails and reads
                     // "found 2.000".
                     return ok ? Step::ok()
                               : Step::failed(fmt::format("expected {} {} {} {}, found {:.3f}",
                                                          a[0], a[1], a[2], a[3], found));
                 });
    r.addCommand("expect-distance", 4, 4, true,
                 [&r](const ScriptLine&, const ScenarioRunner::Args& a) {
                     Result<Target> namedFrom = r.target(a[0]);
                     if (!namedFrom) return Step::error(namedFrom.message());
                     const Target from = *namedFrom;
                     Result<Target> namedTo = r.target(a[1]);
                     if (!namedTo) return Step::error(namedTo.message());
                     const Target to = *namedTo;
                     double v;
                     if (!ScenarioRunner::parseNumber(a[3], v))
                         return Step::error("expect-distance A B OP V takes a number");
                     // The distance is the same both ways, so the order of the two targets does
                     // not matter.
                     float d = distance(from.object->position(), to.object->position());
                     bool valid;
                     bool ok = ScenarioRunner::compare(d, a[2], v, valid);
                     if (!valid) return Step::error("unknown comparison " + a[2]);
                     return ok ? Step::ok()
                               : Step::failed(fmt::format(
                                     "expected the distance {} {}, found {:.3f}", a[2], a[3], d));
                 });
    // How many live, active objects carry a tag (the hunting world's population, say).
    r.addCommand(
        "expect-tagged", 3, 3, true, [&r](const ScriptLine&, const ScenarioRunner::Args& a) {
            double v;
            if (!ScenarioRunner::parseNumber(a[2], v)) return Step::error("expect-tagged TAG OP N");
            bool valid;
            // The count becomes a double to be compared with the parsed number; counts of this
            // size convert exactly. An empty result is an ordinary 0, so a script can also expect
            // that nothing carries the tag.
            const auto found = static_cast<double>(r.world().findAllWithTag(a[0]).size());
            bool ok = ScenarioRunner::compare(found, a[1], v, valid);
            if (!valid) return Step::error("unknown comparison " + a[1]);
            return ok ? Step::ok()
                      : Step::failed(fmt::format("expected {} objects tagged \"{}\", found {}",
                                                 a[1] + " " + a[2], a[0], found));
        });
    r.addCommand("print", 1, 1, false, [&r](const ScriptLine&, const ScenarioRunner::Args& a) {
        Result<Target> t = r.target(a[0]);
        // An unknown target prints its message in place of the path and the step still succeeds,
        // so print can be put anywhere in a script without changing the outcome.
        std::printf("  %s: %s\n", a[0].c_str(),
                    t ? t->object->path().c_str() : t.message().c_str());
        return Step::ok();
    });
}

}  // namespace app
