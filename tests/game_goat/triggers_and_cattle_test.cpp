// What the goat touches and fights: grass spots in turn, one killing strike per cow, the fall
// zone's slow motion, the race finish and the angry cows' bites.
#include <gtest/gtest.h>

#include "engine/animation/animator.h"
#include "engine/graphics/model_renderer.h"
#include "engine/ui/widgets.h"
#include "game/goat/cattle.h"
#include "game/goat/checkpoints.h"
#include "game/goat/mission_triggers.h"
#include "game/shared/attacker_general.h"
#include "game/shared/hit_feedback.h"
#include "goat_world.h"

namespace {

// Handlers are called directly with just the other object set, so distances come from the
// positions a test chooses.
engine::Contact touchedBy(engine::GameObject* other) {
    engine::Contact c;
    c.other = other;
    return c;
}

// A cow one metre from the goat, past the strike grace time at the start of the game.
template <class Cow>
Cow& cowNextToGoat(GoatWorld& g) {
    engine::GameObject& o = g.make("Cow");
    o.setPosition({1, 0, 0});
    auto& a = o.add<engine::Animator>();
    // The cows' animator flags are declared by hand, since no animation asset is loaded here.
    a.parameters.push_back({"die", engine::ParameterType::Bool, 0});
    a.parameters.push_back({"attack", engine::ParameterType::Bool, 0});
    Cow& cow = o.add<Cow>();
    g.seconds(3.1);
    return cow;
}

// Spots are used in the order 0, 1, 2, 3 and then 0 again, with one coin for each bush.
TEST(Grass, EachBushFeedsTheNextSpotAndTheFifthUsesSpotZeroAgain) {
    GoatWorld g(0, 6);
    // The counter is static and outlives each world, so without this reset an earlier test could
    // shift the order.
    game::Checkpoints::no = 0;
    engine::GameObject& rig = g.make("FeedingRig");
    rig.add<engine::Animator>();
    for (int k = 0; k < 4; ++k) {
        // The creation order gives the spot its index under the rig, and puts Grass at child 0,
        // which the last check reads.
        engine::GameObject& spot = g.make("Spot", &rig);
        g.make("Grass", &spot);
        g.make("Second", &spot);
        g.manager->GrassTray.emplace_back(&g.make("Tray"));
        g.manager->GrassTray.back()->setActive(false);
    }
    g.manager->GoatsGrassAniamtion.emplace_back(&rig);

    std::vector<int> fed;
    for (int i = 0; i < 5; ++i) {
        engine::GameObject& bush = g.make("Bush");
        bush.setTag("Bush");
        g.make("Leaves", &bush);
        bush.add<game::Checkpoints>().onTriggerEnter(touchedBy(g.goat));
        // Read straight after the contact, before the next bush can change it.
        fed.push_back(g.manager->_NoContain);
        g.seconds(0.4);
    }
    EXPECT_EQ(fed, (std::vector<int>{0, 1, 2, 3, 0}));
    EXPECT_EQ(g.stored("Coins"), 5);
    EXPECT_TRUE(g.manager->GrassTray[3]->activeSelf());
    EXPECT_FALSE(rig.child(3)->child(0)->activeSelf());
}

TEST(FightCow, SteppingIntoTheRingWakesTheCowAndTheRingGoes) {
    GoatWorld g(0, 1);
    engine::GameObject& fight = g.make("Fight");
    fight.setTag("Fight");
    auto& ring = fight.add<engine::ModelRenderer>();  // the ring as the level draws it
    engine::GameObject& cowObject = g.make("Cow", &fight);
    auto& cow = cowObject.add<game::cattle_controller>();
    cow.setEnabled(false);
    engine::GameObject& hint = g.make("Hint", &fight);
    auto& spot = fight.add<game::Checkpoints>();

    spot.onTriggerEnter(touchedBy(&g.make("Stranger")));
    EXPECT_TRUE(ring.enabled()) << "only the goat wakes the fight";
    spot.onTriggerEnter(touchedBy(g.goat));
    EXPECT_FALSE(ring.enabled());
    EXPECT_TRUE(cow.enabled());
    EXPECT_FALSE(hint.activeSelf());
}

TEST(FightCow, ASecondStrikeDuringTheDeathCountsNoSecondWin) {
    GoatWorld g(0, 7);
    auto& cow = cowNextToGoat<game::cattle_controller>(g);
    cow.checkbool(true);
    cow.checkbool(true);
    g.seconds(2.5);
    EXPECT_EQ(g.stored("SuccessLevel"), 1);
    EXPECT_EQ(g.events("Mode_0_Success_Level_1"), 1u);
    EXPECT_FALSE(cow.gameObject().activeSelf());
}

// The same cow and strike as in level 7, but here the death must not call for a win, so the
// counter stays at 0 and no panel opens.
TEST(FightCow, InLevelOneTheCowDiesWithoutEndingTheLevel) {
    GoatWorld g(0, 1);
    auto& cow = cowNextToGoat<game::cattle_controller>(g);
    cow.checkbool(true);
    g.seconds(2.5);
    EXPECT_EQ(g.stored("SuccessLevel"), 0);
    EXPECT_FALSE(g.manager->CompletePanel->activeSelf());
    EXPECT_FALSE(cow.gameObject().activeSelf());
}

// Each strike fails on one condition only: the first is in range with a false flag, the second has
// a true flag from 2.5 metres away.
TEST(FightCow, StrikesFromAfarOrWithAFalseFlagAreIgnored) {
    GoatWorld g(0, 7);
    auto& cow = cowNextToGoat<game::cattle_controller>(g);
    cow.checkbool(false);
    cow.gameObject().setPosition({2.5f, 0, 0});
    cow.checkbool(true);
    g.seconds(2.5);
    EXPECT_FALSE(cow.killed());
    EXPECT_TRUE(cow.gameObject().activeSelf());
}

TEST(FightCow, AKillingButtShowsOnTheCowOnceAndAButtFromAfarShowsNothing) {
    GoatWorld g(0, 7);
    auto& cow = cowNextToGoat<game::cattle_controller>(g);
    const long before = game::feedback::landedHits();
    cow.gameObject().setPosition({2.5f, 0, 0});
    cow.checkbool(true);
    g.seconds(0.02);
    EXPECT_EQ(game::feedback::landedHits(), before);
    EXPECT_EQ(g.world->find("HitNumber"), nullptr);
    cow.gameObject().setPosition({1, 0, 0});
    cow.checkbool(true);
    cow.checkbool(true);  // the second butt meets a dead cow: no second number
    g.seconds(0.02);
    EXPECT_EQ(game::feedback::landedHits(), before + 1);
    engine::GameObject* number = g.world->find("HitNumber");
    ASSERT_NE(number, nullptr);
    ASSERT_NE(number->get<engine::WorldText>(), nullptr);
    EXPECT_EQ(number->get<engine::WorldText>()->text, "-100");
    EXPECT_GT(number->position().y, cow.gameObject().position().y + 1);
    EXPECT_NE(cow.gameObject().get<game::HitShake>(), nullptr);
    g.seconds(1.2);
    EXPECT_EQ(g.world->find("HitNumber"), nullptr);  // risen and gone
}

TEST(HerdCow, ADeadAnimalIsReportedOnceHoweverOftenItIsStruck) {
    GoatWorld g(0, 4);
    auto& cow = cowNextToGoat<game::cattle_controller_2>(g);
    cow.checkbool(true);
    cow.checkbool(true);
    g.seconds(2.5);
    // Struck again once the death has run its course, so the guard must last beyond the dying
    // phase. A repeated report would bring the four deaths that win level 4 too early.
    cow.checkbool(true);
    g.seconds(2.5);
    EXPECT_TRUE(cow.die);
    EXPECT_EQ(g.manager->TotalDeadCows, 1);
    EXPECT_TRUE(cow.gameObject().activeSelf());  // the dead cow stays where it fell
}

// The helper counts frames of unscaled time. At half speed, a delay measured in game time would
// take eight of these seconds, so the panel at 4.1 shows that the wait ignores the time scale. The
// scale must be back at 1 by then.
TEST(FallZone, HalfSpeedForFourRealSecondsThenTheFailPanelAtFullSpeed) {
    GoatWorld g(0, 2);
    auto& zone = g.make("Pit").add<game::Fail>();
    zone.onTriggerEnter(touchedBy(g.goat));
    EXPECT_FLOAT_EQ(g.world->time().timeScale, 0.5f);
    EXPECT_TRUE(g.manager->Wreked->activeSelf());
    g.seconds(3.9);
    EXPECT_FALSE(g.manager->Fail->activeSelf());
    g.seconds(0.2);
    EXPECT_TRUE(g.manager->Fail->activeSelf());
    EXPECT_FLOAT_EQ(g.world->time().timeScale, 1.0f);
    EXPECT_EQ(g.events("Failed_Level_2"), 1u);
}

// The first arrival settles the race through Check_Race. Flags starts inactive and Arch active, so
// finding them unchanged shows that the goat's later arrival had no effect, and the single event
// shows that the failure was not repeated.
TEST(RaceFinish, ARivalArrivingFirstFailsTheLevelAndTheGoatArrivingLaterChangesNothing) {
    GoatWorld g(0, 3);
    engine::GameObject& rival = g.make("Rival");
    rival.setTag("Opponent");
    engine::GameObject& finish = g.make("RaceFinish");
    g.make("Flags", &finish).setActive(false);
    g.make("Arch", &finish);
    auto& race = finish.add<game::FinishLevel4>();
    race.onTriggerEnter(touchedBy(&rival));
    EXPECT_TRUE(race.Check_Race);
    EXPECT_TRUE(g.manager->Fail->activeSelf());
    race.onTriggerEnter(touchedBy(g.goat));
    EXPECT_FALSE(finish.child(0)->activeSelf());
    EXPECT_TRUE(finish.child(1)->activeSelf());
    EXPECT_EQ(g.events("Failed_Level_3"), 1u);
}

// The cow stands 2 metres away, inside its radius of 2.6. Health is still 1 at 2.9 seconds, 0.9 at
// 3.1 and at 4.9, and 0.8 at 5.2, which places the bites near 3 and 5 seconds.
TEST(AngryCow, AnAngryCowWakesAfterThreeSecondsAndBitesTheGoatForATenthEveryTwoSeconds) {
    GoatWorld g(0, 7);
    engine::GameObject& o = g.make("AngryCow");
    o.setPosition({2, 0, 0});
    o.add<engine::Animator>();
    auto& attacker = o.add<game::Attacker_general>();
    attacker.attackRadius = 2.6f;
    g.seconds(2.9);  // dormant, even at point-blank range
    EXPECT_FLOAT_EQ(g.health->value, 1.0f);
    g.seconds(0.2);  // awake: the first bite
    EXPECT_NEAR(g.health->value, 0.9f, 1e-4);
    g.seconds(1.8);  // the bite gate is shut for 2 s
    EXPECT_NEAR(g.health->value, 0.9f, 1e-4);
    g.seconds(0.3);
    EXPECT_NEAR(g.health->value, 0.8f, 1e-4);
}

}  // namespace
