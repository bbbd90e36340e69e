// Clips moving objects and running wired events at the frames their times are reached.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "engine/animation/clip_player.h"
#include "field_filling.h"

using namespace engine;

namespace {

// The target of the clips' wired events: notes the frame of every call.
struct CueCatcher : Behaviour {
    MENAGERIE_BEHAVIOUR(CueCatcher)
    std::vector<std::uint64_t> frames;
    // The stamp is the world's frame count while the call runs. The first tick counts as frame 1,
    // so a cue at time 0 records 1 and not 0.
    void Cue() { frames.push_back(world().time().frameCount); }
    static void describe(TypeBuilder<CueCatcher>& t) { t.operation("Cue", &CueCatcher::Cue); }
};

// Builds one event as content writes it. The target starts with a slash, so it is looked up from
// the world's root: a world that loads such an event needs an object named Director holding a
// CueCatcher.
Json cueAt(double time) {
    return {{"time", time}, {"calls", Json::array({{{"target", "/Director"}, {"call", "Cue"}}})}};
}

// Members are built in declaration order, and each reference points into the world above it, so
// the world must stay first and a parent must come before its child.
struct ClipPlayerTest : ::testing::Test {
    World world;
    GameObject& director = world.createObject("Director");
    CueCatcher& catcher = director.add<CueCatcher>();
    GameObject& rig = world.createObject("Rig");
    // Arm is made on the spot as Rig's child, which puts the camera at "Arm/Camera" as seen from
    // the player's own object.
    GameObject& camera = world.createObject("Camera", &world.createObject("Arm", &rig));
    ClipPlayer& player = rig.add<ClipPlayer>();

    // Wraps the one clip in a list and fills the player's field with it. An empty text means that
    // every field was read. The assertion leaves only this helper on failure, so the test itself
    // goes on.
    void load(const Json& clip) {
        ASSERT_EQ(testing_support::fill(player, {{"clips", {clip}}}), "");
    }
    // The expectations count 60 ticks to a second: ticks(30) moves a clip on by 0.5 s.
    void ticks(int n) {
        for (int i = 0; i < n; ++i)
            world.tick();
    }
};

}  // namespace

TEST_F(ClipPlayerTest, TracksPlaceTheirObjectsByInterpolatingBetweenKeys) {
    // Each key is a time followed by x, y and z. The first track moves an object below the player,
    // and the empty path is the player's own object.
    load({{"name", "pan"},
          {"length", 2},
          {"tracks",
           {{{"path", "Arm/Camera"},
             {"position", {{0, 0, 1, 0}, {1, 10, 1, 0}, {2, 10, 1, 20}}},
             {"rotation", {{0, 0, 0, 0}, {2, 0, 90, 0}}}},
            {{"path", ""}, {"position", {{0.5, 3, 3, 3}}}}}}});
    player.play("pan");
    // At 0.5 s, x is halfway from 0 to 10, which gives 5, and the turn is a quarter of the way
    // through its 2 s, so 90 * 0.25 = 22.5 degrees.
    ticks(30);  // 0.5 s
    EXPECT_NEAR(camera.localPosition().x, 5, 1e-3);
    EXPECT_NEAR(camera.localRotation().eulerDegrees().y, 22.5f, 1e-2);
    EXPECT_EQ(rig.localPosition(), (Vec3{3, 3, 3}));  // a single key holds its value
    // At 1.5 s, x rests between two equal keys while z is halfway from 0 to 20. The rotation has
    // no key at 1 s and keeps its even pace: 90 * 0.75 = 67.5.
    ticks(60);                                        // 1.5 s
    EXPECT_NEAR(camera.localPosition().x, 10, 1e-3);
    EXPECT_NEAR(camera.localPosition().z, 10, 1e-3);
    EXPECT_NEAR(camera.localRotation().eulerDegrees().y, 67.5f, 1e-2);
    ticks(60);  // past the end: held at the last keys, and stopped
    EXPECT_NEAR(camera.localPosition().z, 20, 1e-3);
    EXPECT_NEAR(camera.localRotation().eulerDegrees().y, 90, 1e-2);
    EXPECT_FALSE(player.isPlaying());
}

TEST_F(ClipPlayerTest, AnEventRunsItsWiredCallOnTheFrameItsTimeIsReached) {
    // The events are listed out of time order on purpose; they must still run at 0, 1 and 2 s.
    load({{"name", "cutscene"}, {"length", 2}, {"events", {cueAt(1.0), cueAt(0), cueAt(2.0)}}});
    player.play("cutscene");
    // 59 ticks reach 59/60 s, one frame short of the event at 1 s, so only the start cue has run.
    ticks(59);
    EXPECT_EQ(catcher.frames, (std::vector<std::uint64_t>{1}));  // time 0: the first frame
    ticks(1);
    EXPECT_EQ(catcher.frames, (std::vector<std::uint64_t>{1, 60}));
    // This makes 119 ticks, one frame short of the end, so the clip still counts as playing.
    ticks(59);
    EXPECT_TRUE(player.isPlaying());
    ticks(1);
    EXPECT_EQ(catcher.frames, (std::vector<std::uint64_t>{1, 60, 120}));  // the end event runs
    EXPECT_FALSE(player.isPlaying());                                     // and then it ends
    // Another second after the end must not run any event again.
    ticks(60);
    EXPECT_EQ(catcher.frames.size(), 3u);
}

TEST_F(ClipPlayerTest, EventTimesAreMetAtOtherFrameRatesToo) {
    // 1/50 s is a float a hair under 0.02: summing it must not push the event a frame late.
    World slow(WorldOptions{.frameStep = 1.0f / 50.0f});
    // The cue's path is looked up in this second world, so it needs a Director of its own.
    auto& host = slow.createObject("Director");
    auto& cues = host.add<CueCatcher>();
    auto& clipPlayer = host.add<ClipPlayer>();
    ASSERT_EQ(testing_support::fill(
                  clipPlayer,
                  {{"clips", {{{"name", "c"}, {"length", 3}, {"events", {cueAt(1), cueAt(3)}}}}}}),
              "");
    clipPlayer.play("c");
    // 150 steps of 1/50 s make 3 s, which is also the clip's length. The cue at 1 s belongs to
    // frame 50 and the one at the end to frame 150.
    for (int i = 0; i < 150; ++i)
        slow.tick();
    EXPECT_EQ(cues.frames, (std::vector<std::uint64_t>{50, 150}));
}

TEST_F(ClipPlayerTest, AClipStartedDuringAFrameShowsItsStartInThatFrame) {
    struct Cue : Behaviour {
        MENAGERIE_BEHAVIOUR(Cue)
        ClipPlayer* player = nullptr;
        // The clip is started from inside a tick, unlike in the other tests, which call play
        // between ticks.
        void onFrame() override {
            if (world().time().frameCount == 10) player->play("c");
        }
    };
    director.add<Cue>().player = &player;
    load({{"name", "c"}, {"length", 2}, {"events", {cueAt(0), cueAt(1)}}});
    ticks(80);
    // Frame 10 shows time 0 without moving the clip on, so the cue at 1 s falls 60 frames later,
    // on frame 70. A clip started between ticks has already advanced one step in its first frame
    // and meets the same cue on frame 60.
    EXPECT_EQ(catcher.frames, (std::vector<std::uint64_t>{10, 70}));
}

TEST_F(ClipPlayerTest, ALoopingClipRunsItsEventsOnEveryLoop) {
    // One loop is 30 ticks and the cue lies 15 ticks into it, so it runs on frames 15, 45, 75 and
    // so on.
    load({{"name", "bob"}, {"length", 0.5}, {"loop", true}, {"events", {cueAt(0.25)}}});
    player.play("bob");
    ticks(180);  // 3 s: six loops
    EXPECT_EQ(catcher.frames, (std::vector<std::uint64_t>{15, 45, 75, 105, 135, 165}));
    EXPECT_TRUE(player.isPlaying());
    // 180 ticks end exactly on a loop boundary, where the time has wrapped back to the start; the
    // tolerance covers summed float steps.
    EXPECT_NEAR(player.time(), 0, 1e-4);
}

TEST_F(ClipPlayerTest, PlayOnEnableStartsTheClipAndRealtimeClipsRunWhileTheGameIsPaused) {
    // The batch stays open until the fields are filled, so playOnEnable already has its value when
    // the player is enabled. The clip is then playing before any tick.
    world.beginBatch();
    auto& host = world.createObject("Intro");
    auto& intro = host.add<ClipPlayer>();
    ASSERT_EQ(testing_support::fill(
                  intro, {{"clips", {{{"name", "intro"}, {"length", 1}, {"events", {cueAt(0.5)}}}}},
                          {"playOnEnable", "intro"},
                          {"realtime", true}}),
              "");
    world.endBatch();
    EXPECT_TRUE(intro.isPlaying());
    // Game time stands still from here on. The realtime clip still reaches its cue at 0.5 s on the
    // 30th tick.
    world.time().timeScale = 0;
    ticks(30);
    EXPECT_EQ(catcher.frames, (std::vector<std::uint64_t>{30}));
    EXPECT_EQ(intro.currentClip(), "intro");
}

TEST_F(ClipPlayerTest, AGameTimeClipWaitsWhileTheGameIsPaused) {
    load({{"name", "c"}, {"length", 1}, {"events", {cueAt(0.5)}}});
    player.play("c");
    // This player was not set to realtime, so a zero scale must leave its time at exactly 0,
    // however many ticks pass.
    world.time().timeScale = 0;
    ticks(60);
    EXPECT_TRUE(catcher.frames.empty());
    EXPECT_EQ(player.time(), 0);
}

TEST_F(ClipPlayerTest, AnEventMayStopOrRestartItsOwnPlayer) {
    // Its call reaches back into the player that is running the event, so play is entered while
    // that player is still working through the events of "first".
    struct Restarter : Behaviour {
        MENAGERIE_BEHAVIOUR(Restarter)
        void Again() { gameObject().get<ClipPlayer>()->play("second"); }
        static void describe(TypeBuilder<Restarter>& t) { t.operation("Again", &Restarter::Again); }
    };
    // This must come before load, because wired calls are checked while the field is filled and
    // "." means the player's own object.
    rig.add<Restarter>();
    load({{"name", "first"},
          {"length", 1},
          {"events",
           {{{"time", 0.5}, {"calls", {{{"target", "."}, {"call", "Again"}}}}}, cueAt(0.6)}}});
    // The second clip is built in code so that its event can hold a plain listener. The lambda
    // refers to the fixture's catcher, which outlives the player's use of it here.
    AnimationClip second;
    second.name = "second";
    second.length = 1;
    second.events.push_back({0.9f, {}});
    second.events.back().calls.listeners.push_back([&] { catcher.Cue(); });
    player.clips.push_back(second);
    player.play("first");
    // 30 ticks reach 0.5 s, where the event switches the clips.
    ticks(30);
    EXPECT_EQ(player.currentClip(), "second");
    // "second" started on frame 30, so its cue at 0.9 s comes 54 frames later, on frame 84, and
    // its end at 1 s on frame 90, the last tick here. A leftover cue of "first" would show up as
    // frame 36.
    ticks(60);
    // The rest of "first" (its cue at 0.6 s) never ran; "second" ran from its own start.
    EXPECT_EQ(catcher.frames, (std::vector<std::uint64_t>{84}));
    EXPECT_FALSE(player.isPlaying());
    player.play("second");
    world.tick();
    EXPECT_TRUE(player.isPlaying());
    // Stop is run by its name, the way a wired call names its operation.
    player.call("Stop");
    EXPECT_FALSE(player.isPlaying());
}

TEST(ClipContent, BadClipsAreRefusedWithAMessageNamingTheProblem) {
    struct Case {
        Json clip;
        const char* fragment;
    };
    // Each clip is paired with a piece of text its message must contain, so the wording around it
    // may change freely.
    const Case cases[] = {
        {{{"length", 1}}, "\"name\""},
        {{{"name", "c"}}, "\"length\""},
        {{{"name", "c"}, {"length", 0}, {"loop", true}}, "looping"},
        {{{"name", "c"}, {"length", 1}, {"events", {cueAt(1.5)}}}, "outside the clip"},
        {{{"name", "c"},
          {"length", 1},
          {"tracks", {{{"position", {{0.5, 0, 0, 0}, {0.2, 1, 1, 1}}}}}}},
         "backwards"},
        {{{"name", "c"}, {"length", 1}, {"tracks", {{{"rotation", {{0, 0, 0}}}}}}}, "[t, x, y, z]"},
        {{{"name", "c"}, {"length", 1}, {"speed", 2}}, "\"speed\""},
        {{{"name", "c"},
          {"length", 1},
          {"events", {{{"time", 0}, {"calls", {{{"call", "Nope"}}}}}}}},
         "Nope"},
    };
    for (const Case& c : cases) {
        World world;
        // The cues' target has to exist, or the case with the event at 1.5 s would fail for a
        // missing object and not for its time.
        world.createObject("Director").add<CueCatcher>();
        auto& player = world.createObject("p").add<ClipPlayer>();
        std::string message = testing_support::fill(player, {{"clips", {c.clip}}});
        // A clip that was wrongly accepted gives an empty message, which contains no fragment, so
        // acceptance fails here too.
        EXPECT_NE(message.find(c.fragment), std::string::npos)
            << c.clip.dump() << "\n  gave: " << message;
    }
}
