// The hunting world's small helpers of its manager: the zones that open the story switch
// (ModeCollider), the pile of gold (pileofcoins) and the free attacks (attackesfreeopen) when the
// player walks in, again on every new entry; TimeManager_ForCoins, which holds the game paused
// while its panel is up; freecash, the 100-coin grant; and openworld_gameplay, a marker.
#pragma once

#include "engine/core/reflection.h"

namespace game {

// Whether a contact is the player's animal (its collider, or a part of it).
bool touchedByPlayer(const engine::Contact& contact);

class ModeCollider : public engine::Behaviour {
    MENAGERIE_BEHAVIOUR(ModeCollider)
    void onTriggerEnter(const engine::Contact& contact) override;
};

class pileofcoins : public engine::Behaviour {
    MENAGERIE_BEHAVIOUR(pileofcoins)
    void onTriggerEnter(const engine::Contact& contact) override;
};

class attackesfreeopen : public engine::Behaviour {
    MENAGERIE_BEHAVIOUR(attackesfreeopen)
    void onTriggerEnter(const engine::Contact& contact) override;
};

class TimeManager_ForCoins : public engine::Behaviour {
    MENAGERIE_BEHAVIOUR(TimeManager_ForCoins)
    void onEnable() override;
    void onDisable() override;
};

class freecash : public engine::Behaviour {
    MENAGERIE_BEHAVIOUR(freecash)
    static void describe(engine::TypeBuilder<freecash>& t);
    static void coins_100();
    void coins_100Operation() { coins_100(); }
    void ShowRewardedCoins() {}
    // The "+100" panel's video: pays coins_100, then the coin label.
    void WatchForCash();
    // The "+100" panel this component sits on: opened by the coin label's button, closed by its
    // cross.
    void Show() { gameObject().setActive(true); }
    void Close() { gameObject().setActive(false); }
};

class openworld_gameplay : public engine::Behaviour {
    MENAGERIE_BEHAVIOUR(openworld_gameplay)
};

}  // namespace game
