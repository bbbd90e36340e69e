// Scenario commands of the device around the game: the network, the screen's orientation, the
// quit button and the addresses opened in the browser.
#include "engine/platform/platform.h"
#include "headless/runner.h"

namespace app {

using namespace engine;

// The handlers keep the runner and ask its world for the Platform service at each call. A Platform
// pointer taken here would not survive "relaunch", which destroys the engine and makes another.
void addPlatformCommands(ScenarioRunner& r) {
    r.addCommand("online", 0, 0, false, [&r](const ScriptLine&, const ScenarioRunner::Args&) {
        if (auto* p = r.world().service<Platform>()) p->setReachability(Reachability::LocalNetwork);
        return Step::ok();
    });
    r.addCommand("offline", 0, 0, false, [&r](const ScriptLine&, const ScenarioRunner::Args&) {
        // Going offline is skipped quietly when the run has no platform, whereas "orientation"
        // reports an error in that case.
        if (auto* p = r.world().service<Platform>()) p->setReachability(Reachability::None);
        return Step::ok();
    });
    r.addCommand("orientation", 1, 1, false,
                 [&r](const ScriptLine&, const ScenarioRunner::Args& a) {
                     auto* p = r.world().service<Platform>();
                     if (!p) return Step::error("this run has no platform");
                     // The platform alone is told here. The sizes held by the input and the layout
                     // are swapped by followOrientation() after the next frame, so a script should
                     // advance a frame before it relies on pointer positions.
                     if (a[0] == "portrait")
                         p->setOrientation(ScreenOrientation::Portrait);
                     else if (a[0] == "landscape")
                         p->setOrientation(ScreenOrientation::Landscape);
                     else
                         return Step::error("orientation takes portrait or landscape");
                     return Step::ok();
                 });
    r.addCommand("expect-orientation", 1, 1, true,
                 [&r](const ScriptLine&, const ScenarioRunner::Args& a) {
                     auto* p = r.world().service<Platform>();
                     if (a[0] != "portrait" && a[0] != "landscape")
                         return Step::error("expect-orientation takes portrait or landscape");
                     // A missing platform, or an orientation other than Portrait, reads as
                     // landscape.
                     const bool portrait = p && p->orientation() == ScreenOrientation::Portrait;
                     return portrait == (a[0] == "portrait")
                                ? Step::ok()
                                : Step::failed(std::string("expected ") + a[0] + ", found " +
                                               (portrait ? "portrait" : "landscape"));
                 });
    r.addCommand("expect-quit", 0, 0, true, [&r](const ScriptLine&, const ScenarioRunner::Args&) {
        // Script lines still run after the game has quit, since only the frames stop, so this can
        // be checked at the end.
        return r.world().quitRequested() ? Step::ok()
                                         : Step::failed("expected the game to have quit");
    });
    r.addCommand("expect-url", 1, 1, true, [&r](const ScriptLine&, const ScenarioRunner::Args& a) {
        auto* p = r.world().service<Platform>();
        // The whole address must match, and its place in the list does not matter. With no
        // platform the command falls through to the failure.
        if (p)
            for (const auto& u : p->openedUrls())
                if (u == a[0]) return Step::ok();
        return Step::failed("expected " + a[0] + " to have been opened in the browser");
    });
    r.addCommand("expect-no-url", 0, 0, true, [&r](const ScriptLine&, const ScenarioRunner::Args&) {
        auto* p = r.world().service<Platform>();
        // No platform counts as nothing opened. Past this line the list has an entry, which back()
        // below needs.
        if (!p || p->openedUrls().empty()) return Step::ok();
        return Step::failed("expected no address opened, found " + p->openedUrls().back());
    });
}

}  // namespace app
