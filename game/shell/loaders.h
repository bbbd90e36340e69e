// The two scene loaders: Loading_AdsSDK loads the scene its list names for the stored "Mode"
// behind a progress bar; SceneLoading picks scene 3 for the runner and scene 2 otherwise.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/content/scene_manager.h"
#include "engine/core/reflection.h"
#include "engine/ui/widgets.h"

namespace game {

// ---- Loading_AdsSDK: asynchronous load of sceneToLoad["Mode"] with a filling bar ----
class Loading_AdsSDK : public engine::Behaviour {
    MENAGERIE_BEHAVIOUR(Loading_AdsSDK)
    std::vector<engine::SceneName> sceneToLoad;  // scene names by "Mode"
    engine::Ref<engine::Image> fillImage;        // the bar, drawn with a fill amount 0..1
    engine::Ref<engine::Label> percentage;       // "45%"
    bool ShowAds = false;                        // not consulted
    std::shared_ptr<engine::AsyncLoad> async;
    // A tip that fits the game being loaded: `tipsByMode`["Mode"] goes into `tip` (an empty
    // entry, or none, leaves the tip as the scene has it).
    engine::Ref<engine::Label> tip;
    std::vector<std::string> tipsByMode;

    static void describe(engine::TypeBuilder<Loading_AdsSDK>& t);

    void onFirstFrame() override;
    void onFrame() override;  // the bar and label follow the load
    // One pass of the progress display: the bar to the load's progress (full once the scene is
    // ready) and the label to its whole percentage.
    void Load();
};

// ---- SceneLoading: synchronous load by "Mode" on its first frame ----
class SceneLoading : public engine::Behaviour {
    MENAGERIE_BEHAVIOUR(SceneLoading)
    void onFirstFrame() override;
};

}  // namespace game
