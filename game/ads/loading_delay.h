// An ad-backed "loading" panel: while its bar fills, the wanted ad is loaded; when the bar is
// full it shows an interstitial and/or a rewarded video and closes itself. The bar fills much
// faster when the wanted ad is already loaded. LoadingDelay owns only its panel; rewards go
// through the ad manager and the rewarded-video dispatcher.
#pragma once

#include "engine/core/reflection.h"
#include "game/ads/ads_mediation_manager.h"

namespace engine {
class Label;
class Slider;
}  // namespace engine

namespace game {

class LoadingDelay : public engine::Behaviour {
    MENAGERIE_BEHAVIOUR(LoadingDelay)

    static constexpr float kSlowFill = 1.2f;  // about 8.3 s to fill
    static constexpr float kFastFill = 7.0f;  // about 1.4 s: the ad is waiting

    static engine::Ref<LoadingDelay> Ins;  // the panel created last
    engine::Ref<AdsMediationManager> mediation;
    bool once = false;
    engine::Ref<engine::Slider> SliderBar;  // 0..1
    engine::Ref<engine::Label> loadingText;
    bool IsMediumRactangle = false;
    bool IsMediumOnPanel = false;
    bool MediumShowOnDisAble = false;
    bool JustMediumHide = false;
    bool IsInterStitial = false;
    bool IsRewardVideo = false;
    float Loading_Time = kSlowFill;
    engine::ObjectRef character;
    bool CharacterCheck = false;

    static void describe(engine::TypeBuilder<LoadingDelay>& t);

    void onCreate() override;
    void onEnable() override;
    void onAfterFrame() override;
    void onDisable() override;

    // The rewarded-video callback of a panel: the dispatcher grants its reward type.
    void GiveRewar();

  private:
    float barValue() const;
    void setBarValue(float value);
    float unslidValue_ = 0;  // the bar's value when the panel has no slider
};

}  // namespace game
