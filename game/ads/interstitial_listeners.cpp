/*
 * Keeps one list of owners and their callbacks for the whole process and tells them about
 * interstitials in the order they were added. Dead owners are cleared out whenever the list is
 * changed, queried or notified. No lock guards it, so calls must come from one thread.
 */
#include "game/ads/interstitial_listeners.h"

#include <algorithm>
#include <vector>

namespace game {

namespace {

struct Entry {
    engine::Ref<engine::Behaviour> owner;
    InterstitialListener listener;
};

std::vector<Entry>& entries() {
    static std::vector<Entry> all;
    return all;
}

void dropDead() {
    auto& all = entries();
    all.erase(std::remove_if(all.begin(), all.end(), [](const Entry& e) { return !e.owner; }),
              all.end());
}

// A copy, so a listener may add or remove listeners while it is told.
template <class Member>
void notify(Member member) {
    dropDead();
    std::vector<Entry> current = entries();
    // The owner is tested again because an earlier listener in this pass may have destroyed it.
    for (const Entry& e : current)
        if (e.owner && e.listener.*member) (e.listener.*member)();
}

}  // namespace

// Removing first keeps one entry per owner; adding again also moves that owner to the end of the
// order.
void InterstitialListeners::add(engine::Behaviour& owner, InterstitialListener listener) {
    remove(owner);
    entries().push_back({engine::Ref<engine::Behaviour>(owner), std::move(listener)});
}

void InterstitialListeners::remove(engine::Behaviour& owner) {
    auto& all = entries();
    all.erase(std::remove_if(all.begin(), all.end(),
                             [&](const Entry& e) { return e.owner.get() == &owner; }),
              all.end());
    dropDead();
}

bool InterstitialListeners::any() {
    dropDead();
    return !entries().empty();
}

void InterstitialListeners::notifyDisplayed() {
    notify(&InterstitialListener::displayed);
}
// Owners are asked in order and the first claim ends the call, so later ones are not even asked.
void InterstitialListeners::notifyDisplayFailed() {
    dropDead();
    std::vector<Entry> current = entries();
    for (const Entry& e : current)
        if (e.owner && e.listener.claimsFailure && e.listener.claimsFailure()) return;
    notify(&InterstitialListener::displayFailed);
}
void InterstitialListeners::notifyLoadingPanelClosed() {
    notify(&InterstitialListener::loadingPanelClosed);
}

}  // namespace game
