// Paths, the followers that walk them, the family member's rest and the attack hold.
#include <gtest/gtest.h>

#include "engine/animation/animator.h"
#include "engine/physics_components/physics_components.h"
#include "game/family/companions.h"
#include "game/family/followers.h"
#include "game/family/waypoints.h"
#include "story_world.h"

namespace {

// A bare world for scenes built by hand, without a story level. The world owns every object made
// here, so references returned by the helpers must not outlive the scene.
struct PathScene {
    std::unique_ptr<engine::World> world = bareWorld();
    engine::GameObject* player = nullptr;

    engine::GameObject& make(const std::string& name, engine::GameObject* parent = nullptr) {
        return world->createObject(name, parent);
    }
    // Each point becomes a child of the path object in list order. That order is the route, since
    // the path hands out its children by index.
    game::waypoints& path(const std::string& name, std::initializer_list<engine::Vec3> points) {
        engine::GameObject& p = make(name);
        auto& w = p.add<game::waypoints>();
        int k = 0;
        for (engine::Vec3 at : points)
            make("P" + std::to_string(k++), &p).setPosition(at);
        return w;
    }
    // The animator with its "run" switch is added before the follower, and the path is wired
    // straight after it. Call this inside a batch, as the tests do, so that the follower does not
    // start without its path.
    template <class T>
    T& follower(const std::string& name, game::waypoints& on) {
        engine::GameObject& o = make(name);
        o.add<engine::Animator>().parameters.push_back({"run", engine::ParameterType::Bool, 0});
        auto& f = o.add<T>();
        f.waypoints = &on;
        return f;
    }
    // Adding 0.5 before the cast rounds to the nearest whole frame. Plain truncation could lose a
    // frame when the division comes out just under a whole number.
    void seconds(double s) {
        const int n = static_cast<int>(s / world->time().frameStep + 0.5);
        for (int i = 0; i < n; ++i)
            world->tick();
    }
};

}  // namespace

// A null argument asks for the first point. Being given the last point does not end the path;
// asking for the one after it does, and that call returns null. The end flag belongs to the path
// and not to the walker, which is why it holds for everyone on it.
TEST(Waypoints, HandsOutPointsInChildOrderAndEndsForEveryone) {
    PathScene s;
    s.world->beginBatch();
    game::waypoints& w = s.path("Path", {{0, 0, 0}, {0, 0, 10}});
    s.world->endBatch();
    engine::GameObject* first = w.Getnextwaypoint(nullptr);
    ASSERT_EQ(first, w.gameObject().child(0));
    EXPECT_EQ(w.Getnextwaypoint(first), w.gameObject().child(1));
    EXPECT_FALSE(w.end);
    EXPECT_EQ(w.Getnextwaypoint(w.gameObject().child(1)), nullptr);
    EXPECT_TRUE(w.end);
}

// At 36 behind, only the father stops; at 46 both do; at 30 both walk again at 9, so waiting is
// not final. The player is placed from the father's current position in each case because he has
// moved on since the last one. The mother walks 2 units to the side, too little to change a
// result.
TEST(Followers, TheFatherWaitsBeyond35TheMotherBeyond45) {
    PathScene s;
    s.world->beginBatch();
    s.player = &s.make("Cub");
    s.player->setTag("Animal");
    game::waypoints& a = s.path("FatherPath", {{0, 0, 0}, {0, 0, 500}});
    game::waypoints& b = s.path("MotherPath", {{2, 0, 0}, {2, 0, 500}});
    auto& father = s.follower<game::waypoint_mover>("Father", a);
    auto& mother = s.follower<game::mother_mover>("Mother", b);
    s.world->endBatch();
    struct Case {
        float behind;
        float father, mother;
    };
    for (Case c : {Case{20, 9, 9}, Case{36, 0, 9}, Case{46, 0, 0}, Case{30, 9, 9}}) {
        s.player->setPosition(father.gameObject().position() - engine::Vec3{0, 0, c.behind});
        s.world->tick();
        EXPECT_FLOAT_EQ(father.moveSpeed, c.father) << c.behind;
        EXPECT_FLOAT_EQ(mother.moveSpeed, c.mother) << c.behind;
    }
}

// The player is 500 units back, far beyond where the parents would wait. The lane is as long as
// the rival runs in one second, so after 0.5 s it is about halfway, near 4.08, and the later
// second carries it past the end, where it must stop on the last point. The other runner has its
// own path and speed.
TEST(Followers, ARivalRunsWhateverThePlayerDoesUntilItsPathEnds) {
    PathScene s;
    s.world->beginBatch();
    s.player = &s.make("Tiger");
    s.player->setTag("Animal");
    s.player->setPosition({0, 0, -500});
    game::waypoints& lane = s.path("Lane", {{0, 0, 0}, {0, 0, 8.15f}});
    auto& rival = s.follower<game::race_tiger>("Rival", lane);
    game::waypoints& other = s.path("Other", {{5, 0, 0}, {5, 0, 100}});
    auto& sharing = s.follower<game::tiger_race_9>("Other", other);
    s.world->endBatch();
    s.seconds(0.5);
    EXPECT_FLOAT_EQ(rival.moveSpeed, 8.15f);
    EXPECT_FLOAT_EQ(sharing.moveSpeed, 10.2f);
    EXPECT_NEAR(rival.gameObject().position().z, 8.15f * 0.5f, 0.2f);
    // The finish line's stop lasts one frame: the rival takes its speed back while the path lasts.
    rival.moveSpeed = 0;
    s.world->tick();
    EXPECT_FLOAT_EQ(rival.moveSpeed, 8.15f);
    s.seconds(1);
    EXPECT_TRUE(lane.end);
    EXPECT_FLOAT_EQ(rival.moveSpeed, 0);
    EXPECT_NEAR(rival.gameObject().position().z, 8.15f, 1e-3f);
}

// At a speed near 8, Ahead covers the 3 units in under half a second. Behind is put 40 units back
// and could cover about 8 in the second it is given, so it can only have stopped because the
// shared path ended, not because it arrived.
TEST(Followers, EveryWalkerOnAPathStopsWhenOneReachesItsEnd) {
    PathScene s;
    s.world->beginBatch();
    s.player = &s.make("Tiger");
    s.player->setTag("Animal");
    game::waypoints& shared = s.path("Shared", {{0, 0, 0}, {0, 0, 3}});
    auto& ahead = s.follower<game::race_tiger>("Ahead", shared);
    s.world->endBatch();
    s.world->beginBatch();
    auto& behind = s.follower<game::race_tiger>("Behind", shared);
    s.world->endBatch();
    s.seconds(0.1);
    behind.gameObject().setPosition({0, 0, -40});
    s.seconds(1);
    EXPECT_TRUE(shared.end);
    const engine::Vec3 stoppedAt = behind.gameObject().position();
    s.seconds(1);
    EXPECT_FLOAT_EQ(behind.moveSpeed, 0);
    EXPECT_EQ(behind.gameObject().position().z, stoppedAt.z);
    (void)ahead;
}

// Two limits with a gap between them keep the animal from flickering between rest and walking. At
// 15 it rests if it was resting and walks if it was walking, so the order of the cases matters.
// Both limits are exclusive: exactly 20 does not wake it, and exactly 12 does not send it to rest.
TEST(FamilyMember, RestsWithin12MovesOnBeyond20AndKeepsItsStateBetween) {
    PathScene s;
    s.world->beginBatch();
    s.player = &s.make("Tiger");
    s.player->setTag("Animal");
    engine::GameObject& member = s.make("Member");
    auto& animator = member.add<engine::Animator>();
    animator.parameters.push_back({"idle", engine::ParameterType::Bool, 0});
    member.add<game::family6_controller>();
    s.world->endBatch();
    struct Case {
        float distance;
        bool idle;
    };
    for (Case c : {Case{5, true}, Case{15, true}, Case{20, true}, Case{25, false}, Case{15, false},
                   Case{12, false}, Case{11.9f, true}}) {
        s.player->setPosition({c.distance, 0, 0});
        s.world->tick();
        EXPECT_EQ(animator.getBool("idle"), c.idle) << c.distance;
    }
}

// The release starts a 0.95 s wait that a new press does not cancel. Pressed again at 0.5 s, the
// body is still freed by the check at 1.0 s, although the button is held. Freeing lifts the
// position locks and leaves the rotation locks in place.
TEST(AttackHold, FreesTheBody095sAfterTheReleaseEvenWhenPressedAgain) {
    PathScene s;
    s.world->beginBatch();
    engine::GameObject& tiger = s.make("Tiger");
    auto& body = tiger.add<engine::Rigidbody>();
    body.isKinematic = true;
    auto& animator = tiger.add<engine::Animator>();
    animator.parameters.push_back({"State", engine::ParameterType::Int, 0});
    auto& hold = tiger.add<game::Player_movement_controller>();
    hold.animator = &animator;
    hold.rb = &body;
    s.world->endBatch();
    s.world->tick();
    hold.Attack(true);
    EXPECT_TRUE(body.freezeFlags().positionX);
    EXPECT_TRUE(body.freezeFlags().rotationY);
    hold.Attack(false);
    s.seconds(0.5);
    EXPECT_TRUE(body.freezeFlags().positionX);
    hold.Attack(true);  // again within the 0.95 s
    EXPECT_TRUE(body.freezeFlags().positionZ);
    s.seconds(0.5);
    // The first release's time has come: free to move, still upright.
    EXPECT_FALSE(body.freezeFlags().positionX);
    EXPECT_FALSE(body.freezeFlags().positionZ);
    EXPECT_TRUE(body.freezeFlags().rotationX);
    EXPECT_TRUE(body.freezeFlags().rotationY);
}

// The hold looks at the animator's State at the moment of the press: with 2 or 3 the position
// stays free. No tick is run between setting the state and checking, so the decision is made
// inside Attack itself.
TEST(AttackHold, ARunningOrJumpingAnimalIsNotPinned) {
    PathScene s;
    s.world->beginBatch();
    engine::GameObject& tiger = s.make("Tiger");
    auto& body = tiger.add<engine::Rigidbody>();
    auto& animator = tiger.add<engine::Animator>();
    animator.parameters.push_back({"State", engine::ParameterType::Int, 0});
    auto& hold = tiger.add<game::Player_movement_controller>();
    hold.animator = &animator;
    hold.rb = &body;
    s.world->endBatch();
    for (int state : {2, 3}) {
        animator.setInteger("State", state);
        hold.Attack(true);
        EXPECT_FALSE(body.freezeFlags().positionX) << state;
    }
}
