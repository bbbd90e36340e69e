// The world's smaller pieces: the charge buttons, the playlist, the path, the pulsing marker,
// the prey's reactions, the horse and the landing lock.
#include <gtest/gtest.h>

#include <functional>

#include "engine/animation/animator.h"
#include "engine/audio/audio.h"
#include "engine/base/log.h"
#include "engine/physics_components/physics_components.h"
#include "engine/ui/press_release.h"
#include "engine/ui/widgets.h"
#include "game/common/services.h"
#include "game/common/stored_keys.h"
#include "game/hunting/charge_buttons.h"
#include "game/hunting/gamemanager_open.h"
#include "game/hunting/path_and_marker.h"
#include "game/hunting/player_attacks.h"
#include "game/hunting/prey.h"
#include "game/hunting/sounds_shuffel.h"
#include "game/hunting/world_zones.h"
#include "game/shared/hit_feedback.h"
#include "game/shared/wild_animal.h"
#include "hunt_world.h"

namespace {

using game::keys::buttonCountfrontspikes;

// Carries only the other object, enough to call a trigger handler directly without physics
// bringing two bodies together.
engine::Contact touching(engine::GameObject& other) {
    engine::Contact c;
    c.other = &other;
    return c;
}

// A front-spikes button as the world lays it out: count, badge, overlay; the relay beside it.
struct ChargeButtonTest : ::testing::Test {
    HuntWorld w;
    engine::GameObject* object = nullptr;
    game::buttonwaitfrontspikes* button = nullptr;
    engine::PressRelease* relay = nullptr;
    engine::Label* count = nullptr;
    // Counts the presses the relay let through, which can differ from the charges spent.
    int fired = 0;

    // Called by each test and not from SetUp, so that a test can store a count before the button
    // first reads it. The order of the children matters: count is 0, badge 1 and overlay 2, and
    // the helpers below look them up by index.
    void make() {
        w.world->beginBatch();
        object = &w.make("SpikesButton");
        object->add<engine::Button>();
        relay = &object->add<engine::PressRelease>();
        relay->onPress.listeners.push_back([this] { ++fired; });
        count = &w.make("Count", object).add<engine::Label>();
        w.make("Badge", object);
        w.make("Overlay", object).setActive(false);
        button = &object->add<game::buttonwaitfrontspikes>();
        button->spikesText = count;
        w.world->endBatch();
        w.frames(1);
    }
    // Plays a whole tap. The relay decides by itself whether the press fires, while the click
    // depends on the button being interactable, so the two can be blocked separately.
    void use() {
        relay->press();
        relay->release();
        // The click, as the scene wires it.
        if (object->get<engine::Button>()->interactable) button->Button_Function();
    }
    bool badge() const { return object->child(1)->activeSelf(); }
    bool overlay() const { return object->child(2)->activeSelf(); }
};

TEST_F(ChargeButtonTest, StartsWithTwoSpendsOneAUseAndCoolsDownForFourPointThreeSeconds) {
    make();
    EXPECT_EQ(game::settings().getInt(buttonCountfrontspikes), 2);
    EXPECT_EQ(count->text, "2");
    EXPECT_FALSE(badge());
    use();
    EXPECT_EQ(fired, 1);
    EXPECT_EQ(count->text, "1");
    EXPECT_TRUE(overlay());
    EXPECT_FALSE(relay->enabled());
    w.seconds(4.2);
    EXPECT_TRUE(overlay());
    w.seconds(0.2);
    EXPECT_FALSE(overlay());
    EXPECT_TRUE(relay->enabled());
    use();
    EXPECT_EQ(count->text, "0");
    EXPECT_TRUE(badge());
    w.seconds(4.5);
    // Clickable again, but the relay stays off: presses fire nothing until charges come.
    EXPECT_TRUE(object->get<engine::Button>()->interactable);
    use();
    EXPECT_EQ(fired, 2);
    EXPECT_EQ(game::settings().getInt(buttonCountfrontspikes), 0);
    button->addattackes();
    EXPECT_EQ(count->text, "2");
    EXPECT_FALSE(badge());
    use();
    EXPECT_EQ(fired, 3);
}

// The starting 2 applies only when no count is stored; an existing 3 isn't reset or topped up.
TEST_F(ChargeButtonTest, AStoredCountIsKeptAsItIs) {
    game::settings().setInt(buttonCountfrontspikes, 3);
    make();
    EXPECT_EQ(count->text, "3");
    EXPECT_TRUE(relay->enabled());
}

// A stored 0 differs from no stored count: it isn't replaced by the starting 2, and the relay is
// off from the first frame.
TEST_F(ChargeButtonTest, ACountLeftAtZeroStartsWithTheBadgeAndTheRelayOff) {
    game::settings().setInt(buttonCountfrontspikes, 0);
    make();
    EXPECT_FALSE(relay->enabled());
    EXPECT_TRUE(badge());
    use();
    EXPECT_EQ(fired, 0);
}

// The last charge is spent first, so the count is 0 when the cooldown begins and 5 before it ends.
// The end has to go by the current count; going by the one at the start would switch the relay off
// with five charges left.
TEST_F(ChargeButtonTest, ChargesAddedDuringTheCooldownLeaveTheRelayOnAtItsEnd) {
    game::settings().setInt(buttonCountfrontspikes, 1);
    make();
    use();
    w.manager->frontspikesfree();  // the free-attack reward, +5
    EXPECT_EQ(count->text, "5");
    EXPECT_TRUE(relay->enabled());
    w.seconds(4.5);
    EXPECT_TRUE(relay->enabled());
}

TEST_F(ChargeButtonTest, APausedGameSpendsNoCharge) {
    make();
    w.world->time().timeScale = 0;
    // Calls the click handler directly, past the relay and the interactable check, so the pause
    // alone must stop the spending.
    button->Button_Function();
    EXPECT_EQ(game::settings().getInt(buttonCountfrontspikes), 2);
}

// A stored -4 counts as 0, so the reward of 5 gives 5 and not 1. At the top, 2147483647 is the
// largest int, and adding 2 must stay there instead of overflowing.
TEST_F(ChargeButtonTest, BadCountsReadAsZeroOrSaturate) {
    game::settings().setInt(buttonCountfrontspikes, -4);
    make();
    EXPECT_EQ(count->text, "0");
    EXPECT_TRUE(badge());
    EXPECT_FALSE(relay->enabled());
    w.manager->frontspikesfree();
    EXPECT_EQ(game::settings().getInt(buttonCountfrontspikes), 5);
    game::settings().setInt(buttonCountfrontspikes, 2147483647);
    // The store was changed behind the button's back, so the label has to be refreshed by hand.
    button->Showtext();
    EXPECT_EQ(count->text, "2147483647");
    button->addattackes();
    EXPECT_EQ(game::settings().getInt(buttonCountfrontspikes), 2147483647);
}

// The manager raises the stored count itself, so the reward isn't lost when no button is there to
// receive it. The panel is opened first so that the reward has something to close and the last two
// checks mean something.
TEST(FreeAttacks, TheRewardRaisesTheCountEvenWithNoButtonInTheScene) {
    HuntWorld w;
    game::settings().setInt(game::keys::buttonCountstone, 0);
    w.manager->Attack_Panel_ON();
    w.manager->firestonefree();
    EXPECT_EQ(game::settings().getInt(game::keys::buttonCountstone), 5);
    EXPECT_FALSE(w.manager->_freeAttackes->activeSelf());
    EXPECT_FLOAT_EQ(w.world->time().timeScale, 1);
}

TEST(Playlist, PlaysInOrderWrapsAnIndexBeyondItsClipsAndReportsAnEmptyListOnce) {
    HuntWorld w;
    // HuntWorld brings no audio service, so the playlist test adds its own.
    w.world->addService(std::make_unique<engine::AudioSystem>());
    engine::GameObject& o = w.make("Ambient");
    auto& source = o.add<engine::AudioSource>();
    auto& list = o.add<game::Sounds_shuffel>();
    list.clips = {"a", "b", "c"};
    // 7 modulo 3 is 1, so "b" plays and the index moves on to 2.
    list.index = 7;  // beyond the list: wraps to 1
    w.frames(1);
    EXPECT_EQ(source.clipName, "b");
    EXPECT_EQ(list.index, 2);

    engine::GameObject& silent = w.make("Silent");
    silent.add<engine::AudioSource>();
    silent.add<game::Sounds_shuffel>();
    // Clears earlier lines so that only this run is counted. Three frames with an empty list must
    // give one report, not three.
    engine::log().clearRecent();
    w.frames(3);
    std::size_t lines = 0;
    for (const std::string& line : engine::log().recent())
        if (line.find("no clips") != std::string::npos) ++lines;
    EXPECT_EQ(lines, 1u);
}

// The path is the object's children in the order they were made. Passing the current point gives
// its successor; after the last child the answer is null, and only then is end set.
TEST(Path, GivesTheFirstPointForNoneTheNextOneAndNoneWithEndAfterTheLast) {
    HuntWorld w;
    engine::GameObject& path = w.make("Path");
    auto& waypoints = path.add<game::waypoint_openworld>();
    engine::GameObject& a = w.make("A", &path);
    engine::GameObject& b = w.make("B", &path);
    EXPECT_EQ(waypoints.Getnextwaypoint(nullptr), &a);
    EXPECT_EQ(waypoints.Getnextwaypoint(&a), &b);
    EXPECT_FALSE(waypoints.end);
    EXPECT_EQ(waypoints.Getnextwaypoint(&b), nullptr);
    EXPECT_TRUE(waypoints.end);
}

// The scale covers 3.2 - 1.4 = 1.8 in 2.25 seconds, or 0.8 a second. The later waits of 0.05 and
// 2.2 seconds add up to one full way back, so the marker should be near 1.4 again. The short wait
// carries it past the peak so that the change of direction can be seen.
TEST(Marker, PulsesFromOnePointFourToThreePointTwoAndBackInTwoPointTwoFiveSecondsEachWay) {
    HuntWorld w;
    engine::GameObject& marker = w.make("Marker");
    marker.setLocalScale({1.4f, 1.4f, 1.4f});
    auto& pulse = marker.add<game::arrow_size>();
    w.seconds(2.25);
    EXPECT_NEAR(marker.localScale().x, 3.2f, 0.02f);
    w.seconds(0.05);
    EXPECT_FALSE(pulse.increasingSize);
    w.seconds(2.2);
    EXPECT_NEAR(marker.localScale().x, 1.4f, 0.05f);
    EXPECT_FLOAT_EQ(marker.localScale().y, marker.localScale().x);
}

// A damage of 100 empties the whole bar, so a single bite kills. The flight is set up by hand
// after two frames, which puts the death in the middle of a run; both the flag and the run
// animation must then be off.
TEST(Prey, ARunnerThatDiesInFlightStopsAtOnce) {
    HuntWorld w;
    game::Runner_general& deer = w.runner({3, 0, 0});
    deer.damage = 100;
    w.frames(2);
    deer.isrunAway = true;  // on its way somewhere far
    deer.runawayDestination = {60, 0, 0};
    w.biteOnce();
    ASSERT_TRUE(deer.dead());
    EXPECT_FALSE(deer.isrunAway);
    EXPECT_TRUE(game::wild::animBool(deer.gameObject(), "die"));
    EXPECT_FALSE(game::wild::animBool(deer.gameObject(), "run"));
}

// Without navigation there's no point to flee to, so the destination falls back to the animal's
// own x of 20 and not to the origin.
TEST(Prey, WithNoMeshPointTheDestinationIsTheAnimalsOwnPlace) {
    HuntWorld w;  // no navigation at all
    game::Random_Runner_General& boar = w.wanderer({20, 0, 0});
    w.frames(2);
    EXPECT_FLOAT_EQ(boar.runawayDestination.x, 20);
}

// The player stands at the origin, so x is the distance. Under 10 the animal starts to run and
// beyond 20 it stops; between them it keeps its last state. That's why 15 gives standing at first
// and running after the visit to 5. With a single limit, an animal near it could switch back and
// forth.
TEST(Prey, AWandererBetweenItsTwoRangesKeepsTheSpeedItHad) {
    HuntWorld w;
    game::Random_Runner_General& boar = w.wanderer({15, 0, 0});
    boar.animalRange = 10;
    boar.animalRangeBack = 20;
    w.frames(2);
    EXPECT_FALSE(game::wild::animBool(boar.gameObject(), "run"));
    boar.gameObject().setPosition({5, 0, 0});
    w.frames(2);
    EXPECT_TRUE(game::wild::animBool(boar.gameObject(), "run"));
    boar.gameObject().setPosition({15, 0, 0});
    w.frames(2);
    EXPECT_TRUE(game::wild::animBool(boar.gameObject(), "run"));
    boar.gameObject().setPosition({25, 0, 0});
    w.frames(2);
    EXPECT_FALSE(game::wild::animBool(boar.gameObject(), "run"));
}

// A horse 3 from the player, with its animation flags and a health bar of 100, set up as its
// content would be: `setUp` fills its fields before it is created.
struct Horse {
    engine::GameObject* object = nullptr;
    engine::Slider* bar = nullptr;
    game::Horse_controller_general* horse = nullptr;

    Horse(HuntWorld& w, const std::function<void(game::Horse_controller_general&)>& setUp) {
        w.world->beginBatch();
        object = &w.make("Horse");
        object->setPosition({3, 0, 0});
        auto& a = object->add<engine::Animator>();
        for (const char* p : {"run", "attack", "die"})
            a.parameters.push_back({p, engine::ParameterType::Bool, 0});
        bar = &w.make("HealthBar", object).add<engine::Slider>();
        bar->maxValue = 100;
        horse = &object->add<game::Horse_controller_general>();
        horse->health = bar;
        setUp(*horse);
        w.world->endBatch();
    }
};

TEST(Horse, ARunnerAndAttackerFightsAndIsHurtByAPlayerAttackingNearOnceInOnePointFiveSeconds) {
    HuntWorld w;
    Horse h(w, [](game::Horse_controller_general& horse) {
        horse.runner = true;
        horse.attacker = true;
    });
    engine::GameObject& o = *h.object;
    engine::Slider& bar = *h.bar;
    engine::log().clearRecent();
    w.frames(2);
    EXPECT_TRUE(engine::log().contains("run away"));  // flees (here, with no mesh, on the spot)
    EXPECT_TRUE(game::wild::animBool(o, "attack"));
    EXPECT_FLOAT_EQ(bar.value, 100);
    w.setMode(1001);
    w.frames(1);
    EXPECT_FLOAT_EQ(bar.value, 80);
    w.seconds(1.0);
    EXPECT_FLOAT_EQ(bar.value, 80);
    w.seconds(0.6);
    EXPECT_FLOAT_EQ(bar.value, 60);
}

// The horse takes hits by the rule every prey does, but its death is its own: it falls where it
// stands and stays, pays nothing, and shows no hit numbers on the way.
TEST(Horse, FallsDeadAndStaysWithoutRewardOrHitNumbers) {
    HuntWorld w;
    Horse h(w, [](game::Horse_controller_general& horse) {
        horse.attacker = true;
        horse.damage = 60;
    });
    engine::GameObject& o = *h.object;
    engine::Slider& bar = *h.bar;
    game::Horse_controller_general& horse = *h.horse;
    const int coins = game::settings().getInt(game::keys::Coins);
    const long numbers = game::feedback::landedHits();
    w.setMode(1001);
    w.frames(1);
    EXPECT_FLOAT_EQ(bar.value, 40);
    w.seconds(1.6);
    EXPECT_FLOAT_EQ(bar.value, 0);
    EXPECT_TRUE(horse.dead());
    EXPECT_TRUE(game::wild::animBool(o, "die"));
    EXPECT_FALSE(horse.scriptCalled);
    w.seconds(8);
    EXPECT_FLOAT_EQ(bar.value, 0);
    EXPECT_TRUE(o.activeSelf());
    EXPECT_TRUE(bar.gameObject().activeSelf());
    EXPECT_EQ(game::feedback::landedHits(), numbers);
    EXPECT_EQ(game::settings().getInt(game::keys::Coins), coins);
}

TEST(Zones, OnlyThePlayerOpensThePanelsAndTheCoinOfferHoldsTheGamePaused) {
    HuntWorld w;
    engine::GameObject& zone = w.make("Zone");
    auto& gold = zone.add<game::pileofcoins>();
    engine::GameObject& deer = w.make("Deer");
    deer.setTag("random");
    gold.onTriggerEnter(touching(deer));
    EXPECT_FALSE(w.manager->_pileofGold->activeSelf());
    // The paw has no tag of its own; it counts as the player because it's the player's child. A
    // check of the touching object's tag alone would miss it.
    engine::GameObject& paw = w.make("Paw", w.player);
    gold.onTriggerEnter(touching(paw));
    EXPECT_TRUE(w.manager->_pileofGold->activeSelf());
    EXPECT_FLOAT_EQ(w.world->time().timeScale, 0);
    EXPECT_FALSE(w.manager->differentSounds->activeSelf());
    w.manager->pilecoins();
    EXPECT_EQ(game::settings().getInt(game::keys::Coins), 1000);
    EXPECT_FLOAT_EQ(w.world->time().timeScale, 1);

    engine::GameObject& offer = w.make("FreeCash");
    // The offer is switched off before its component is added, so the pause comes from the later
    // activation. Hiding it again must let time run.
    offer.setActive(false);
    offer.add<game::TimeManager_ForCoins>();
    offer.setActive(true);
    EXPECT_FLOAT_EQ(w.world->time().timeScale, 0);
    offer.setActive(false);
    EXPECT_FLOAT_EQ(w.world->time().timeScale, 1);
}

// An untagged object changes nothing; the tag "Stone" marks the ground. The touch then makes the
// body kinematic, turns gravity off and freezes its height, but leaves x free.
TEST(LandingLock, AFallingBodyIsHeldWhereItTouchesTheGround) {
    HuntWorld w;
    engine::GameObject& horse = w.make("Horse");
    auto& body = horse.add<engine::Rigidbody>();
    auto& check = horse.add<game::collider_Check>();
    engine::GameObject& ground = w.make("Ground");
    check.onTriggerEnter(touching(ground));
    EXPECT_FALSE(body.isKinematic);  // not the terrain
    ground.setTag("Stone");
    check.onTriggerEnter(touching(ground));
    EXPECT_TRUE(body.isKinematic);
    EXPECT_FALSE(body.useGravity);
    EXPECT_TRUE(body.freezeFlags().positionY);
    EXPECT_FALSE(body.freezeFlags().positionX);
}

}  // namespace
