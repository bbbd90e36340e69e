#include "game/hunting/world_zones.h"

#include "game/ads/rewarded_video_adz.h"
#include "game/common/stored_counter.h"
#include "game/common/stored_keys.h"
#include "game/hunting/gamemanager_open.h"
#include "game/hunting/hunting_rewards.h"

namespace game {

namespace {
constexpr int kFreeCash = 100;
}

bool touchedByPlayer(const engine::Contact& contact) {
    // Starts at the touched object and climbs its parents, so a collider on a limb counts when the
    // tag sits on the root. A null other gives false.
    for (engine::GameObject* o = contact.other; o; o = o->parent())
        if (o->compareTag("Animal")) return true;
    return false;
}

void ModeCollider::onTriggerEnter(const engine::Contact& contact) {
    if (!touchedByPlayer(contact)) return;
    if (Gamemanager_open* m = Gamemanager_open::instance.get()) m->ModePanelON();
}

void pileofcoins::onTriggerEnter(const engine::Contact& contact) {
    if (!touchedByPlayer(contact)) return;
    if (Gamemanager_open* m = Gamemanager_open::instance.get()) {
        m->coins_panel();
        m->DifferentSoundsOF();
    }
}

void attackesfreeopen::onTriggerEnter(const engine::Contact& contact) {
    if (!touchedByPlayer(contact)) return;
    if (Gamemanager_open* m = Gamemanager_open::instance.get()) {
        m->Attack_Panel_ON();
        m->DifferentSoundsOF();
    }
}

void TimeManager_ForCoins::onEnable() {
    world().time().timeScale = 0;
}

void TimeManager_ForCoins::onDisable() {
    // Writes 1 rather than the scale found on enabling, so code that wants another scale must set
    // it again afterwards.
    world().time().timeScale = 1;
}

void freecash::describe(engine::TypeBuilder<freecash>& t) {
    // coins_100 is static, so a member wrapper is registered under its name.
    t.operation("coins_100", &freecash::coins_100Operation);
    t.operation("ShowRewardedCoins", &freecash::ShowRewardedCoins);
    t.operation("WatchForCash", &freecash::WatchForCash);
    t.operation("Show", &freecash::Show);
    t.operation("Close", &freecash::Close);
}

void freecash::coins_100() {
    addToStoredCounter(keys::Coins, kFreeCash);
}

void freecash::WatchForCash() {
    // The panel closes first, so with no video play goes on.
    gameObject().setActive(false);
    RewardedVideoAdz::request(hunting_rewards::kFreeCash);
}

}  // namespace game
