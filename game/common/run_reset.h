// What a run of the app keeps in static fields (shared instances, cursors, pending callbacks)
// starts over at each start of the app. Each layer adds its statics here when it registers its
// types; startRun() clears them all, so the scenario runner's relaunch is a real relaunch.
#pragma once

#include <functional>

namespace game {

class RunReset {
  public:
    // Adds the reset of one owner (a class name, say); adding again for the same owner replaces
    // it, since types are registered again at each start.
    static void add(const char* owner, std::function<void()> reset);
    // Runs every reset, in the order they were added.
    static void runAll();
};

}  // namespace game
