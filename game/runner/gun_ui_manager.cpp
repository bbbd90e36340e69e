#include "game/runner/gun_ui_manager.h"

#include <string>

#include "engine/audio/audio.h"
#include "engine/base/log.h"
#include "engine/physics_components/physics_components.h"
#include "engine/runtime/analytics_service.h"
#include "game/ads/ads_mediation_manager.h"
#include "game/ads/interstitial_listeners.h"
#include "game/ads/rewarded_video_adz.h"
#include "game/common/game_modes.h"
#include "game/common/object_switches.h"
#include "game/common/services.h"
#include "game/common/stored_counter.h"
#include "game/common/stored_keys.h"
#include "game/runner/game_manager.h"
#include "game/runner/gun_player.h"
#include "game/runner/runner_ad_rewards.h"
#include "game/runner/runner_rules.h"
#include "game/runner/sound_manager.h"

namespace game {

namespace {

// The wait after a loading panel closes for its interstitial to come on screen; with none by
// then, the chosen mode loads without one.
constexpr double kInterstitialGrace = 0.25;

// Event names carry the stored level as it is, without the one that the captions add: a stored 0
// ends the name in "0".
std::string storedLevel() {
    return std::to_string(settings().getInt(keys::level));
}

void reloadActiveScene() {
    if (auto* s = scenes()) s->reloadActiveScene();
}

}  // namespace

engine::Ref<Gun_UiManager> Gun_UiManager::instance;

// The strings are the names under which the reflection system knows these members, so renaming a
// C++ member does not require changing its string. resultDecided_ is left out because it is pure
// run state.
void Gun_UiManager::describe(engine::TypeBuilder<Gun_UiManager>& t) {
    using U = Gun_UiManager;
    t.field("winpanel", &U::winpanel);
    t.field("losepanel", &U::losepanel);
    t.field("ingame", &U::ingame);
    t.field("swipe", &U::swipe);
    t.field("select_weapons", &U::select_weapons);
    t.field("Sceneloading", &U::Sceneloading);
    t.field("HomeLoading", &U::HomeLoading);
    t.field("level_nbr_txt", &U::level_nbr_txt);
    t.field("level_nbr_win_panel", &U::level_nbr_win_panel);
    t.field("counter", &U::counter);
    t.field("txt_mmoney", &U::txt_mmoney);
    t.field("money_anim", &U::money_anim);
    t.field("Player", &U::Player);
    t.field("SceneLoad", &U::SceneLoad);
    t.field("CurrentLevel", &U::CurrentLevel);
    t.field("pendingMode", &U::pendingMode);
    t.operation("counter_ui", &U::counter_ui);
    t.operation("show_win", &U::show_win);
    t.operation("show_lose", &U::show_lose);
    t.operation("show_lose_direct", &U::show_lose_direct);
    t.operation("instantiate_money_anim", &U::instantiate_money_anim);
    t.operation("increase_money", &U::increase_money);
    t.operation("AfterWatchSceneload", &U::AfterWatchSceneload);
    t.operation("hide_swipe_panel", &U::hide_swipe_panel);
    t.operation("btn_weapons", &U::btn_weapons);
    t.operation("btn_retry", &U::btn_retry);
    t.operation("inrestart", &U::inrestart);
    t.operation("btn_next", &U::btn_next);
    t.operation("HomePLay", &U::HomePLay);
    t.operation("Skip", &U::Skip);
    t.operation("GiveReward", &U::GiveReward);
    t.operation("ChangeMode", &U::ChangeMode);
    t.operation("OpenURL", &U::OpenURL);
}

// Set at creation so that other behaviours can reach the screens before this one's first frame.
void Gun_UiManager::onCreate() {
    instance = this;
}

void Gun_UiManager::onFirstFrame() {
    instance = this;
    // Levels count from 0 but read from 1: level 0 shows as "LEVEL 1". The saturating add keeps
    // the largest int from wrapping to a negative caption.
    const std::string caption =
        "LEVEL " + std::to_string(saturatingAdd(GameManager::getlevel(), 1));
    if (level_nbr_txt) level_nbr_txt->text = caption;
    if (level_nbr_win_panel) level_nbr_win_panel->text = caption;
    showCoins();
    listenToInterstitials();
}

// The callbacks hold a Ref and check it on each call, because an ad event can arrive after this
// object is gone.
void Gun_UiManager::listenToInterstitials() {
    InterstitialListener listener;
    listener.displayed = [self = engine::Ref<Gun_UiManager>(this)] {
        // SceneLoad is set only by ChangeMode, so an interstitial shown for another reason does
        // not start a mode load.
        if (Gun_UiManager* ui = self.get(); ui && ui->SceneLoad) ui->AfterWatchSceneload();
    };
    listener.displayFailed = [self = engine::Ref<Gun_UiManager>(this)] {
        // Only SceneLoad is cleared here. pendingMode stays set, so the close of the loading panel
        // still completes the mode change without an ad.
        if (Gun_UiManager* ui = self.get()) ui->SceneLoad = false;
    };
    listener.loadingPanelClosed = [self = engine::Ref<Gun_UiManager>(this)] {
        Gun_UiManager* ui = self.get();
        if (!ui) return;
        // Undoes the freeze from ChangeMode, and does so before the pendingMode test, so the squad
        // is released even when the interstitial has already completed the change.
        ui->setPlayerFrozen(false);
        if (!ui->pendingMode) return;
        // The interstitial, if one shows, is reported within a frame or two: wait for it a
        // moment, then load the mode without it.
        ui->invokeRealtime("PendingMode", kInterstitialGrace, [self] {
            // pendingMode is tested again after the wait: if the interstitial appeared meanwhile,
            // AfterWatchSceneload has cleared it and the mode is not loaded twice.
            if (Gun_UiManager* later = self.get(); later && later->pendingMode)
                later->loadPendingMode();
        });
    };
    InterstitialListeners::add(*this, std::move(listener));
}

void Gun_UiManager::showCoins() {
    if (txt_mmoney) txt_mmoney->text = std::to_string(GameManager::getcoin());
}

void Gun_UiManager::counter_ui(int cnt) {
    if (counter) counter->text = std::to_string(cnt);
}

// ---- Results ----

void Gun_UiManager::show_win() {
    if (resultDecided_) return;
    // Set before the delay starts, not when the panel opens. A loss requested half a second after
    // a win is therefore dropped, although no panel is visible yet.
    resultDecided_ = true;
    invoke("WinPanel", kWinDelay, [this] { showResultPanel(winpanel, "Runner_Win_Level_"); });
}

void Gun_UiManager::show_lose() {
    if (resultDecided_) return;
    resultDecided_ = true;
    invoke("LosePanel", kLoseDelay, [this] { showResultPanel(losepanel, "Runner_Fail_Level_"); });
}

// Shows the loss panel at once. It neither checks nor claims the result, and it logs no event.
void Gun_UiManager::show_lose_direct() {
    setActive(losepanel, true);
    setActive(ingame, false);
}

void Gun_UiManager::showResultPanel(engine::ObjectRef& panel, const char* event) {
    setActive(panel, true);
    setActive(ingame, false);
    // The level is read when the panel opens, so the event carries the level stored at that
    // moment, not at the moment the result was decided.
    engine::logEvent(event + storedLevel());
}

// ---- Coins ----

void Gun_UiManager::instantiate_money_anim() {
    engine::GameObject* parent = ingame.get();
    // The copy is parented to the in-game panel, so without that panel or the template nothing is
    // created.
    if (!money_anim || !parent) return;
    if (engine::GameObject* copy = engine::instantiate(money_anim, parent))
        world().destroy(*copy, kMoneyAnimLife);
}

void Gun_UiManager::increase_money() {
    addToStoredCounter(keys::coin, runner_rules::kCoinsPerEnemy);
    // The label is read back through GameManager rather than summed here, so it shows the stored
    // total.
    showCoins();
}

// ---- Buttons ----

void Gun_UiManager::hide_swipe_panel() {
    // With no squad alive the run does not start, but the panels still switch.
    if (Gun_Player* squad = Gun_Player::Ins.get()) squad->Game_Run();
    setActive(ingame, true);
    setActive(swipe, false);
}

void Gun_UiManager::btn_weapons() {
    setActive(select_weapons, true);
    setActive(swipe, false);
}

void Gun_UiManager::btn_retry() {
    // Time is put back to normal speed first, so that a paused or slowed run does not pass its
    // scale on to the next.
    world().time().timeScale = 1;
    reloadActiveScene();
}

void Gun_UiManager::inrestart() {
    btn_retry();
}

void Gun_UiManager::btn_next() {
    world().time().timeScale = 1;
    // The new level must be set before the reload, because onFirstFrame reads it for the captions.
    // The event below is logged after both and so names the level being entered.
    GameManager::setLevel(saturatingAdd(GameManager::getlevel(), 1));
    reloadActiveScene();
    engine::logEvent("Runner_Next_Level_" + storedLevel());
}

void Gun_UiManager::HomePLay() {
    setActive(HomeLoading, true);
    invoke("HomeLoad", kHomeDelay, [] { loadScene(std::string(sceneIds::GoatMainMenu)); });
    engine::logEvent("Runner_Home_Level_" + storedLevel());
}

void Gun_UiManager::Skip() {
    if (!networkReachable()) return;
    // Only a ready video: the runner has no loading panel to offer while one loads.
    AdsMediationManager* ads = AdsMediationManager::Instance.get();
    if (!ads || !ads->IsRewardedReady()) return;
    RewardedVideoAdz::request(runner_rewards::kLevelSkip);
}

void Gun_UiManager::GiveReward() {
    world().time().timeScale = 1;
    CurrentLevel = addToStoredCounter(keys::level, 1);
    loadScene(sceneIds::kRunnerIndex);
}

// ---- Mode change ----

void Gun_UiManager::ChangeMode(int _Modi_Num) {
    SceneLoad = true;
    pendingMode = true;
    settings().setInt(keys::Mode, _Modi_Num);
    setPlayerFrozen(true);
    if (auto* audio = world().service<engine::AudioSystem>()) audio->setMasterVolume(0);
}

void Gun_UiManager::AfterWatchSceneload() {
    SceneLoad = false;
    loadPendingMode();
}

// Clearing pendingMode makes a grace callback still waiting do nothing. This step only activates
// the Sceneloading object; the mode number is already in the settings.
void Gun_UiManager::loadPendingMode() {
    pendingMode = false;
    setActive(Sceneloading, true);
}

// A kinematic body is not moved by forces or gravity, which holds the squad in place. A missing
// player or body is ignored.
void Gun_UiManager::setPlayerFrozen(bool frozen) {
    if (engine::GameObject* squad = Player.get())
        if (auto* body = squad->get<engine::Rigidbody>()) body->setKinematic(frozen);
}

void Gun_UiManager::OpenURL(std::string url) {
    if (auto* p = platformService()) p->openUrl(url);
}

}  // namespace game
