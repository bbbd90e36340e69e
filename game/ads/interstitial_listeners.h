// Where the screens that wait for an interstitial hear about it: a scene's manager adds itself on
// its first frame (the goat level pays its pending melons, health, skip or mode change when the
// ad is displayed; the runner's UI manager loads its pending mode). A listener whose owner has
// been destroyed is skipped and dropped, so nobody has to remove themselves on the way out.
#pragma once

#include <functional>

#include "engine/core/behaviour.h"
#include "engine/core/ref.h"

namespace game {

struct InterstitialListener {
    std::function<void()> displayed;           // an interstitial came on screen
    std::function<void()> displayFailed;       // an interstitial could not be shown
    std::function<void()> loadingPanelClosed;  // an ad loading panel was closed
    // Asked before anyone hears of a failed display: true when this owner takes the failure
    // as its own (the goat level with melons pending), and nobody else is told.
    std::function<bool()> claimsFailure;
};

class InterstitialListeners {
  public:
    // One entry per owner; adding again replaces that owner's entry.
    static void add(engine::Behaviour& owner, InterstitialListener listener);
    static void remove(engine::Behaviour& owner);
    // True when a live owner is listening (the ad manager's "runner UI manager exists").
    static bool any();

    static void notifyDisplayed();
    static void notifyDisplayFailed();
    static void notifyLoadingPanelClosed();
};

}  // namespace game
