#include "game/shell/loaders.h"

#include "engine/base/log.h"
#include "engine/ui/tween.h"
#include "game/common/game_modes.h"
#include "game/common/services.h"
#include "game/common/stored_keys.h"

namespace game {

void Loading_AdsSDK::describe(engine::TypeBuilder<Loading_AdsSDK>& t) {
    t.field("sceneToLoad", &Loading_AdsSDK::sceneToLoad).atLeast(1);
    t.field("fillImage", &Loading_AdsSDK::fillImage);
    t.field("percentage", &Loading_AdsSDK::percentage);
    t.field("ShowAds", &Loading_AdsSDK::ShowAds);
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
    if (auto* s = scenes()) {
        async = s->loadSceneAsync(sceneToLoad[mode]);
        async->allowSceneActivation = true;
    }
    Load();
}

void Loading_AdsSDK::Load() {
    if (!async) return;
    float p = async->progress;
    auto* tweens = world().service<engine::Tweens>();
    engine::Image* bar = fillImage.get();
    engine::Ref<Loading_AdsSDK> self(this);
    if (p >= 0.9f) {
        if (tweens && bar)
            tweens->fillAmount(*bar, 1.0f, 1.0f).onComplete([self] {
                if (auto* me = self.get(); me && me->async) me->async->allowSceneActivation = true;
            });
    } else if (tweens && bar) {
        tweens->fillAmount(*bar, p, 1.0f).onComplete([self] {
            if (auto* me = self.get()) me->invoke("Load", 0.5);
        });
    } else {
        invoke("Load", 1.5);  // no bar to animate: keep the same rhythm
    }
    if (engine::Label* label = percentage.get())
        label->text = std::to_string(static_cast<int>(p * 100.0f)) + "%";
}

void SceneLoading::onFirstFrame() {
    if (auto* s = scenes()) s->loadScene(sceneIndexForMode(settings().getInt(keys::Mode)));
}

}  // namespace game
