// The player's bite and heavy blow, and the animals' side of a hit: reach, turning, the damage
// gate, backing away, and the dead that take no more hits.
#include <gtest/gtest.h>

#include "engine/animation/animator.h"
#include "engine/base/log.h"
#include "engine/physics_components/physics_components.h"
#include "engine/ui/widgets.h"
#include "game/common/services.h"
#include "game/common/stored_keys.h"
#include "game/hunting/gamemanager_open.h"
#include "game/hunting/player_attacks.h"
#include "game/hunting/prey.h"
#include "game/shared/attacker_general.h"
#include "hunt_world.h"

namespace {

// Stages hunts with animals at exact distances from the player and checks health, frozen bodies,
// rewards and the log after each strike. setMode chooses which strike is live, Attack(true) picks
// the closest animal and bites it if it is in reach, and Attack(false) schedules the release.
// increaseDamagetoclosestAnimal then aims the heavy blow at the animal the last press picked, so
// its result depends on an earlier bite. Animals first get frames or seconds to start, and
// repeated hits need enough time between them.
std::size_t logLines(std::string_view fragment) {
    std::size_t n = 0;
    for (const std::string& line : engine::log().recent())
        if (line.find(fragment) != std::string::npos) ++n;
    return n;
}

// Looks at the position flags alone, because rotation freezes stay on whether or not the player is
// being held.
bool frozenInPlace(const engine::Rigidbody& body) {
    const engine::FreezeFlags f = body.freezeFlags();
    return f.positionX && f.positionY && f.positionZ;
}

TEST(Bite, TurnsWithinSixHitsWithinFiveAndHoldsThePlayerUntilShortlyAfterTheRelease) {
    struct Case {
        float distance;
        bool turned, hit;
    };
    // Both limits are exclusive: at exactly 6 the player does not turn, and at exactly 5 he turns
    // but does not hit.
    for (const Case c :
         {Case{6.0f, false, false}, Case{5.0f, true, false}, Case{3.0f, true, true}}) {
        HuntWorld w;
        game::Attacker_general& wolf = w.predator({c.distance, 0, 0});
        // Wider than each distance tried here, so a miss comes from the bite's own reach and not
        // from the animal's range.
        wolf.damageRange = 10;
        w.seconds(3.1);  // awake
        SCOPED_TRACE(c.distance);
        w.setMode(1001);
        w.bite->Attack(true);
        // The wolf stands on the +x side, so this is the cosine of the angle to it; above 0.99
        // means within about 8 degrees.
        const float facing = engine::dot(w.player->forward(), engine::Vec3{1, 0, 0});
        EXPECT_EQ(facing > 0.99f, c.turned);
        EXPECT_EQ(w.health(wolf.gameObject()) < 100, c.hit);
        EXPECT_TRUE(frozenInPlace(*w.playerBody));
        w.seconds(0.5);
        w.bite->Attack(false);
        // The hold outlasts the release: still frozen 0.9 s after it, free at 1.0 s.
        w.seconds(0.9);
        EXPECT_TRUE(frozenInPlace(*w.playerBody));
        w.seconds(0.1);
        EXPECT_FALSE(frozenInPlace(*w.playerBody));
        // The rotation freezes stay: they keep the body upright.
        EXPECT_TRUE(w.playerBody->freezeFlags().rotationY);
    }
}

TEST(Bite, WhileRunningOrJumpingOnlyTheReleaseIsScheduledAndNobodyIsFrozen) {
    HuntWorld w;
    game::Runner_general& deer = w.runner({2, 0, 0});
    w.frames(1);
    // With "State" at 2 the press neither freezes nor bites, although the deer at 2 is well within
    // reach.
    w.playerAnimator->setInteger("State", 2);
    w.setMode(1001);
    w.bite->Attack(true);
    EXPECT_FALSE(frozenInPlace(*w.playerBody));
    EXPECT_FLOAT_EQ(w.health(deer.gameObject()), 100);
}

TEST(Bite, OfTwoAnimalsAtTheSameDistanceTheOneFoundFirstIsTheTarget) {
    HuntWorld w;
    // Both stand 3 away on opposite sides, so an equal distance must not replace the animal
    // already chosen.
    game::Runner_general& first = w.runner({0, 0, 3});
    game::Runner_general& second = w.runner({0, 0, -3});
    w.frames(1);
    w.biteOnce();
    EXPECT_EQ(w.bite->closestAnimal.get(), &first.gameObject());
    EXPECT_FLOAT_EQ(w.health(second.gameObject()), 100);
}

TEST(Bite, AnimalsTakeAHitOnlyInTheStrikeModesAndAtMostOnceInOnePointFiveSeconds) {
    HuntWorld w;
    game::Random_Runner_General& boar = w.wanderer({2, 0, 0});
    boar.damage = 30;
    w.frames(2);
    w.bite->Attack(true);  // "Mode" 0: no strike is live
    w.bite->Attack(false);
    EXPECT_FLOAT_EQ(w.health(boar.gameObject()), 100);
    w.biteOnce();
    EXPECT_FLOAT_EQ(w.health(boar.gameObject()), 70);
    w.seconds(0.5);
    w.biteOnce();  // 1 s after the first
    EXPECT_FLOAT_EQ(w.health(boar.gameObject()), 70);
    // biteOnce itself takes about half a second, so this bite comes 2.1 s after the first but only
    // 1.1 s after the refused one. It lands because the gate counts from the last hit, not from
    // the last attempt.
    w.seconds(0.6);
    w.biteOnce();
    EXPECT_FLOAT_EQ(w.health(boar.gameObject()), 40);
}

TEST(Bite, APausedGameHurtsNoOneAndHoldsNobodyStill) {
    HuntWorld w;
    game::Runner_general& deer = w.runner({2, 0, 0});
    w.frames(1);
    // The strike mode is set and the deer is in reach, so the stopped clock is the one thing that
    // holds the bite back.
    w.world->time().timeScale = 0;
    w.setMode(1001);
    w.bite->Attack(true);
    EXPECT_FALSE(frozenInPlace(*w.playerBody));
    EXPECT_FLOAT_EQ(w.health(deer.gameObject()), 100);
}

TEST(Predator, AWolfLeftAtTwoOrLessBacksAwayAndOnlyALivingOneDoes) {
    // No navigation here: backing away is reported (once) and the wolf keeps its course.
    HuntWorld w;
    // At 49 a bite the wolf goes from 100 to 51 and then to 2, alive but low enough to back away;
    // the third bite kills it.
    game::Attacker_general& wolf = w.predator({2, 0, 0}, 49);
    w.seconds(3.1);
    engine::log().clearRecent();
    w.biteOnce();
    // Together with the half second inside biteOnce this makes 1.6 s, just past the 1.5 s damage
    // gate.
    w.seconds(1.1);
    w.biteOnce();
    EXPECT_FLOAT_EQ(w.health(wolf.gameObject()), 2);
    EXPECT_TRUE(engine::log().contains("cannot back away"));
    engine::log().clearRecent();
    w.seconds(1.1);
    w.biteOnce();  // the killing bite: the body stays where it is, nothing to report
    EXPECT_TRUE(wolf.dead());
    EXPECT_FALSE(engine::log().contains("back away"));
}

TEST(Predator, ADeadAnimalTakesNoMoreHitsEvenFromAHeavyBlow) {
    HuntWorld w;
    game::Attacker_general& wolf = w.predator({2, 0, 0}, 100);
    w.seconds(3.1);
    w.biteOnce();
    ASSERT_TRUE(wolf.dead());
    w.seconds(2.0);  // its damage gate is open again
    w.biteOnce();
    EXPECT_FALSE(w.bite->closestAnimal);  // the bite passes over the body
    // The bite has left no target, so the body is put back by hand to test that the animal itself
    // refuses the blow.
    w.bite->closestAnimal = &wolf.gameObject();
    w.setMode(1002);
    w.bite->increaseDamagetoclosestAnimal();
    EXPECT_FLOAT_EQ(w.health(wolf.gameObject()), 0);
    // Leaves time for a second reward to arrive if the blows on the body had earned one.
    w.seconds(5.0);
    EXPECT_EQ(game::settings().getInt(game::keys::Coins), 100);  // paid once
}

TEST(HeavyBlow, KillsWithinEightOfAPreyAndTenOfAPredatorAfterABitePressAndNothingBefore) {
    HuntWorld w;
    // At 9.5 the raptor is outside the bite's 5 but inside the blow's 10, so picking the target
    // and hitting it are tested apart.
    game::Attacker_general& raptor = w.predator({9.5f, 0, 0});
    w.seconds(3.1);
    w.setMode(1002);
    w.bite->increaseDamagetoclosestAnimal();  // no bite press yet: no target, no blow
    EXPECT_FLOAT_EQ(w.health(raptor.gameObject()), 100);
    w.biteOnce();  // too far to hit, but it picks the target
    EXPECT_FLOAT_EQ(w.health(raptor.gameObject()), 100);
    w.setMode(1002);
    w.bite->increaseDamagetoclosestAnimal();
    EXPECT_TRUE(raptor.dead());
    // The blow writes its damage and range into the animal's own fields, and they stay there
    // afterwards.
    EXPECT_EQ(raptor.damage, 100);
    EXPECT_FLOAT_EQ(raptor.damageRange, 10);

    game::Runner_general& deer = w.runner({-8.5f, 0, 0});
    w.frames(1);
    w.biteOnce();
    w.setMode(1002);
    w.bite->increaseDamagetoclosestAnimal();
    EXPECT_FALSE(deer.dead());  // 8.5 is beyond a prey's 8
    // The damage was raised although the blow fell short, so it is set whether or not the hit
    // lands.
    EXPECT_EQ(deer.damage, 100);
}

TEST(HeavyBlow, ABlowThatDidNotLandLeavesTheAnimalAtOneHundredDamageForTheNextBite) {
    HuntWorld w;
    game::Random_Runner_General& boar = w.wanderer({2, 0, 0});
    w.frames(2);
    w.biteOnce();
    // Lets the damage gate open again, so the missing strike mode alone explains why the blow
    // takes nothing.
    w.seconds(1.6);
    w.setMode(0);
    w.bite->increaseDamagetoclosestAnimal();  // no strike live: no hit
    EXPECT_FLOAT_EQ(w.health(boar.gameObject()), 50);
    w.biteOnce();
    EXPECT_TRUE(boar.dead());
}

TEST(HeavyBlow, ATargetDestroyedSinceTheBiteIsReportedOnceAndDoesNothing) {
    HuntWorld w;
    game::Runner_general& deer = w.runner({2, 0, 0});
    w.frames(1);
    w.biteOnce();
    w.world->destroy(deer.gameObject());
    // Gives the world a frame after the destroy call, so the blow meets a target that is really
    // gone.
    w.frames(1);
    engine::log().clearRecent();
    w.bite->increaseDamagetoclosestAnimal();
    w.bite->increaseDamagetoclosestAnimal();
    EXPECT_EQ(logLines("target is gone"), 1u);
}

}  // namespace
