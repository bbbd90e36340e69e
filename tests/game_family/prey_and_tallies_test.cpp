// The prey's hit pauses, the rhino's two hits and its bites, and the hunting and pig tallies.
#include <gtest/gtest.h>

#include "engine/animation/animator.h"
#include "engine/ui/widgets.h"
#include "game/family/prey.h"
#include "game/family/story_goals.h"
#include "story_world.h"

namespace {

// The prey scripts drive their animator through the switches "run" and "die", so both are declared
// here, starting at false. Call it before adding the prey script, which may look for the animator
// as it starts.
engine::Animator& animal(engine::GameObject& o) {
    auto& a = o.add<engine::Animator>();
    for (const char* p : {"run", "die"})
        a.parameters.push_back({p, engine::ParameterType::Bool, 0});
    return a;
}

}  // namespace

// A counted hit adds 50 to a bar of 100. The hits come at 0, 1.5 and 2.1 s: the second is too
// early, and the third counts because the pause runs from the last counted hit. Had the ignored
// one restarted it, only 0.6 s would have passed. The rhino then disappears, and the win follows
// on its own.
TEST(Rhino, CountsHitsAtLeast2sApartAndDiesOnTheSecond) {
    game::rinocontroller* rhino = nullptr;
    engine::Slider* bar = nullptr;
    StoryWorld s(5, 0, [&](StoryWorld& w) {
        engine::GameObject& r = w.make("Rhino", &w.group(5));
        animal(r);
        rhino = &r.add<game::rinocontroller>();
        bar = &w.make("Bar").add<engine::Slider>();
        bar->maxValue = 100;
        bar->value = 0;
        rhino->slider = bar;
        rhino->animator = r.get<engine::Animator>();
        rhino->player = w.tiger;
        rhino->player_Health = w.damage;
        w.manager->rino = &r;
        r.setPosition({500, 0, 0});  // its level's start is at 500
    });
    s.play();
    s.cutscenes->Skip_Button();
    s.seconds(3);  // the game clock is well past the first pause
    // The tiger is put 2 units from wherever the rhino now stands, so that the pause between hits,
    // and not the distance, decides what counts.
    s.tiger->setPosition(rhino->gameObject().position() + engine::Vec3{0, 0, 2});
    rhino->checkbool(true);
    EXPECT_FLOAT_EQ(bar->value, 50);
    s.seconds(1.5);
    rhino->checkbool(true);
    EXPECT_FLOAT_EQ(bar->value, 50);
    s.seconds(0.6);
    rhino->checkbool(true);
    EXPECT_FLOAT_EQ(bar->value, 100);
    s.seconds(3.2);
    EXPECT_FALSE(rhino->gameObject().activeInHierarchy());
    s.seconds(1.5);
    EXPECT_TRUE(s.shown(s.manager->_win));
}

// Each bite adds 5 to the damage bar. The 30 s under the pause would hold seven more bites at one
// every 4 s, so an unchanged 10 shows that the bites follow the game clock and not the number of
// frames. After the resume the count goes on to 15.
TEST(Rhino, BitesEvery4sInPlayAndNotAtAllWhilePaused) {
    game::rinocontroller* rhino = nullptr;
    StoryWorld s(5, 0, [&](StoryWorld& w) {
        engine::GameObject& r = w.make("Rhino", &w.group(5));
        animal(r);
        rhino = &r.add<game::rinocontroller>();
        rhino->player = w.tiger;
        rhino->player_Health = w.damage;
        r.setPosition({500, 0, 2});
    });
    s.play();
    s.cutscenes->Skip_Button();
    s.seconds(3.05);
    EXPECT_FLOAT_EQ(s.damage->value, 5);
    s.seconds(4);
    EXPECT_FLOAT_EQ(s.damage->value, 10);
    s.manager->Pause();
    s.seconds(30);
    EXPECT_FLOAT_EQ(s.damage->value, 10);
    EXPECT_FALSE(s.shown(s.manager->_failed));
    s.manager->Resume();
    s.seconds(4.05);
    EXPECT_FLOAT_EQ(s.damage->value, 15);
}

// The sheep is left alone for 3.5 s first, so the opening bite falls outside the 3 s pause. The
// bite one second later must not move lastDamageTime, or repeated biting could put off the next
// accepted bite without end.
TEST(Prey, ASheepIgnoresASecondBiteWithin3s) {
    game::sheep_controller_8* sheep = nullptr;
    StoryWorld s(7, 0, [&](StoryWorld& w) {
        engine::GameObject& o = w.make("Sheep", &w.group(7));
        animal(o);
        sheep = &o.add<game::sheep_controller_8>();
        o.setPosition({701, 0, 0});
    });
    s.play();
    s.seconds(3.5);
    sheep->checkbool(true);
    const float first = sheep->lastDamageTime;
    EXPECT_GT(first, 3);
    s.seconds(1);
    sheep->checkbool(true);
    EXPECT_FLOAT_EQ(sheep->lastDamageTime, first);
    // Ending the contact does not undo an accepted bite: the sheep is gone 4.6 s after it.
    sheep->checkbool(false);
    s.seconds(3.6);
    EXPECT_FALSE(sheep->gameObject().activeInHierarchy());
}

TEST(Prey, BitesReachOnlyAsFarAsEachAnimalSays) {
    struct Case {
        const char* kind;
        float reach;
    };
    // Each animal takes the reach its content gives (what its drawn body and the tiger's meet).
    for (Case c : {Case{"sheep", 2.22f}, Case{"horse", 2.97f}, Case{"pig", 2.06f}}) {
        game::StoryAnimal* prey = nullptr;
        StoryWorld s(7, 0, [&](StoryWorld& w) {
            engine::GameObject& o = w.make(c.kind, &w.group(7));
            animal(o);
            if (std::string(c.kind) == "sheep") prey = &o.add<game::sheep_controller_8>();
            if (std::string(c.kind) == "horse") prey = &o.add<game::horse_mover>();
            if (std::string(c.kind) == "pig") prey = &o.add<game::pig_controller>();
            prey->reach = c.reach;
            o.setPosition({700 + c.reach + 0.02f, 0, 0});
        });
        s.play();
        s.seconds(3.5);
        auto* a = prey->gameObject().get<engine::Animator>();
        prey->checkbool(true);
        EXPECT_FALSE(a->getBool("die")) << c.kind;
        prey->gameObject().setPosition({700 + c.reach - 0.05f, 0, 0});
        prey->checkbool(true);
        EXPECT_TRUE(a->getBool("die")) << c.kind;
    }
}

// Objects are checked in a fixed order, one count a frame: the sheep is taken before the cattle
// although the cattle went first. The win flag is set in the frame after the third count, not
// together with it, and the fade panel opens within the next 0.85 s.
TEST(HuntingTally, CountsOneAnimalAFrameInAnyOrderThenStartsTheEatingScene) {
    game::meat_collection* tally = nullptr;
    engine::GameObject* prey[3] = {};
    engine::GameObject* fade = nullptr;
    StoryWorld s(7, 0, [&](StoryWorld& w) {
        engine::GameObject& g = w.group(7);
        for (int k = 0; k < 3; ++k)
            prey[k] = &w.make("Prey", &g);
        engine::GameObject& goal = w.make("Goal", &g);
        auto& trigger = goal.add<game::final_trigger>();
        fade = &w.make("Fade");
        fade->setActive(false);
        trigger.fadePanel = fade;
        auto& meat = w.make("Meat", &g);
        tally = &meat.add<game::meat_collection>();
        tally->sheap = prey[0];
        tally->horse = prey[1];
        tally->cattel = prey[2];
    });
    s.play();
    s.frames(2);
    // The cattle and the sheep go in the same frame: one is counted per frame.
    prey[2]->setActive(false);
    prey[0]->setActive(false);
    s.frames(1);
    EXPECT_EQ(tally->count, 1);
    EXPECT_EQ(tally->lastActiveObject.get(), prey[0]);
    s.frames(1);
    EXPECT_EQ(tally->count, 2);
    EXPECT_EQ(tally->lastActiveObject.get(), prey[2]);
    prey[1]->setActive(false);
    s.frames(1);
    EXPECT_EQ(tally->count, 3);
    EXPECT_FALSE(tally->win);
    s.frames(1);
    EXPECT_TRUE(tally->win);
    s.seconds(0.85);
    EXPECT_TRUE(fade->activeInHierarchy());
}

// Three missing pigs must not win, however long the level waits. The coins are noted before any
// pig goes, so the check measures the payout alone: exactly 100, which would be more if the tally
// won again in each later frame.
TEST(PigTally, WinsOnceWhenTheLastPigGoes) {
    engine::GameObject* pigs[4] = {};
    StoryWorld s(9, 0, [&](StoryWorld& w) {
        auto& tally = w.make("Tally", &w.group(9)).add<game::level10winer>();
        // The tally has four separate fields rather than a list, so their addresses are gathered
        // here to fill them in one loop.
        engine::ObjectRef* slots[] = {&tally.pig1, &tally.pig2, &tally.pig3, &tally.pig4};
        for (int k = 0; k < 4; ++k) {
            pigs[k] = &w.make("Pig", &w.group(9));
            *slots[k] = pigs[k];
        }
    });
    s.play();
    s.cutscenes->Skip_Button();
    const int coins = s.stored("Coins");
    for (int k = 0; k < 3; ++k)
        pigs[k]->setActive(false);
    s.seconds(2);
    EXPECT_FALSE(s.shown(s.manager->_win));
    pigs[3]->setActive(false);
    s.seconds(1.5);
    EXPECT_TRUE(s.shown(s.manager->_win));
    EXPECT_EQ(s.stored("Coins"), coins + 100);
}
