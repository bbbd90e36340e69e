/*
 * Ties the ad's visibility to this object's enabled state, holding one manager reference between
 * the callbacks.
 */
#include "game/ads/show_medium_rectangle.h"

#include "game/common/services.h"

namespace game {

void ShowMediumRectangle::onCreate() {
    mediation = AdsMediationManager::Instance ? AdsMediationManager::Instance.get()
                                              : world().findObjectOfType<AdsMediationManager>();
}

void ShowMediumRectangle::onEnable() {
    // Looks again because the manager may not have existed at creation; without network nothing is
    // requested.
    if (!mediation) mediation = AdsMediationManager::Instance;
    if (mediation && networkReachable()) mediation->ShowMRecAds();
}

void ShowMediumRectangle::onDisable() {
    if (mediation) mediation->HideMRecAds();
}

}  // namespace game
