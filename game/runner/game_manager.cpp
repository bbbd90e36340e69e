#include "game/runner/game_manager.h"

#include "engine/base/log.h"
#include "engine/input/input.h"
#include "game/common/developer_keys.h"
#include "game/common/services.h"
#include "game/common/store_notice.h"
#include "game/common/stored_counter.h"
#include "game/common/stored_keys.h"
#include "game/runner/gun_game_controller.h"

namespace game {

namespace {
constexpr int kDeveloperCoins = 5000;
}  // namespace

engine::Ref<GameManager> GameManager::instance;

void GameManager::describe(engine::TypeBuilder<GameManager>& t) {
    t.operation("resetall", &GameManager::resetall);
}

void GameManager::onCreate() {
    if (auto* p = platformService()) p->setOrientation(engine::ScreenOrientation::Portrait);
    if (instance && instance.get() != this) {
        // The duplicate still goes on to onstartfirsttime below. That matters after resetall,
        // since the kept copy does not go through onCreate again.
        world().destroy(gameObject());
    } else {
        instance = this;
        world().keepAcrossScenes(gameObject());
    }
    onstartfirsttime();
}

void GameManager::onstartfirsttime() {
    auto& s = settings();
    if (s.hasKey(keys::firsttime_genaral)) return;
    // One commit, and the marker last within it: a marker is never found without its values.
    saveTogether(
        [&] {
            s.setInt(keys::level_general, 0);
            s.setInt(keys::devil, 0);
            s.setInt(keys::coin, 0);
            s.setInt(numberedKey(keys::skin, 0), 1);
            s.setInt(keys::activSkin, 0);
            s.setInt(keys::count, 1);
            s.setInt(keys::firsttime_genaral, 0);
        },
        kProgressNotSaved);
}

void GameManager::resetall() {
    settings().deleteKey(keys::firsttime_genaral);
    reloadActiveScene();
}

bool GameManager::developerKeysActive() {
    return developerKeysAllowed() && Gun_GameController::instance;
}

void GameManager::onFrame() {
    // Only the kept copy listens, so a duplicate on its way out cannot handle the same key press a
    // second time.
    if (instance.get() != this || !developerKeysActive()) return;
    auto* input = world().service<engine::Input>();
    if (!input) return;
    if (input->keyDown("U")) {
        setcoin(kDeveloperCoins);
        reloadActiveScene();
    }
    if (input->keyDown("A")) resetall();
    if (input->keyDown("N")) {
        setLevel(saturatingAdd(getlevel(), 1));
        reloadActiveScene();
    }
}

void GameManager::reloadActiveScene() {
    // Without a scene service nothing reloads, but the settings the caller has already changed
    // stay changed.
    if (auto* s = scenes()) s->reloadActiveScene();
}

int GameManager::getlevel() {
    return settings().getInt(keys::level_general);
}
void GameManager::setLevel(int lv) {
    settings().setInt(keys::level_general, lv);
}
int GameManager::get_devil_count() {
    return settings().getInt(keys::devil);
}
void GameManager::set_devil_count(int dv) {
    settings().setInt(keys::devil, dv);
}
int GameManager::getcoin() {
    return settings().getInt(keys::coin);
}
void GameManager::setcoin(int nbr) {
    settings().setInt(keys::coin, nbr);
}
int GameManager::getskin(int numSkin) {
    return settings().getInt(numberedKey(keys::skin, numSkin));
}
// Stores a flag per skin number, apart from the selection in setactivSkin; changing one does not
// change the other.
void GameManager::setskin(int numSkin, int active) {
    settings().setInt(numberedKey(keys::skin, numSkin), active);
}
int GameManager::getactivSkin() {
    return settings().getInt(keys::activSkin);
}
void GameManager::setactivSkin(int activSkin) {
    settings().setInt(keys::activSkin, activSkin);
}
int GameManager::getcountActive() {
    return settings().getInt(keys::count);
}
void GameManager::setcountActive(int nbr) {
    settings().setInt(keys::count, nbr);
}

}  // namespace game
