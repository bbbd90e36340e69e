/*
 * Runs the loading panel from opening to closing. onEnable finds the ad manager, picks the fill
 * rate and asks for ads; onAfterFrame advances the bar and, once it is full, shows the ads and
 * deactivates the panel; onDisable then restores the surroundings and tells the interstitial
 * listeners.
 */
#include "game/ads/loading_delay.h"

#include <fmt/format.h>
#include <algorithm>
#include <cmath>

#include "engine/audio/audio.h"
#include "engine/base/log.h"
#include "engine/ui/widgets.h"
#include "game/ads/interstitial_listeners.h"
#include "game/ads/rewarded_video_adz.h"
#include "game/common/services.h"

namespace game {

engine::Ref<LoadingDelay> LoadingDelay::Ins;

void LoadingDelay::describe(engine::TypeBuilder<LoadingDelay>& t) {
    t.field("mediation", &LoadingDelay::mediation);
    t.field("once", &LoadingDelay::once);
    t.field("SliderBar", &LoadingDelay::SliderBar);
    t.field("loadingText", &LoadingDelay::loadingText);
    t.field("IsMediumRactangle", &LoadingDelay::IsMediumRactangle);
    t.field("IsMediumOnPanel", &LoadingDelay::IsMediumOnPanel);
    t.field("MediumShowOnDisAble", &LoadingDelay::MediumShowOnDisAble);
    t.field("JustMediumHide", &LoadingDelay::JustMediumHide);
    t.field("IsInterStitial", &LoadingDelay::IsInterStitial);
    t.field("IsRewardVideo", &LoadingDelay::IsRewardVideo);
    t.field("Loading_Time", &LoadingDelay::Loading_Time);
    t.field("character", &LoadingDelay::character);
    t.field("CharacterCheck", &LoadingDelay::CharacterCheck);
    t.operation("GiveRewar", &LoadingDelay::GiveRewar);
}

void LoadingDelay::onCreate() {
    Ins = this;
}

void LoadingDelay::onEnable() {
    world().time().timeScale = 1;
    // Looked up afresh at each opening; the world search covers an Instance that is not set yet.
    mediation = AdsMediationManager::Instance ? AdsMediationManager::Instance.get()
                                              : world().findObjectOfType<AdsMediationManager>();
    once = false;
    if (!mediation || !networkReachable()) return;  // the bar still fills, at the current rate

    // The rate is chosen here once, so an ad that becomes ready while the bar fills does not speed
    // it up. When both formats are wanted, one ready ad is enough for the fast rate.
    if (IsInterStitial && mediation->IsInterstitialReady())
        Loading_Time = kFastFill;
    else
        mediation->LoadInterstitial();  // asked for even when this panel ends in no interstitial
    if (IsMediumRactangle) mediation->ShowMRecAds();
    if (IsRewardVideo && mediation->IsRewardedReady())
        Loading_Time = kFastFill;
    else
        mediation->LoadRewardedAd();
}

void LoadingDelay::onAfterFrame() {
    if (once) {
        gameObject().setActive(false);
        return;
    }
    // At kFastFill and 60 frames a second each frame adds 7 * 0.1 / 60, about 0.0117, so the bar
    // needs about 86 frames.
    setBarValue(barValue() + time().deltaTime * 0.1f * Loading_Time);
    if (loadingText)
        loadingText->text = fmt::format("<size=25>{}%</size>", std::lround(barValue() * 100));
    // The exact test relies on the value stopping at 1: without a slider setBarValue clamps 1.004
    // to 1.0, and a slider must likewise end at 1.
    if (barValue() != 1.0f) return;

    if (mediation && networkReachable()) {
        if (IsInterStitial) mediation->ShowInterstitial();
        // The reward reaches the dispatcher even if this panel is gone by then.
        if (IsRewardVideo) mediation->ShowRewarded([] { RewardedVideoAdz::GiveRewardIfPresent(); });
    }
    // The reset prepares the next opening: it starts from an empty bar and, if onEnable returns
    // early without a network, at the slow rate.
    once = true;
    setBarValue(0);
    if (loadingText) loadingText->text = "0";
    Loading_Time = kSlowFill;
    gameObject().setActive(false);
}

void LoadingDelay::onDisable() {
    world().time().timeScale = 1;
    // IsMediumOnPanel keeps the rectangle up after closing only while the other two flags are
    // clear; either of them hides it regardless.
    if (AdsMediationManager* ads = mediation.get()) {
        if (IsMediumRactangle && !IsMediumOnPanel) ads->HideMRecAds();
        if (MediumShowOnDisAble) ads->HideMRecAds();
        if (JustMediumHide) ads->HideMRecAds();
    }
    if (CharacterCheck && character) character->setActive(true);
    // Sent on every disable, including when the panel is closed before its bar is full.
    InterstitialListeners::notifyLoadingPanelClosed();
    if (auto* audio = world().service<engine::AudioSystem>()) audio->setMasterVolume(1);
}

void LoadingDelay::GiveRewar() {
    RewardedVideoAdz::GiveRewardIfPresent();
}

float LoadingDelay::barValue() const {
    return SliderBar ? SliderBar->value : unslidValue_;
}

void LoadingDelay::setBarValue(float value) {
    if (SliderBar)
        SliderBar->setValue(value);
    else
        unslidValue_ = std::clamp(value, 0.0f, 1.0f);
}

}  // namespace game
