// A predator's life: dormant, watching, biting, following, giving up, and dying; and what it
// reports to whichever manager the scene holds.
#include <gtest/gtest.h>

#include "engine/animation/animator.h"
#include "engine/audio/audio.h"
#include "engine/ui/widgets.h"
#include "game/common/services.h"
#include "game/common/stored_keys.h"
#include "game/hunting/gamemanager_open.h"
#include "game/shared/attacker_general.h"
#include "game/shared/wild_animal.h"
#include "hunt_world.h"

namespace {

// The wolf stands exactly at its reach of 6, so the limit itself counts as within reach. The
// checks at 2.9 and 3.1 seconds enclose the end of its sleep. After the first bite the radius
// becomes 4, so it must be moved to 3.5 to bite again. The last waits check 1.9 and 2.1 seconds
// after that move, around the two second gap.
TEST(Predator, SleepsThreeSecondsThenBitesAtItsReachOnceThenOnlyAtFour) {
    HuntWorld w;
    game::Attacker_general& wolf = w.predator({6, 0, 0});
    wolf.attackRadius = 6;
    wolf.followRange = 0;  // stays put, to show the reach alone
    w.seconds(2.9);
    EXPECT_FLOAT_EQ(w.meter->value, 0);  // dormant even with the player in reach
    w.seconds(0.2);
    EXPECT_FLOAT_EQ(w.meter->value, 8);
    EXPECT_FLOAT_EQ(wolf.attackRadius, 4);
    w.seconds(3);
    EXPECT_FLOAT_EQ(w.meter->value, 8);  // 6 away is out of reach now
    wolf.gameObject().setPosition({3.5f, 0, 0});
    w.seconds(0.1);
    EXPECT_FLOAT_EQ(w.meter->value, 16);
    w.seconds(1.8);
    EXPECT_FLOAT_EQ(w.meter->value, 16);  // at most one bite in 2 s
    w.seconds(0.2);
    EXPECT_FLOAT_EQ(w.meter->value, 24);
}

// 3.2 seconds covers the sleep and the first bite, after which following is possible. At -10 the
// player is still followed, so the wolf's x falls from 2; at -200 it gives up, and its place must
// not change for a further second.
TEST(Predator, FollowsAPlayerWhoBacksOffAfterTheFirstBiteAndGivesUpFarAway) {
    HuntWorld w;
    game::Attacker_general& wolf = w.predator({2, 0, 0});
    w.seconds(3.2);
    ASSERT_FLOAT_EQ(w.meter->value, 8);
    w.player->setPosition({-10, 0, 0});
    w.seconds(1.0);
    EXPECT_TRUE(game::wild::animBool(wolf.gameObject(), "run"));
    EXPECT_LT(wolf.gameObject().position().x, 1.5f);
    w.player->setPosition({-200, 0, 0});
    w.frames(2);
    EXPECT_FALSE(game::wild::animBool(wolf.gameObject(), "run"));
    const float x = wolf.gameObject().position().x;
    w.seconds(1.0);
    EXPECT_FLOAT_EQ(wolf.gameObject().position().x, x);
}

TEST(Predator, APausedGameIsNeitherBittenNorFollowed) {
    HuntWorld w;
    game::Attacker_general& wolf = w.predator({2, 0, 0});
    w.seconds(3.2);
    w.player->setPosition({-10, 0, 0});
    w.frames(1);
    w.manager->Pause();
    const engine::Vec3 at = wolf.gameObject().position();
    // Puts the player back within reach during the pause, so that only the stopped time prevents a
    // bite. The four seconds of paused frames must not use up the two second gap.
    w.player->setPosition({1, 0, 0});
    w.seconds(4);
    EXPECT_FLOAT_EQ(w.meter->value, 8);
    EXPECT_FLOAT_EQ(wolf.gameObject().position().x, at.x);
    w.manager->Resume();
    w.frames(2);
    EXPECT_FLOAT_EQ(w.meter->value, 8);  // the bite gate waits in game time too
    w.seconds(2.0);
    EXPECT_FLOAT_EQ(w.meter->value, 16);
}

TEST(Predator, ADeadPredatorStaysDeadAndItsPendingFollowStepNeitherTurnsNorAttacks) {
    HuntWorld w;
    game::Attacker_general& wolf = w.predator({2, 0, 0}, 100);
    w.seconds(3.2);
    w.player->setPosition({-8, 0, 0});
    w.frames(1);  // following starts: a step is pending every 0.1 s
    ASSERT_TRUE(wolf.isInvoking("Follow_Player"));
    // Brings the player close enough to bite while the follow step is still pending, so the wolf
    // dies with that step outstanding.
    w.player->setPosition({wolf.gameObject().position().x - 1.5f, 0, 0});
    w.frames(1);
    w.biteOnce();
    ASSERT_TRUE(wolf.dead());
    const engine::Quat facing = wolf.gameObject().rotation();
    const engine::Vec3 at = wolf.gameObject().position();
    // The player moves off to the side, where a turn towards it would show. A dot product of 1
    // between the old and new facing means that the wolf hasn't turned.
    w.player->setPosition({at.x, 0, 5});
    w.seconds(1);
    EXPECT_FALSE(game::wild::animBool(wolf.gameObject(), "attack"));
    EXPECT_TRUE(game::wild::animBool(wolf.gameObject(), "die"));
    EXPECT_FLOAT_EQ(engine::dot(wolf.gameObject().forward(), facing * engine::Vec3::forward()), 1);
    EXPECT_FLOAT_EQ(wolf.gameObject().position().x, at.x);
    EXPECT_FLOAT_EQ(w.meter->value, 8);
}

TEST(Predator, TheDeathRoutineRunsInRealTimePaysOnceAndRemovesTheBody) {
    HuntWorld w;
    game::Attacker_general& wolf = w.predator({2, 0, 0}, 100);
    wolf.killReward = 120;
    engine::GameObject& coin = w.make("Coin");
    coin.setActive(false);
    wolf.coinmoverimage = &coin;
    w.seconds(3.2);
    w.biteOnce();
    ASSERT_TRUE(wolf.dead());
    w.manager->Pause();  // 0.5 s after the death
    // Time is stopped from here, yet the routine must go on. The coin is up 2.3 seconds after the
    // death; at 4.1 it's hidden and the reward paid, with the body still there; at 5.6 the body is
    // gone and the total is still 120.
    w.seconds(1.8);
    EXPECT_TRUE(coin.activeSelf());
    w.seconds(1.8);
    EXPECT_EQ(game::settings().getInt(game::keys::Coins), 120);
    EXPECT_FALSE(coin.activeSelf());
    EXPECT_TRUE(w.world->find("Predator"));
    w.seconds(1.5);
    EXPECT_FALSE(w.world->find("Predator"));
    EXPECT_EQ(game::settings().getInt(game::keys::Coins), 120);
}

TEST(Predator, WithNoManagerInTheSceneADeathStillPaysAndABiteGoesNowhere) {
    HuntWorld w;
    // Leaves w.manager dangling, so nothing below may use it.
    w.world->destroy(w.manager->gameObject());
    w.frames(1);
    game::Attacker_general& wolf = w.predator({2, 0, 0}, 100);
    const int reward = wolf.killReward;  // the body is gone by the time the coins are checked
    w.seconds(3.2);                      // bites: nobody to report them to
    w.biteOnce();
    // Long enough for the whole death routine, payment included.
    w.seconds(6);
    EXPECT_EQ(game::settings().getInt(game::keys::Coins), reward);
}

TEST(Predator, TheCoinsSaturateAtTheLargestCount) {
    HuntWorld w;
    // Only 47 below the largest int, so a reward of 120 would overflow by 73; the total must stop
    // at 2147483647.
    game::settings().setInt(game::keys::Coins, 2147483600);
    w.predator({2, 0, 0}, 100).killReward = 120;
    w.seconds(3.2);
    w.biteOnce();
    w.seconds(6);
    EXPECT_EQ(game::settings().getInt(game::keys::Coins), 2147483647);
}

}  // namespace
