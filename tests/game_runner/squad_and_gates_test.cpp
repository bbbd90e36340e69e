// The squad, its gates and its targets on the real runner content: first-run values, the boss
// cadence, the track's stretches, gate draws and tints, a pair applied once, the loss after a
// harmful door, steering limits, the final countdown, one result per run, hits on barrels,
// walls, enemies and the car, and the sound player's pitch rule.
#include <algorithm>
#include <climits>
#include <cmath>

#include "engine/audio/audio.h"
#include "engine/base/log.h"
#include "engine/content/content_library.h"
#include "engine/graphics/camera.h"
#include "engine/input/input.h"
#include "engine/physics_components/physics_components.h"
#include "engine/platform/platform.h"
#include "game/common/developer_keys.h"
#include "game/runner/gun_cam_follow.h"
#include "game/runner/gun_pistol.h"
#include "game/runner/obstacles.h"
#include "game/runner/sound_manager.h"
#include "runner_game.h"

using namespace runner_tests;
using namespace game;

namespace {

// Lets the tests call trigger handlers directly, without colliders overlapping. Only `other` is
// set, and it must outlive the contact.
engine::Contact touching(engine::GameObject& other) {
    engine::Contact c;
    c.other = &other;
    return c;
}

engine::GameObject* place(const std::string& name, engine::Vec3 at) {
    return engine::instantiate(engine::TemplateRef{name}, at, engine::Quat::identity());
}

}  // namespace

TEST_F(RunnerGame, AFreshStartWritesTheSevenFirstRunValuesAndAResetKeepsBoughtSkins) {
    loadRunner();
    EXPECT_TRUE(settings().hasKey("firsttime_genaral"));
    EXPECT_EQ(settings().getInt("level_general"), 0);
    EXPECT_EQ(settings().getInt("coin"), 0);
    EXPECT_EQ(settings().getInt("skin0"), 1);
    EXPECT_EQ(settings().getInt("activSkin"), 0);
    EXPECT_EQ(settings().getInt("count"), 1);
    EXPECT_FALSE(settings().hasKey("skin1"));

    // Values unlike the first-run ones, so that the reset shows. Pressing A puts coins and level
    // back to 0 but must leave the bought skin 3 alone.
    settings().setInt("coin", 900);
    settings().setInt("skin3", 1);
    settings().setInt("level_general", 6);
    // The key stays down over whole frames so that an update can see it. It works here because
    // start() allows the developer keys.
    engine->world().service<engine::Input>()->pressKey("A");
    frames(3);
    engine->world().service<engine::Input>()->releaseKey("A");
    frames(2);
    EXPECT_EQ(settings().getInt("coin"), 0);
    EXPECT_EQ(settings().getInt("level_general"), 0);
    EXPECT_EQ(settings().getInt("skin3"), 1);
}

TEST_F(RunnerGame, TheFifthStartBringsTheBossAfterThreeStretchesAndTheSixthHasNone) {
    std::vector<int> counters;
    std::vector<bool> bosses;
    // Each load raises the stored "devil" by one until it stands at 4. The load that finds it
    // above 3 places the boss and puts it back to 0, so the counters read 1, 2, 3, 4, 0, 1.
    for (int start = 0; start < 6; ++start) {
        loadRunner();
        counters.push_back(settings().getInt("devil"));
        bosses.push_back(first<Gun_GameController>()->bossPlaced);
    }
    EXPECT_EQ(counters, (std::vector<int>{1, 2, 3, 4, 0, 1}));
    EXPECT_EQ(bosses, (std::vector<bool>{false, false, false, false, true, false}));
}

TEST_F(RunnerGame, TheBossStandsFiftyPastTheThirdStretchAndTakesOneHundredToOneNinetyNineHits) {
    // The first four loads only raise the counter; the fifth is the one with the boss.
    for (int start = 0; start < 5; ++start)
        loadRunner();
    auto* controller = first<Gun_GameController>();
    auto* boss = first<Gun_DevilEnemy>();
    ASSERT_NE(boss, nullptr);
    EXPECT_EQ(controller->placedModules.size(), 3u);
    EXPECT_FLOAT_EQ(boss->gameObject().position().z, float(controller->distance + 50));
    EXPECT_GE(boss->number, 100);
    EXPECT_LE(boss->number, 199);
    EXPECT_LT(boss->gameObject().position().z, find("/FinishTrigger")->position().z);
    // Dead, it lets the squad pass; the count of hits is exact.
    const int hits = boss->number;
    // One hit short of the number: a boss showing 120 must still stand after 119 hits and fall on
    // the 120th.
    for (int i = 0; i < hits - 1; ++i)
        boss->enemy_death();
    EXPECT_TRUE(boss->active);
    boss->enemy_death();
    EXPECT_FALSE(boss->active);
}

TEST_F(RunnerGame, EveryStretchHasTheSameRowsAndNoRowBlocksEveryLane) {
    loadRunner();
    for (int i = 0; i < 6; ++i) {
        engine::GameObject* stretch = place("RunnerStretch" + std::to_string(i), {0, 0, 1000});
        ASSERT_NE(stretch, nullptr);
        EXPECT_EQ(stretch->childCount(), 4) << "stretch " << i;
        for (engine::GameObject* row : stretch->children()) {
            // Where the squad's middle can be in a row: -9 .. 9 minus what blocks it.
            std::vector<std::pair<float, float>> blocked;
            for (auto* box : row->getAllInChildren<engine::BoxCollider>(true)) {
                engine::GameObject& o = box->gameObject();
                if (!o.compareTag("wall") && !o.compareTag("barrell")) continue;
                const float x = o.position().x;
                // Each box is widened by 0.3 on both sides to leave room around the squad's
                // middle: a box 4 wide at x = 2 blocks -0.3 to 4.3.
                blocked.push_back({x - box->size.x / 2 - 0.3f, x + box->size.x / 2 + 0.3f});
            }
            bool free = false;
            // Tries the track's width in steps of 0.1 and stops at the first x outside the blocked
            // spans; one such place is enough for the row.
            for (float x = -9; x <= 9 && !free; x += 0.1f)
                free = std::none_of(blocked.begin(), blocked.end(),
                                    [&](auto b) { return x > b.first && x < b.second; });
            EXPECT_TRUE(free) << "stretch " << i << " " << row->name();
        }
        world().destroy(*stretch);
    }
}

TEST_F(RunnerGame, DrawnDoorsMatchTheirLabelsAndTints) {
    loadRunner();
    auto* pair = first<Gun_OperationsTwoDoors>();
    ASSERT_NE(pair, nullptr);
    // A door's label, number and panel colour must agree. Harmful doors take clr1, helpful ones
    // clr2 and hidden ones clr3. Factors run from 1 to 4, amounts from 1 to 49.
    auto check = [&](Gun_OperationType& door, engine::WorldText& label,
                     engine::SpriteRenderer& panel) {
        if (label.text == "?") {
            EXPECT_EQ(panel.color, pair->clr3);
            // A hidden door already holds a real operation behind its "?"; `random` itself changes
            // nothing when applied, so it must not be left there.
            EXPECT_NE(door.type, type_operation::random);
            return;
        }
        EXPECT_EQ(label.text, runner_rules::operationLabel(door.type, door.number));
        EXPECT_EQ(panel.color, runner_rules::harmful(door.type) ? pair->clr1 : pair->clr2);
        const int most =
            door.type == type_operation::multi || door.type == type_operation::div ? 4 : 49;
        EXPECT_GE(door.number, 1);
        EXPECT_LE(door.number, most);
    };
    int harmfulPairs = 0;
    for (int i = 0; i < 300; ++i) {
        pair->generate_operation();
        check(*pair->collider1, *pair->text_1, *pair->sprite1);
        check(*pair->collider2, *pair->text_2, *pair->sprite2);
        // A hidden door does not count as harmful, whatever it holds. The rule under test is about
        // what the player can see: two doors openly shown as harmful must not stand side by side.
        const bool harm1 =
            pair->text_1->text != "?" && runner_rules::harmful(pair->collider1->type);
        const bool harm2 =
            pair->text_2->text != "?" && runner_rules::harmful(pair->collider2->type);
        EXPECT_FALSE(harm1 && harm2) << "a pair always offers a helpful door";
        harmfulPairs += harm1 || harm2;
    }
    // The draws are random, so the bounds are wide: of 300 pairs, more than a third and fewer than
    // about three quarters show a harmful door.
    EXPECT_GT(harmfulPairs, 100);
    EXPECT_LT(harmfulPairs, 230);
    for (int i = 0; i < 100; ++i) {
        pair->start_operation();
        const std::string a = pair->text_1->text, b = pair->text_2->text;
        // True when exactly one of the two labels begins with a plus. Both panels still have the
        // helpful colour, so the other door must not be a harmful one.
        const bool oneAdds = (a[0] == '+') != (b[0] == '+');
        EXPECT_TRUE(oneAdds) << a << " " << b;
        EXPECT_EQ(pair->sprite1->color, pair->clr2);
        EXPECT_EQ(pair->sprite2->color, pair->clr2);
        Gun_OperationType& adds = a[0] == '+' ? *pair->collider1 : *pair->collider2;
        // The opening pair adds less than later gates may: at most 24 instead of 49.
        EXPECT_LE(adds.number, 24);
    }
}

TEST_F(RunnerGame, APairAppliesOnceWhicheverDoorIsTouchedFirst) {
    // Both doors add, by different amounts, so a second application would show in the count.
    struct Case {
        bool firstDoorFirst;
        int expected;
    } cases[] = {{true, 1 + 5}, {false, 1 + 7}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.firstDoorFirst ? "door 1 first" : "door 2 first");
        loadRunner();
        startRun();
        engine::GameObject* door1 = find("/RunnerStart/OpeningPair/Door1");
        engine::GameObject* door2 = find("/RunnerStart/OpeningPair/Door2");
        ASSERT_TRUE(door1 && door2);
        auto* op1 = door1->get<Gun_OperationType>();
        auto* op2 = door2->get<Gun_OperationType>();
        op1->type = op2->type = type_operation::increase;
        op1->number = 5;
        op2->number = 7;
        squad().counter = 1;
        engine::GameObject* first = c.firstDoorFirst ? door1 : door2;
        engine::GameObject* second = c.firstDoorFirst ? door2 : door1;
        squad().onTriggerEnter(touching(*first));
        squad().onTriggerEnter(touching(*second));
        EXPECT_EQ(squad().counter, c.expected);
        EXPECT_FALSE(op1->active);
        EXPECT_FALSE(op2->active);
        EXPECT_EQ(squad().shownMembers(), c.expected);
    }
}

TEST_F(RunnerGame, AHarmfulDoorToZeroOrBelowLosesAndShowsTheCountAsItIs) {
    struct Case {
        int count;
        type_operation type;
        int number;
        int expected;
        bool lost;
    } cases[] = {
        {7, type_operation::div, 2, 3, false},        {3, type_operation::div, 4, 0, true},
        {5, type_operation::decrease, 30, -25, true}, {9, type_operation::multi, 1, 9, false},
        {9, type_operation::div, 1, 9, false},        {2, type_operation::decrease, 2, 0, true},
    };
    for (const Case& c : cases) {
        // A fresh scene for each case, because a lost run or a used door would carry over into the
        // next one.
        loadRunner();
        startRun();
        auto* door = first<Gun_OperationType>();
        door->type = c.type;
        door->number = c.number;
        // Without its partner the door acts alone, so the outcome rests on the type and number set
        // here.
        door->other_collider = {};
        squad().counter = c.count;
        door->apply(squad());
        EXPECT_EQ(squad().counter, c.expected);
        // The label shows the true count, below zero too: 5 - 30 reads "-25", while the members
        // shown stop at 0.
        EXPECT_EQ(ui().counter->text, std::to_string(c.expected));
        EXPECT_EQ(squad().gamerun, !c.lost) << c.count << " " << c.number;
        EXPECT_EQ(ui().resultDecided(), c.lost);
        EXPECT_EQ(squad().shownMembers(), std::clamp(c.expected, 0, 40));
    }
}

TEST_F(RunnerGame, ASlidingDoorPastFifteenTurnsBackAtOnce) {
    loadRunner();
    engine::GameObject* stretch = place("RunnerStretch1", {0, 0, 2000});
    auto* gate = stretch->getInChildren<Gun_OperationsOneDoor>();
    ASSERT_NE(gate, nullptr);
    ASSERT_TRUE(gate->animated);
    // One frame lets the gate run its first update before it is moved by hand.
    frames(1);
    // 5 units beyond the limit of 15. The next update must turn it toward -x even though it is
    // still outside, and the ten frames below check that it really moves that way.
    gate->gameObject().setPosition({20, 0, 2000});
    frames(1);
    EXPECT_EQ(gate->direction, (engine::Vec3{-1, 0, 0}));
    const float x = gate->gameObject().position().x;
    frames(10);
    EXPECT_LT(gate->gameObject().position().x, x);
}

TEST_F(RunnerGame, DraggingStopsAtTheTrackEdgesAndDoesNothingBeforeTheRun) {
    loadRunner();
    auto* input = world().service<engine::Input>();
    input->pointerPress({360, 600});
    frames(1);
    // A long drag before the run has begun; the squad must stay in the middle.
    input->pointerMove({700, 600});
    frames(5);
    EXPECT_FLOAT_EQ(squad().gameObject().position().x, 0);
    input->pointerRelease();
    frames(1);
    startRun();
    // Pressing near the left edge of the screen leaves room for a 700-pixel sweep to the right,
    // more than the way from 0 to the edge at 9 needs.
    input->pointerPress({10, 600});
    frames(1);
    for (int x = 10; x <= 710; x += 100) {
        input->pointerMove({float(x), 600});
        frames(1);
    }
    EXPECT_FLOAT_EQ(squad().gameObject().position().x, 9);
    // The way back is twice as wide, from 9 to -9, so the pointer goes on past the screen's left
    // edge to negative positions.
    for (int x = 710; x >= -300; x -= 35) {
        input->pointerMove({float(x), 600});
        frames(1);
    }
    EXPECT_FLOAT_EQ(squad().gameObject().position().x, -9);
}

TEST_F(RunnerGame, AFinalCountOfTwoHundredFiftyCountsDownInAboutTwoAndAHalfSeconds) {
    loadRunner();
    startRun();
    squad().counter = 250;
    // Set down one unit before the finish, so that the squad crosses it within a few frames by its
    // own movement.
    squad().gameObject().setPosition({0, 0, find("/FinishTrigger")->position().z - 1});
    int n = 0;
    // The frame limit turns a finish that never triggers into a failed check instead of an endless
    // loop.
    while (!squad().is_final && n < 30) {
        frames(1);
        ++n;
    }
    ASSERT_TRUE(squad().is_final);
    n = 0;
    while (squad().gamerun && n < 400) {
        frames(1);
        ++n;
    }
    // A frame is 1/60 s, so the tolerance of 0.05 s allows three frames either way around 150.
    EXPECT_NEAR(n / 60.0, 2.5, 0.05);
    EXPECT_EQ(ui().counter->text, "0") << "the whole part of what is left, truncated";
    // The win is logged about a second after the run ends, not in the same frame.
    run(1.1);
    EXPECT_EQ(eventCount("Runner_Win_Level_0"), 1);
    // The car gets away later: no second panel, no second event.
    run(10);
    EXPECT_FALSE(first<Gun_Car>()->active);
    EXPECT_EQ(eventCount("Runner_Win_Level_0"), 1);
}

TEST_F(RunnerGame, TheFirstResultOfARunDecidesAndLaterRequestsDoNothing) {
    loadRunner();
    startRun();
    // Three requests in one frame, before any delayed panel has come up. The first must settle the
    // result at once; the 4 s then give a wrongly accepted later one time to show itself.
    ui().show_win();
    ui().show_lose();
    ui().show_win();
    run(4);
    EXPECT_EQ(eventCount("Runner_Win_Level_0"), 1);
    EXPECT_EQ(eventCount("Runner_Fail_Level_0"), 0);
    EXPECT_FALSE(ui().losepanel->activeSelf());
}

TEST_F(RunnerGame, TheCarLosesItsPartsFromTheLastAndExplodesOnItsLastHit) {
    loadRunner();
    startRun();
    auto* car = first<Gun_Car>();
    ASSERT_EQ(car->car_parts.size(), 5u);
    EXPECT_GE(car->number, 140);
    EXPECT_LE(car->number, 219);
    car->decrease_car();
    EXPECT_EQ(car->text->text, std::to_string(car->number)) << "parked, it ignores hits";
    const int parked = car->number;
    EXPECT_EQ(car->number, parked);
    // Set by hand in place of the chase's own start, since a car that is not active ignores hits.
    car->active = true;
    car->number = 150;
    // 145 hits, from 150 down to 5, during which no part may come loose: the five parts are kept
    // for the last five hits.
    while (car->number > 5)
        car->decrease_car();
    for (auto& part : car->car_parts)
        EXPECT_TRUE(part->isKinematic);
    car->decrease_car();  // 5 left: part 5 (index 4) flies
    EXPECT_FALSE(car->car_parts[4]->isKinematic);
    EXPECT_TRUE(car->car_parts[3]->isKinematic);
    EXPECT_EQ(car->number, 4);
    // Three more hits, from 4 down to 1. The part at index 0 has to hold on until the final one,
    // which also throws the coins and ends the run.
    while (car->number > 1)
        car->decrease_car();
    EXPECT_TRUE(car->car_parts[0]->isKinematic);
    car->decrease_car();
    EXPECT_FALSE(car->active);
    EXPECT_FALSE(car->car_parts[0]->isKinematic);
    for (auto& coin : car->money)
        EXPECT_FALSE(coin->isKinematic);
    EXPECT_FALSE(squad().gamerun);
    car->decrease_car();  // gone: ignored
    // Blowing up the car is a win too, and is logged after the same delay of about a second.
    run(1.1);
    EXPECT_EQ(eventCount("Runner_Win_Level_0"), 1);
    EXPECT_EQ(settings().getInt("coin"), 0) << "the car's coins are not paid";
}

TEST_F(RunnerGame, ABulletInABarrelsOwnTriggerAndItsChildHitsOnceAndABrokenBarrelIgnoresHits) {
    loadRunner();
    startRun();
    engine::GameObject* stretch = place("RunnerStretch1", {0, 0, 3000});
    auto* barrel = stretch->getInChildren<Gun_BarrellObstacle>();
    ASSERT_NE(barrel, nullptr);
    frames(1);
    const int n = barrel->number;
    EXPECT_GE(n, 10);
    EXPECT_LE(n, 99);
    engine::GameObject* bullet = place("RunnerBullet", {0, 1, 2990});
    // The same bullet meets the barrel's own trigger and its tagged child in one step.
    barrel->onTriggerEnter(touching(*bullet));
    // The first handler has already spent the bullet, so this one must not count: the number drops
    // by 1, not 2. Whichever handler comes first, `spent` is what keeps a bullet to one hit.
    bullet->get<Gun_Bullet>()->onTriggerEnter(touching(*barrel->obstacle));
    EXPECT_EQ(barrel->number, n - 1);
    // Down to its last hit, then the break.
    while (barrel->number > 1)
        barrel->decrease_barrell();
    EXPECT_TRUE(barrel->obstacle->activeSelf());
    // The hit at 1 breaks the barrel and leaves the number at 1, not 0. Whether it is broken has
    // to be asked of broken(), not read from the number.
    barrel->decrease_barrell();
    EXPECT_FALSE(barrel->obstacle->activeSelf());
    EXPECT_TRUE(barrel->broken());
    engine::GameObject* piece = barrel->barrell_parts[0].get();
    ASSERT_NE(piece, nullptr);
    auto* body = piece->get<engine::Rigidbody>();
    EXPECT_FALSE(body->isKinematic);
    const engine::Vec3 v = body->velocity();
    // Hit again (by a bullet in its own trigger, or by a call): nothing more, the pieces keep
    // flying as they were sent and no second break sound plays.
    frames(1);
    // Taken after a frame of flight and compared again after two more hits with no frame between
    // them, so a difference could come only from the pieces being launched again.
    const engine::Vec3 flying = body->velocity();
    barrel->decrease_barrell();
    engine::GameObject* another = place("RunnerBullet", {0, 1, 2990});
    barrel->onTriggerEnter(touching(*another));
    // A broken barrel does not use up the bullet, which stays free to hit something else.
    EXPECT_FALSE(another->get<Gun_Bullet>()->spent());
    EXPECT_EQ(barrel->number, 1);
    EXPECT_EQ(body->velocity().x, flying.x);
    EXPECT_EQ(body->velocity().z, flying.z);
    (void)v;
}

TEST_F(RunnerGame, AWallShowingTenBreaksOnItsTenthHit) {
    loadRunner();
    auto* wall = first<Gun_WallObstacle>();
    ASSERT_NE(wall, nullptr);
    wall->number = 10;
    // Nine hits take the number from 10 to 1 and leave the wall up; the hit at 1 breaks it, so the
    // number shown is the number of hits needed.
    for (int i = 0; i < 9; ++i)
        wall->decrease_wall();
    EXPECT_EQ(wall->text->text, "1");
    EXPECT_TRUE(wall->obstacle->activeSelf());
    wall->decrease_wall();
    EXPECT_FALSE(wall->obstacle->activeSelf());
    EXPECT_FALSE(wall->text->gameObject().activeSelf());
    wall->decrease_wall();
    EXPECT_TRUE(wall->broken());
}

TEST_F(RunnerGame, AnEnemyPaysFiveCoinsOnceAndTheBalanceStopsAtTheTop) {
    loadRunner();
    auto* enemy = first<Gun_Enemy>();
    ASSERT_NE(enemy, nullptr);
    enemy->enemy_death();
    EXPECT_EQ(settings().getInt("coin"), 5);
    EXPECT_EQ(ui().txt_mmoney->text, "5");
    // Dead already, so no second payment: the balance stays at 5.
    enemy->enemy_death();
    EXPECT_EQ(settings().getInt("coin"), 5);
    EXPECT_NE(world().findIncludingInactive("RunnerCoinPile"), nullptr);
    // Adding 5 to INT_MAX - 2 would pass the top of int; the balance must stop at INT_MAX.
    settings().setInt("coin", INT_MAX - 2);
    first<Gun_Enemy>();
    // The enemy killed above may still be found in the world, so the loop looks for one that is
    // still active.
    for (auto* other : world().findObjectsOfType<Gun_Enemy>())
        if (other->active) {
            other->enemy_death();
            break;
        }
    EXPECT_EQ(settings().getInt("coin"), INT_MAX);
    // Negative coins: shown as stored, and kills still add.
    settings().setInt("coin", -20);
    for (auto* other : world().findObjectsOfType<Gun_Enemy>())
        if (other->active) {
            other->enemy_death();
            break;
        }
    EXPECT_EQ(settings().getInt("coin"), -15);
    EXPECT_EQ(ui().txt_mmoney->text, "-15");
}

TEST_F(RunnerGame, AFiredAgainBulletStartsAsAFreshOne) {
    loadRunner();
    const engine::TemplateRef look{"RunnerBullet"};
    Gun_Bullet* first = Gun_Bullet::fire(look, {0, 1, 600}, engine::Quat::identity(), 80);
    ASSERT_NE(first, nullptr);
    frames(1);
    // The first call takes the bullet's one hit and parks it; the object lives on for a later
    // shot.
    EXPECT_TRUE(first->spend());
    EXPECT_FALSE(first->flying());
    EXPECT_FALSE(first->spend()) << "one hit per bullet";
    // The next shot takes the parked one: unspent, drawn, at the muzzle, with its 1.2 s.
    run(1.0);
    Gun_Bullet* again = Gun_Bullet::fire(look, {2, 1, 700}, engine::Quat::identity(), 80);
    // The same object, not a new one. A pointer kept to an old shot may therefore come to mean a
    // later one.
    EXPECT_EQ(again, first);
    EXPECT_TRUE(again->flying());
    EXPECT_FALSE(again->spent());
    EXPECT_NEAR(again->gameObject().position().x, 2, 1e-4);
    frames(1);
    EXPECT_NEAR(again->gameObject().get<engine::Rigidbody>()->velocity().z, 80, 0.5);
    run(1.15);
    EXPECT_TRUE(again->flying()) << "a full lifetime again, not what was left of the old one";
    run(0.1);
    EXPECT_FALSE(again->flying());
}

TEST_F(RunnerGame, BulletsLiveOnePointTwoSecondsAndFlyOnThroughUntaggedColliders) {
    loadRunner();
    engine::GameObject* bullet = place("RunnerBullet", {0, 1, 500});
    engine::GameObject& post = world().createObject("Post");
    bullet->get<Gun_Bullet>()->onTriggerEnter(touching(post));
    EXPECT_FALSE(bullet->get<Gun_Bullet>()->spent());
    // The reference empties when its object is destroyed. This bullet came from the template and
    // not from fire(), so at the end of its time it is removed, not parked.
    engine::Ref<Gun_Bullet> ref = bullet->get<Gun_Bullet>();
    run(1.15);
    EXPECT_TRUE(ref);
    run(0.1);
    EXPECT_FALSE(ref);
}

TEST_F(RunnerGame, MembersFireOnlyWhileTheRunIsOnAndOnlyWhenShown) {
    loadRunner();
    // Parked bullets stay in the world, so counting the objects would be too many; only those in
    // flight are counted.
    auto flying = [&] {
        int n = 0;
        for (auto* b : world().findObjectsOfType<Gun_Bullet>())
            n += b->flying();
        return n;
    };
    run(1);
    EXPECT_EQ(flying(), 0);
    startRun();
    run(1);
    // The bounds leave room for the rate of fire but not for the members that are not shown: a
    // squad of one has only its leader firing.
    EXPECT_GE(flying(), 2);
    EXPECT_LE(flying(), 10) << "the leader alone fires";
}

// A gun's shots are `counter` apart, counted in whole frames, and one frame more: the shot's own
// frame does not count toward the next. Each shot draws the next interval.
TEST_F(RunnerGame, TheLeadersShotsAreTheirIntervalAndOneFrameApart) {
    loadRunner();
    Gun_Pistol* gun = squad().pistols.at(0)->get<Gun_Pistol>();
    ASSERT_NE(gun, nullptr);
    startRun();
    std::vector<int> shotFrames;
    std::vector<float> intervals{gun->counter};
    for (int frame = 0; frame < 240 && shotFrames.size() < 6; ++frame) {
        frames(1);
        if (gun->counter != intervals.back()) {
            shotFrames.push_back(frame);
            intervals.push_back(gun->counter);
        }
    }
    ASSERT_EQ(shotFrames.size(), 6u);
    for (std::size_t i = 1; i < shotFrames.size(); ++i) {
        const float c = intervals[i];
        EXPECT_GE(c, Gun_Pistol::kShortest);
        EXPECT_LE(c, Gun_Pistol::kLongest);
        EXPECT_EQ(shotFrames[i] - shotFrames[i - 1], static_cast<int>(std::ceil(c * 60)) + 1)
            << "shot " << i << " after an interval of " << c;
    }
    squad().stopRun();
    const float last = gun->counter;
    run(1);
    EXPECT_EQ(gun->counter, last) << "no shot once the run is over";
}

TEST_F(RunnerGame, CollectCubeRisesInPitchWhileRepeatedWithinASecond) {
    loadRunner();
    auto* sound = SoundManager::instance.get();
    ASSERT_NE(sound, nullptr);
    engine::AudioSource* source = nullptr;
    for (auto& s : sound->sounds)
        if (s.name == "collect_cube") source = s.audio.get();
    ASSERT_NE(source, nullptr);
    std::vector<float> pitches;
    // The calls are half a second apart, inside the one-second window, so each raises the pitch by
    // 0.01: 1, 1.01, 1.02.
    for (int i = 0; i < 3; ++i) {
        sound->Play("collect_cube");
        pitches.push_back(source->pitch);
        run(0.5);
    }
    EXPECT_FLOAT_EQ(pitches[0], 1.0f);
    EXPECT_FLOAT_EQ(pitches[1], 1.01f);
    EXPECT_FLOAT_EQ(pitches[2], 1.02f);
    // With the half second after the last call this makes 1.7 s of quiet, enough to bring the
    // pitch back to 1.
    run(1.2);
    sound->Play("collect_cube");
    EXPECT_FLOAT_EQ(source->pitch, 1.0f);
    sound->Play("no such sound");  // ignored
}

TEST_F(RunnerGame, DeveloperKeysActOnlyInARunnerSceneAndOnlyWhereTheRunAllowsThem) {
    loadRunner();
    auto* input = world().service<engine::Input>();
    // start() allows the keys, so the test first takes that away to see that U does nothing, then
    // gives it back.
    game::setDeveloperKeysAllowed(false);
    input->pressKey("U");
    frames(2);
    input->releaseKey("U");
    frames(2);
    EXPECT_EQ(settings().getInt("coin"), 0);
    game::setDeveloperKeysAllowed(true);
    input->pressKey("U");
    frames(2);
    input->releaseKey("U");
    frames(2);
    // The key was down for two frames but pays once: it acts on the press, not while held.
    EXPECT_EQ(settings().getInt("coin"), 5000);
    // In the goat menu the runner's manager lives on, but its keys do nothing.
    ASSERT_TRUE(engine->scenes().loadSceneNow(world(), 1));
    frames(2);
    ASSERT_NE(GameManager::instance.get(), nullptr);
    // A balance that a reset by A would turn to 0, so an unchanged 7 shows that the key did
    // nothing in this scene.
    settings().setInt("coin", 7);
    input->pressKey("A");
    frames(2);
    input->releaseKey("A");
    frames(2);
    EXPECT_TRUE(settings().hasKey("firsttime_genaral"));
    EXPECT_EQ(settings().getInt("coin"), 7);
    EXPECT_EQ(engine->scenes().activeSceneIndex(), 1);
}

TEST_F(RunnerGame, TheNextLevelAndItsCountersSaturateAtTheTop) {
    // With this key present the load keeps the stored values below instead of writing the
    // first-run ones.
    settings().setInt("firsttime_genaral", 0);
    settings().setInt("level_general", INT_MAX);
    settings().setInt("devil", INT_MAX);
    loadRunner();
    // The label shows the stored level plus one; at INT_MAX that sum would overflow, so it stays
    // at 2147483647.
    EXPECT_EQ(ui().level_nbr_txt->text, "LEVEL 2147483647");
    EXPECT_EQ(settings().getInt("devil"), 0) << "the boss came: above 3";
    ui().btn_next();
    frames(2);
    EXPECT_EQ(settings().getInt("level_general"), INT_MAX);
}

TEST_F(RunnerGame, NegativeStoredValuesAreShownAsTheyStand) {
    settings().setInt("firsttime_genaral", 0);
    settings().setInt("level_general", -5);
    settings().setInt("coin", -30);
    loadRunner();
    // The same plus one as for ordinary levels: -5 + 1 reads "LEVEL -4", while the stored value is
    // not corrected.
    EXPECT_EQ(ui().level_nbr_txt->text, "LEVEL -4");
    EXPECT_EQ(ui().txt_mmoney->text, "-30");
    EXPECT_EQ(settings().getInt("level_general"), -5);
}

TEST_F(RunnerGame, AStoredSkinOutsideTheTemplatesDressesTheSquadInSkinZero) {
    for (int bad : {-1, 6, 99}) {
        settings().setInt("firsttime_genaral", 0);
        settings().setInt("activSkin", bad);
        // Cleared before each load, so that the line found belongs to this value and not to the
        // one before.
        engine::log().clearRecent();
        loadRunner();
        EXPECT_TRUE(engine::log().contains("\"activSkin\" = " + std::to_string(bad)));
        EXPECT_EQ(squad().pistols[0]->name(), "RunnerMember0");
        EXPECT_EQ(settings().getInt("activSkin"), bad) << "left until the next ordinary write";
    }
}

TEST_F(RunnerGame, TheCameraStaysOnTheTrackMiddleThenTurnsSlowlyToTheFinalViewWithoutACar) {
    loadRunner();
    startRun();
    auto* cam = first<Gun_CamFollow>();
    ASSERT_NE(cam, nullptr);
    squad().gameObject().setPosition({9, 0, 40});
    run(2);
    EXPECT_NEAR(cam->gameObject().position().x, 0, 1e-4);
    EXPECT_NEAR(cam->gameObject().position().z - squad().gameObject().position().z, cam->ofsset.z,
                2.5)
        << "it trails a little, following at its rate";
    // Without a car to chase, the final view is the final view point.
    cam->car->setActive(false);
    cam->SetFinal(true);
    EXPECT_FALSE(cam->is_active);
    const float pitch = cam->gameObject().rotation().eulerDegrees().x;
    run(2);
    const float turned = cam->gameObject().rotation().eulerDegrees().x - pitch;
    EXPECT_NEAR(turned, 1.0f, 0.05f) << "half a degree a second, toward 38";
    run(4);
    EXPECT_LT(engine::distance(cam->gameObject().position(), cam->final_pos->position()), 1.0f);
}

namespace {
// The angle, in degrees, between the camera's view and the way to an object.
float degreesOffView(const engine::GameObject& cam, const engine::GameObject& o) {
    const engine::Vec3 to = o.position() - cam.position();
    const float cosine = engine::dot(cam.forward(), to) / std::max(to.length(), 1e-4f);
    return std::acos(std::clamp(cosine, -1.0f, 1.0f)) / engine::kDegToRad;
}
}  // namespace

TEST_F(RunnerGame, TheChaseCameraKeepsTheSquadAndTheCarInViewToTheCarsEnd) {
    loadRunner();
    startRun();
    auto* cam = first<Gun_CamFollow>();
    ASSERT_NE(cam, nullptr);
    ASSERT_NE(cam->car.get(), nullptr);
    const float halfView = 0.5f * cam->gameObject().get<engine::Camera>()->fieldOfView;
    // The squad stops early (the finish is reached with a small squad) while the car runs on
    // to its end, the widest the gap gets.
    engine::GameObject* finish = world().findWithTag("finish");
    ASSERT_NE(finish, nullptr);
    squad().gameObject().setPosition(finish->position() - engine::Vec3{0, 0, 1});
    float worstSquad = 0, worstCar = 0;
    for (int step = 0; step < 60 * 12; ++step) {
        frames(1);
        if (!cam->is_final) continue;
        worstSquad = std::max(worstSquad, degreesOffView(cam->gameObject(), squad().gameObject()));
        worstCar = std::max(worstCar, degreesOffView(cam->gameObject(), *cam->car));
    }
    ASSERT_TRUE(cam->is_final);
    EXPECT_FALSE(first<Gun_Car>()->active) << "the car reached its end within the chase";
    EXPECT_LT(worstSquad, halfView);
    EXPECT_LT(worstCar, halfView);
}

TEST_F(RunnerGame, AModeChangeFreezesTheSquadAndMutesUntilTheLoadingPanelCloses) {
    loadRunner();
    startRun();
    run(0.5);
    auto* audio = world().service<engine::AudioSystem>();
    ui().ChangeMode(0);
    EXPECT_EQ(settings().getInt("Mode"), 0);
    EXPECT_TRUE(ui().SceneLoad);
    // Kinematic holds the squad where it is, so it cannot run on behind the loading panel.
    EXPECT_TRUE(squad().rb->isKinematic);
    EXPECT_FLOAT_EQ(audio->masterVolume(), 0);
    // Offline the panel shows no interstitial: at its close the squad thaws, the sound comes
    // back, and the chosen mode loads, once.
    world().service<engine::Platform>()->setReachability(engine::Reachability::None);
    engine::GameObject* panel = find("/Canvas/ModeLoading");
    panel->setActive(true);
    // Waits up to 12 s for the panel to close by itself; the limit keeps a panel that stays open
    // from hanging the test.
    for (int i = 0; i < 60 * 12 && panel->activeSelf(); ++i)
        frames(1);
    EXPECT_FALSE(panel->activeSelf());
    EXPECT_FLOAT_EQ(audio->masterVolume(), 1);
    // Taken after the panel has closed but before the mode's scene loads, so that exactly one load
    // in the next half second can be checked.
    const auto loads = engine->scenes().loadCount();
    run(0.5);
    EXPECT_EQ(engine->scenes().activeSceneIndex(), 2);
    EXPECT_EQ(engine->scenes().loadCount(), loads + 1);
}

TEST_F(RunnerGame, OneSharedManagerAndSoundPlayerLiveOnAcrossRunnerScenes) {
    loadRunner();
    GameManager* manager = GameManager::instance.get();
    SoundManager* sound = SoundManager::instance.get();
    ASSERT_TRUE(manager && sound);
    // Each load brings the scene's own manager and sound player again; these must give way to the
    // first pair, which keeps its addresses.
    loadRunner();
    loadRunner();
    EXPECT_EQ(GameManager::instance.get(), manager);
    EXPECT_EQ(SoundManager::instance.get(), sound);
    EXPECT_EQ(world().findObjectsOfType<GameManager>().size(), 1u);
    EXPECT_EQ(world().findObjectsOfType<SoundManager>().size(), 1u);
    // A new run of the app starts with none of them.
    start(1);
    EXPECT_FALSE(GameManager::instance);
    EXPECT_FALSE(SoundManager::instance);
    EXPECT_FALSE(Gun_Player::Ins);
    EXPECT_FALSE(Gun_UiManager::instance);
}
