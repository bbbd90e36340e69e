// Where screens other than the goat level hear about interstitials. The runner's UI manager is
// not written yet: when it is, it adds itself here on its first frame (displayed: run its
// `AfterWatchSceneload` when its `SceneLoad` is set; display failed: clear `SceneLoad`; loading
// panel closed: make its player's body non-kinematic again). A listener whose owner has been
// destroyed is skipped and dropped, so nobody has to remove themselves on the way out.
#pragma once

#include <functional>

#include "engine/core/behaviour.h"
#include "engine/core/ref.h"

namespace game {

struct InterstitialListener {
    std::function<void()> displayed;           // an interstitial came on screen
    std::function<void()> displayFailed;       // an interstitial could not be shown
    std::function<void()> loadingPanelClosed;  // an ad loading panel was closed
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
