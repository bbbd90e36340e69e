// Gun_UiManager: the runner scene's screens. The start panel, the in-game counters, the delayed
// win and loss panels (the first result of a run decides, later requests do nothing), next,
// retry, home, the skip by rewarded video, and the switch to another mode behind an
// interstitial (or at the loading panel's close when none shows). Every result and navigation
// step logs an analytics event.
#pragma once

#include "engine/content/content_library.h"
#include "engine/core/reflection.h"
#include "engine/ui/widgets.h"

namespace game {

class Gun_UiManager : public engine::Behaviour {
    MENAGERIE_BEHAVIOUR(Gun_UiManager)

    static constexpr double kWinDelay = 1.0;
    static constexpr double kLoseDelay = 3.0;
    static constexpr double kHomeDelay = 0.5;
    static constexpr double kMoneyAnimLife = 2.0;

    static engine::Ref<Gun_UiManager> instance;
    engine::ObjectRef winpanel, losepanel, ingame, swipe, select_weapons, Sceneloading, HomeLoading;
    engine::Ref<engine::Label> level_nbr_txt, level_nbr_win_panel;
    engine::Ref<engine::WorldText> counter;  // the squad count, above the squad
    engine::Ref<engine::Label> txt_mmoney;
    engine::TemplateRef money_anim;
    engine::ObjectRef Player;
    bool SceneLoad = false;
    int CurrentLevel = 0;
    // A mode change waits to load: behind the interstitial, or when the loading panel closes.
    bool pendingMode = false;

    static void describe(engine::TypeBuilder<Gun_UiManager>& t);
    void onCreate() override;
    void onFirstFrame() override;

    void counter_ui(int cnt);
    void show_win();
    void show_lose();
    void show_lose_direct();
    void instantiate_money_anim();
    void increase_money();
    void AfterWatchSceneload();

    void hide_swipe_panel();
    void btn_weapons();
    void btn_retry();
    void inrestart();
    void btn_next();
    void HomePLay();
    void Skip();
    void GiveReward();
    void ChangeMode(int _Modi_Num);
    void OpenURL(std::string url);

    // A result has been asked for in this run (the first one decides).
    bool resultDecided() const { return resultDecided_; }

  private:
    void listenToInterstitials();
    void showCoins();
    void showResultPanel(engine::ObjectRef& panel, const char* event);
    void setPlayerFrozen(bool frozen);
    void loadPendingMode();
    bool resultDecided_ = false;
};

}  // namespace game
