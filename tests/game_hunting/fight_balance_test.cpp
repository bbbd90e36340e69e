// The predators' values as the world's content sets them (a wolf: 33 health per bite of the
// player, 8 on the player's meter per bite of its own), fought the way a player fights: a bite
// whenever the target can take one, warnings closed at once. One wolf dies in four bites for
// less than 40; two are a close fight; three, or one left alone, kill the player.
#include <gtest/gtest.h>

#include "engine/ui/widgets.h"
#include "game/hunting/gamemanager_open.h"
#include "game/shared/attacker_general.h"
#include "hunt_world.h"

namespace {

constexpr int kWolfDamage = 33;  // HuntingWolf's `damage`
constexpr int kWolfBite = 8;     // HuntingWolf's `biteDamage`

struct Fight {
    bool playerDied = false;
    bool predatorsDead = false;
    float meter = 0;
    int bitesOnTheFirst = 0;
};

Fight fight(int wolves, bool fightBack) {
    HuntWorld w;
    // Handles, not pointers: a dead wolf's body is removed a few seconds after its death.
    std::vector<engine::Ref<game::Attacker_general>> pack;
    const engine::Vec3 spots[] = {{2, 0, 0}, {0, 0, 2.2f}, {-2.4f, 0, 0}};
    for (int k = 0; k < wolves; ++k)
        pack.emplace_back(&w.predator(spots[k], kWolfDamage, kWolfBite));
    Fight result;
    w.seconds(3.0);  // they wake
    double sinceBite = 10;
    for (int step = 0; step < 600; ++step) {
        if (w.manager->_failedPanel->activeSelf()) {
            result.playerDied = true;
            break;
        }
        if (w.manager->_healthPanel->activeSelf()) w.manager->cross_HealthPanel();
        bool allDead = true;
        for (const auto& p : pack)
            allDead = allDead && (!p || p->dead());
        if (allDead) {
            result.predatorsDead = true;
            break;
        }
        if (fightBack && sinceBite >= 1.6) {
            const float before = pack[0] ? pack[0]->healthValue() : 0;
            w.biteOnce();
            if (pack[0] && pack[0]->healthValue() < before) ++result.bitesOnTheFirst;
            sinceBite = 0.5;
        } else {
            w.seconds(0.1);
            sinceBite += 0.1;
        }
    }
    result.meter = w.meter->value;
    return result;
}

TEST(FightBalance, OneWolfDiesInFourBitesAndCostsLessThanForty) {
    const Fight f = fight(1, true);
    EXPECT_TRUE(f.predatorsDead);
    EXPECT_EQ(f.bitesOnTheFirst, 4);
    EXPECT_LT(f.meter, 40);
}

TEST(FightBalance, TwoWolvesAreACloseFight) {
    const Fight f = fight(2, true);
    EXPECT_TRUE(f.predatorsDead);
    EXPECT_FALSE(f.playerDied);
    EXPECT_GE(f.meter, 60) << "won, but not by much";
}

TEST(FightBalance, ThreeWolvesOrOneLeftAloneKillThePlayer) {
    EXPECT_TRUE(fight(3, true).playerDied);
    EXPECT_TRUE(fight(1, false).playerDied);
}

}  // namespace
