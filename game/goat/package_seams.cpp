#include "game/goat/package_seams.h"

#include "engine/base/log.h"
#include "game/ads/rewarded_video_adz.h"
#include "game/goat/goat_ad_rewards.h"
#include "game/packages/animal_controller.h"
#include "game/packages/minimap.h"
#include "game/packages/path_follower.h"
#include "game/packages/projectile_launcher.h"

namespace game::seams {

namespace {
template <class T>
T* onOrBelow(engine::GameObject* object) {
    // Null comes back for a null object too, so callers test one pointer for both cases.
    if (!object) return nullptr;
    if (T* t = object->get<T>()) return t;
    return object->getInChildren<T>(true);
}
}  // namespace

void setControl(engine::GameObject* goat, bool enabled) {
    if (auto* controller = onOrBelow<AnimalController>(goat)) controller->setEnabled(enabled);
}

void setRunning(engine::GameObject* rival, bool enabled) {
    if (auto* follower = onOrBelow<PathFollower>(rival)) follower->setEnabled(enabled);
}

int ammunition(engine::GameObject* goat) {
    auto* launcher = onOrBelow<ProjectileLauncher>(goat);
    return launcher ? launcher->ammunition : 0;
}

void addAmmunition(engine::GameObject* goat, int amount) {
    if (auto* launcher = onOrBelow<ProjectileLauncher>(goat)) launcher->AddAmmunition(amount);
}

void registerForHighlighting(engine::GameObject* minimap, engine::GameObject& animal) {
    if (auto* renderer = onOrBelow<MinimapRenderer>(minimap))
        renderer->registerForHighlighting(animal);
}

void setRewardNumber(int number) {
    RewardedVideoAdz::_NumberType = number;
}

void showPlayerUnlockVideo() {
    RewardedVideoAdz::request(goat_rewards::kPlayerUnlock);
}

}  // namespace game::seams
