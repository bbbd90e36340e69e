// GameLevelManager: the panel buttons, the four pending actions the ad manager runs on an
// interstitial, and the rewarded-video unlocks of goat looks and items.
#include <string>

#include "engine/audio/audio.h"
#include "engine/base/log.h"
#include "engine/runtime/analytics_service.h"
#include "engine/ui/widgets.h"
#include "game/common/game_modes.h"
#include "game/common/services.h"
#include "game/common/stored_keys.h"
#include "game/goat/game_level_manager.h"
#include "game/goat/package_seams.h"

namespace game {

namespace {
std::string storedLevel() {
    return std::to_string(settings().getInt(keys::CurrentLevel));
}
}  // namespace

void GameLevelManager::Restart() {
    engine::logEvent("Restart_Level_" + storedLevel());
    loadScene(sceneIds::kGoatGameplayIndex);
}

void GameLevelManager::Paused() {
    setActive(Pause, true);
    engine::logEvent("Paused_Level_" + storedLevel());
}

void GameLevelManager::Resume() {
    setActive(Pause, false);
    engine::logEvent("Resume_Level_" + storedLevel());
}

void GameLevelManager::Home() {
    engine::logEvent("Home_Level_" + storedLevel());
    loadScene(sceneIds::kGoatMainMenuIndex);
}

void GameLevelManager::ChangeMode(int n) {
    SceneLoad = true;
    settings().setInt(keys::Mode, n);
    engine::logEvent("Shuffle_Mode_" + std::to_string(n));
}

void GameLevelManager::WatchToSkip() {
    Skiped = true;
    setActive(SkipLoading, true);
}

void GameLevelManager::SkipTutotial() {
    setActive(CutSceneCanvas, false);
    setActive(CountinuePanel, true);
}

void GameLevelManager::AdloadingFire() {
    FireBool = true;
    setActive(GetWaterMelon, true);
}

void GameLevelManager::PlaySound() {
    if (auto* ambient = gameObject().get<engine::AudioSource>()) ambient->play();
}

void GameLevelManager::Crosspromotion() {
    if (CrossPromotionLinks.empty() || !networkReachable()) return;
    if (auto* platform = platformService()) platform->openUrl(CrossPromotionLinks.front());
}

// ---- Pending actions, run by the ad manager ----

void GameLevelManager::UpdateFireUpdate() {
    FireBool = false;
    setActive(GetWaterMelon, false);
    showCount(TotalFireText, ammunition());
}

void GameLevelManager::UpdateHealth() {
    if (auto* health = playerHealth.get()) health->setValue(1.0f);
    HealthBool = false;
    setActive(GetHealth, false);
}

void GameLevelManager::DelayOfSkip() {
    Skiped = false;
    invoke("Skip", 0.5);
}

void GameLevelManager::AfterWatchSceneload() {
    SceneLoad = false;
    setActive(Sceneloading, true);
}

// ---- Rewarded-video unlocks ----

void GameLevelManager::WatchToGetGoat(int n) {
    seams::setRewardNumber(n);
    seams::showPlayerUnlockVideo();
}

// The reward number was set when the pickup was touched.
void GameLevelManager::ChangeTexture() {
    seams::showPlayerUnlockVideo();
}

void GameLevelManager::Unlock_AfterWatch(int index) {
    if (index >= 0 && index <= 2) {
        if (index < static_cast<int>(AllGoatMaterial.size())) {
            if (engine::Material* m = GoatMeterial.get())
                m->setMainTexture(AllGoatMaterial[static_cast<std::size_t>(index)]);
        } else {
            engine::logWarning("GameLevelManager: unlock {} names no goat texture (there are {})",
                               index, AllGoatMaterial.size());
        }
    } else if (index >= 3 && index - 3 < static_cast<int>(GoatItems.size())) {
        setActive(GoatItems[static_cast<std::size_t>(index - 3)], true);
    } else {
        engine::logWarning("GameLevelManager: unlock {} names no goat item (there are {})", index,
                           GoatItems.size());
    }
    if (engine::GameObject* player = Player.get())
        if (engine::GameObject* third = player->child(2)) third->setActive(true);
    if (engine::GameObject* pickup = TakenObject.get()) pickup->setActive(false);
}

}  // namespace game
