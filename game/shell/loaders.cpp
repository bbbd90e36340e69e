#include "game/shell/loaders.h"

#include "engine/base/log.h"
#include "game/common/game_modes.h"
#include "game/common/services.h"
#include "game/common/stored_keys.h"

namespace game {

void Loading_AdsSDK::describe(engine::TypeBuilder<Loading_AdsSDK>& t) {
    t.field("sceneToLoad", &Loading_AdsSDK::sceneToLoad).atLeast(1);
    t.field("fillImage", &Loading_AdsSDK::fillImage);
    t.field("percentage", &Loading_AdsSDK::percentage);
    t.field("ShowAds", &Loading_AdsSDK::ShowAds);
    t.field("tip", &Loading_AdsSDK::tip);
    t.field("tipsByMode", &Loading_AdsSDK::tipsByMode);
    t.operation("Load", &Loading_AdsSDK::Load);
}

void Loading_AdsSDK::onFirstFrame() {
    int mode = settings().getInt(keys::Mode);
    if (mode < 0 || mode >= static_cast<int>(sceneToLoad.size())) {
        // A stored mode this loader has no scene for: say so and take the first entry rather
        // than leave the player on a loading screen.
        engine::logError("{}: no scene for \"Mode\" = {} (the list has {}); loading {}",
                         gameObject().path(), mode, sceneToLoad.size(), sceneToLoad.front());
        mode = 0;
    }
    if (engine::Label* label = tip.get();
        label && mode < static_cast<int>(tipsByMode.size()) && !tipsByMode[mode].empty())
        label->text = tipsByMode[mode];
    if (auto* s = scenes()) {
        async = s->loadSceneAsync(sceneToLoad[mode]);
        async->allowSceneActivation = true;
    }
    Load();
}

void Loading_AdsSDK::onFrame() {
    Load();
}

void Loading_AdsSDK::Load() {
    if (!async) return;
    // Every frame rather than in 1.5 s passes: a load shorter than one pass would otherwise
    // leave the bar at 0 until the next scene replaces it.
    const float p = async->progress;
    if (engine::Image* bar = fillImage.get()) bar->fillAmount = p >= 0.9f ? 1.0f : p;
    if (p >= 0.9f) async->allowSceneActivation = true;
    if (engine::Label* label = percentage.get())
        label->text = std::to_string(static_cast<int>(p * 100.0f)) + "%";
}

void SceneLoading::onFirstFrame() {
    loadScene(sceneIndexForMode(settings().getInt(keys::Mode)));
}

}  // namespace game
