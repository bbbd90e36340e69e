// Small helpers for subscribing the ad manager to SDK events: the SDK lives as long as the
// world, the manager may not, so every handler holds a reference and does nothing once the
// manager is gone. Private to game/ads.
#pragma once

#include <limits>

#include "engine/core/ref.h"

namespace game {

class AdsMediationManager;

// The app-open clock's starting value: the earliest time there is.
inline constexpr double kMinimumUtcTime = std::numeric_limits<double>::lowest();

// A handler taking the event's arguments and calling a no-argument member.
template <class... Args>
auto alive(AdsMediationManager* manager, void (AdsMediationManager::*member)()) {
    return [self = engine::Ref<AdsMediationManager>(manager), member](Args...) {
        if (AdsMediationManager* m = self.get()) (m->*member)();
    };
}

// A handler passing the event's arguments on to a member.
template <class... Args>
auto aliveWith(AdsMediationManager* manager, void (AdsMediationManager::*member)(Args...)) {
    return [self = engine::Ref<AdsMediationManager>(manager), member](Args... args) {
        if (AdsMediationManager* m = self.get()) (m->*member)(args...);
    };
}

}  // namespace game
