// Shows the medium-rectangle ad while its panel is visible and hides it when the panel goes.
#pragma once

#include "engine/core/reflection.h"
#include "game/ads/ads_mediation_manager.h"

namespace game {

class ShowMediumRectangle : public engine::Behaviour {
    MENAGERIE_BEHAVIOUR(ShowMediumRectangle)

    engine::Ref<AdsMediationManager> mediation;

    static void describe(engine::TypeBuilder<ShowMediumRectangle>& t) {
        t.field("mediation", &ShowMediumRectangle::mediation);
    }

    void onCreate() override;
    void onEnable() override;
    void onDisable() override;
};

}  // namespace game
