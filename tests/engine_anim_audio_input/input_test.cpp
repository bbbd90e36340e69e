// Input as behaviours read it during a tick, fed before the tick as the player does.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "engine/base/log.h"
#include "engine/core/reflection.h"
#include "engine/input/input.h"
#include "engine/input/key_names.h"

using namespace engine;

namespace {

// Records what behaviours see of the space key and the pointer in each frame.
struct InputProbe : Behaviour {
    MENAGERIE_BEHAVIOUR(InputProbe)
    struct Seen {
        // These are in the order in which onFrame lists its readings. All six are bools, so a swap
        // would still compile and mix the readings up silently.
        bool down, held, up, pointerDown, pointerHeld, pointerUp;
        Vec2 pointerDelta;
    };
    std::vector<Seen> frames;
    void onFrame() override {
        // The service is dereferenced without a check, so an Input must have been added to the
        // world before its first tick.
        Input& in = *world().service<Input>();
        frames.push_back({in.keyDown("space"), in.key("space"), in.keyUp("space"), in.pointerDown(),
                          in.pointerHeld(), in.pointerUp(), in.pointerDelta()});
    }
};

// The order matters: the world comes first, then the input service in it, then the probe that
// reads that service on each tick.
struct InputTest : ::testing::Test {
    World world;
    Input& input = world.addService(std::make_unique<Input>());
    InputProbe& probe = world.createObject("probe").add<InputProbe>();
    // Needs at least one tick beforehand, since back() of an empty vector is undefined.
    const InputProbe::Seen& lastSeen() { return probe.frames.back(); }
};

}  // namespace

TEST_F(InputTest, AnUnfedInputReadsAllZero) {
    // A whole frame passes without any input being fed, so these are the starting values,
    // including the 1280 by 720 screen.
    world.tick();
    EXPECT_EQ(input.axis("Horizontal"), 0);
    EXPECT_EQ(input.axis("Vertical"), 0);
    EXPECT_FALSE(input.key("space") || input.keyDown("space") || input.keyUp("space"));
    EXPECT_FALSE(input.pointerDown() || input.pointerHeld() || input.pointerUp());
    EXPECT_EQ(input.pointerPosition(), Vec2{});
    EXPECT_EQ(input.pointerDelta(), Vec2{});
    EXPECT_EQ(input.screenWidth(), 1280);
    EXPECT_EQ(input.screenHeight(), 720);
}

TEST_F(InputTest, HeldKeysDriveTheAxesRaw) {
    struct Case {
        std::set<std::string> held;
        float horizontal, vertical;
    };
    // Opposite keys cancel to 0, even when one is a letter and the other an arrow, and two keys
    // for the same direction still give 1, not 2. Capital letters name the same keys as small
    // ones, and keys without a direction leave both axes at 0.
    const Case cases[] = {
        {{"a"}, -1, 0},         {{"left"}, -1, 0},   {{"d"}, 1, 0},          {{"right"}, 1, 0},
        {{"a", "d"}, 0, 0},     {{"w"}, 0, 1},       {{"up"}, 0, 1},         {{"s"}, 0, -1},
        {{"down"}, 0, -1},      {{"s", "up"}, 0, 0}, {{"a", "left"}, -1, 0}, {{"D", "W"}, 1, 1},
        {{"space", "f"}, 0, 0},
    };
    for (const Case& c : cases) {
        for (const auto& k : c.held)
            input.pressKey(k);
        // The keys go down before the tick, and the axes are read after it while they are still
        // held.
        world.tick();
        std::string keys;
        for (const auto& k : c.held)
            keys += k + " ";
        EXPECT_EQ(input.axis("Horizontal"), c.horizontal) << keys;
        EXPECT_EQ(input.axis("Vertical"), c.vertical) << keys;
        // All the cases share one Input, so the keys are let go and a frame passes before the next
        // case; a key left held would add to its axes.
        for (const auto& k : c.held)
            input.releaseKey(k);
        world.tick();
    }
}

TEST_F(InputTest, AnAxisOverrideWinsOverKeysIsClampedAndClears) {
    input.pressKey("d");
    // The held "d" alone would give 1. The override takes effect at once, without a tick.
    input.setAxisOverride("Horizontal", -0.25f);
    EXPECT_FLOAT_EQ(input.axis("Horizontal"), -0.25f);
    // 3 lies beyond the axis range and is cut to 1.
    input.setAxisOverride("Vertical", 3);
    EXPECT_EQ(input.axis("Vertical"), 1);
    world.tick();
    EXPECT_FLOAT_EQ(input.axis("Horizontal"), -0.25f);  // overrides outlive frames
    // "d" has been held all along, so its 1 shows again as soon as the override is gone.
    input.clearAxisOverride("Horizontal");
    EXPECT_EQ(input.axis("Horizontal"), 1);
}

TEST_F(InputTest, AKeyPressedBeforeATickIsDownForThatTickOnlyAndUpLikewise) {
    input.pressKey("space");
    world.tick();
    world.tick();
    input.releaseKey("space");
    world.tick();
    world.tick();
    // Stops the test here if a frame is missing, because the loop below indexes all four.
    ASSERT_EQ(probe.frames.size(), 4u);
    // One row for each tick, with the columns down, held and up. The down edge and the up edge
    // each last a single frame, and the release frame no longer counts as held.
    const bool expected[4][3] = {{true, true, false},   // pressed
                                 {false, true, false},  // held
                                 {false, false, true},  // released
                                 {false, false, false}};
    for (int f = 0; f < 4; ++f) {
        EXPECT_EQ(probe.frames[f].down, expected[f][0]) << "frame " << f;
        EXPECT_EQ(probe.frames[f].held, expected[f][1]) << "frame " << f;
        EXPECT_EQ(probe.frames[f].up, expected[f][2]) << "frame " << f;
    }
}

TEST_F(InputTest, PressingAHeldKeyAgainIsNotANewPress) {
    input.pressKey("space");
    world.tick();
    // The capital letter also shows that the name is matched without regard to case: were it
    // another key, this press would not touch "space" at all.
    input.pressKey("Space");
    world.tick();
    EXPECT_FALSE(lastSeen().down);
    EXPECT_TRUE(lastSeen().held);
}

TEST_F(InputTest, ATapWithinOneFrameIsSeenAsDownAndUp) {
    input.pressKey("space");
    input.releaseKey("space");
    input.pointerPress({5, 5});
    input.pointerRelease();
    world.tick();
    // Both edges wait for the next tick even though the key is already up by then, so a quick tap
    // is not lost. Held tells only the state at the tick, which is up.
    EXPECT_TRUE(lastSeen().down && lastSeen().up && !lastSeen().held);
    EXPECT_TRUE(lastSeen().pointerDown && lastSeen().pointerUp && !lastSeen().pointerHeld);
}

TEST_F(InputTest, ThePointerIsDownForOneFrameHeldUntilReleasedAndMovesByFrameDeltas) {
    input.pointerPress({100, 200});
    world.tick();
    EXPECT_TRUE(lastSeen().pointerDown && lastSeen().pointerHeld);
    // The position went from its starting zero to {100, 200}, yet a press only sets a new starting
    // point and yields no delta.
    EXPECT_EQ(lastSeen().pointerDelta, Vec2{});  // a new touch does not jump from the last one

    // Moves between two ticks add up: from {100, 200} by way of {110, 205} to {130, 215} makes
    // {30, 15}.
    input.pointerMove({110, 205});
    input.pointerMove({130, 215});
    world.tick();
    EXPECT_FALSE(lastSeen().pointerDown);
    EXPECT_TRUE(lastSeen().pointerHeld);
    EXPECT_EQ(lastSeen().pointerDelta, (Vec2{30, 15}));
    // Outside a tick the delta already reads zero, which is why these tests look at what the probe
    // recorded during the frame.
    EXPECT_EQ(input.pointerDelta(), Vec2{});  // cleared at the frame's end

    input.pointerRelease();
    world.tick();
    EXPECT_TRUE(lastSeen().pointerUp);
    EXPECT_FALSE(lastSeen().pointerHeld);
    // One more frame shows that the up edge is gone as well.
    world.tick();
    EXPECT_FALSE(lastSeen().pointerUp);
    EXPECT_EQ(input.pointerPosition(), (Vec2{130, 215}));  // the last place stays readable
}

// ---- Several pointers at once ------------------------------------------------------------

TEST_F(InputTest, EachFingerGoesDownMovesAndLiftsOnItsOwn) {
    // What is fed between frames is what the next frame reads.
    input.pointerPress(1, {100, 100}, true);
    input.pointerPress(2, {900, 100}, true);
    ASSERT_EQ(input.pointers().size(), 2u);
    EXPECT_TRUE(input.pointer(1)->down && input.pointer(2)->down);
    world.tick();

    input.pointerMove(2, {950, 120});
    input.pointerRelease(1);  // lifting one finger does not release the other's press
    EXPECT_TRUE(input.pointer(1)->up);
    const Pointer* second = input.pointer(2);
    EXPECT_TRUE(second->held && !second->down && !second->up);
    world.tick();
    EXPECT_TRUE(input.pointer(1) == nullptr) << "a lifted finger is gone after its frame";
    second = input.pointer(2);
    ASSERT_NE(second, nullptr);
    EXPECT_TRUE(second->held && !second->down && !second->up);
    EXPECT_EQ(second->pressedAt, (Vec2{900, 100}));
    EXPECT_EQ(second->position, (Vec2{950, 120}));
}

TEST_F(InputTest, ThePrimaryPointerIsTheFirstDownAndASecondFingerNeverTakesItsPress) {
    input.pointerPress(1, {100, 100}, true);
    world.tick();
    input.pointerPress(2, {900, 100}, true);
    input.pointerMove(2, {980, 100});
    world.tick();
    EXPECT_FALSE(lastSeen().pointerDown) << "the second finger is no new primary press";
    EXPECT_EQ(input.pointerPosition(), (Vec2{100, 100}));
    EXPECT_EQ(lastSeen().pointerDelta, Vec2{});

    input.pointerRelease(2);
    world.tick();
    EXPECT_TRUE(lastSeen().pointerHeld && !lastSeen().pointerUp);
    input.pointerRelease(1);
    world.tick();
    EXPECT_TRUE(lastSeen().pointerUp && !lastSeen().pointerHeld);

    // With nothing held, the next finger down is the primary one.
    input.pointerPress(3, {400, 300}, true);
    world.tick();
    EXPECT_TRUE(lastSeen().pointerDown);
    EXPECT_EQ(input.pointerPosition(), (Vec2{400, 300}));
}

TEST_F(InputTest, AReusedIdIsANewPressThatStartsWhereItLands) {
    input.pointerPress(1, {100, 100}, true);
    world.tick();
    input.pointerRelease(1);
    input.pointerPress(1, {700, 500}, true);  // lifted and a new finger landed, one frame
    const Pointer* p = input.pointer(1);
    ASSERT_NE(p, nullptr);
    EXPECT_TRUE(p->down && p->held && p->up);
    EXPECT_EQ(p->delta, Vec2{}) << "no jump from the finger before";
    EXPECT_EQ(p->pressedAt, (Vec2{700, 500}));
    world.tick();
    p = input.pointer(1);
    ASSERT_NE(p, nullptr) << "the new finger is still down";
    EXPECT_TRUE(p->held && !p->down && !p->up);
    ASSERT_EQ(input.pointerEdges().size(), 0u) << "edges are cleared with the frame";

    input.pointerRelease(1);
    input.pointerPress(1, {10, 10}, true);
    const std::vector<PointerEdge>& edges = input.pointerEdges();
    ASSERT_EQ(edges.size(), 2u);
    EXPECT_FALSE(edges[0].down);
    EXPECT_EQ(edges[0].position, (Vec2{700, 500}));
    EXPECT_TRUE(edges[1].down);
}

TEST_F(InputTest, MovesAndLiftsOfFingersNotDownAreIgnoredButTheMouseHovers) {
    input.pointerMove(4, {50, 50});
    input.pointerRelease(4);
    EXPECT_TRUE(input.pointers().empty() && input.pointerEdges().empty());
    input.pointerMove({300, 200});  // the mouse, no button held
    EXPECT_EQ(input.pointerPosition(), (Vec2{300, 200}));
}

TEST_F(InputTest, AStickTiltsTheAxesAsKeysDoAndAddsToThem) {
    input.setStickAxis("Horizontal", 0.5f);
    input.setStickAxis("Vertical", -3);
    EXPECT_EQ(input.axis("Horizontal"), 0.5f);
    EXPECT_EQ(input.axis("Vertical"), -1) << "clamped";
    EXPECT_FALSE(input.axisOverridden("Horizontal")) << "a stick is read as the keys are";
    input.pressKey("d");
    EXPECT_EQ(input.axis("Horizontal"), 1);
    input.setAxisOverride("Horizontal", -0.25f);
    EXPECT_EQ(input.axis("Horizontal"), -0.25f) << "a script override still wins";
}

TEST_F(InputTest, ScreenSizeIsKeptAtLeastOnePixel) {
    input.setScreenSize(1080, 1920);
    EXPECT_EQ(input.screenWidth(), 1080);
    EXPECT_EQ(input.screenHeight(), 1920);
    // Zero and negative sizes are both raised to 1, each side on its own.
    input.setScreenSize(0, -5);
    EXPECT_EQ(input.screenWidth(), 1);
    EXPECT_EQ(input.screenHeight(), 1);
}

// ---- The vocabulary of key names ---------------------------------------------------------

namespace {

struct Reader : FieldReader {
    std::vector<std::string> errors;
    GameObject* resolveObject(const Json&) override { return nullptr; }
    void error(std::string message) override { errors.push_back(std::move(message)); }
};

struct KeyHolder : Behaviour {
    MENAGERIE_BEHAVIOUR(KeyHolder)
    std::string key;
    static void describe(TypeBuilder<KeyHolder>& t) {
        keyNameField(t.field("key", &KeyHolder::key));
    }
};

}  // namespace

TEST(KeyNames, TheGamesOwnKeysAreNamesAndLookupsIgnoreCase) {
    for (std::string_view k : {keys::kSpace, keys::kEscape, keys::kReturn, keys::kLeftShift,
                               keys::kRightShift, keys::kF3})
        EXPECT_TRUE(isKeyName(k)) << k;
    for (std::string_view k : {"Left Shift", "SPACE", "J", "f12", "/"})
        EXPECT_TRUE(isKeyName(k)) << k;
    // The old window name for both shifts, and near misses, are no keys.
    for (std::string_view k : {"shift", "leftshift", "lshift", "f13", "", "spacebar"})
        EXPECT_FALSE(isKeyName(k)) << k;
}

TEST(KeyNames, AskingForAnUnknownKeyIsSaidOnceAndNeverHolds) {
    World world;
    Input& input = world.addService(std::make_unique<Input>());
    input.pressKey("shift");
    log().clearRecent();
    EXPECT_FALSE(input.key("shift"));
    EXPECT_FALSE(input.keyDown("Shift"));
    EXPECT_TRUE(log().contains("no key named \"shift\""));
    std::size_t said = 0;
    for (const std::string& line : log().recent())
        said += line.find("no key named") != std::string::npos;
    EXPECT_EQ(said, 1u);
    log().clearRecent();
    input.pressKey("left shift");
    EXPECT_TRUE(input.key("Left Shift"));
    EXPECT_FALSE(log().contains("no key named"));
}

TEST(KeyNames, ContentNamingNoKeyIsRefusedAndAKeyOrNoneIsRead) {
    const FieldInfo* field = TypeInfo::of<KeyHolder>().field("key");
    ASSERT_NE(field, nullptr);
    struct Case {
        const char* written;
        bool accepted;
    };
    for (const Case& c : {Case{"left shift", true}, Case{"F3", true}, Case{"", true},
                          Case{"shift", false}, Case{"jump", false}}) {
        KeyHolder holder;
        Reader reader;
        EXPECT_EQ(field->read(&holder, Json(c.written), reader), c.accepted) << c.written;
        EXPECT_EQ(reader.errors.empty(), c.accepted) << c.written;
        if (c.accepted) {
            EXPECT_EQ(holder.key, c.written);
        } else {
            ASSERT_FALSE(reader.errors.empty());
            EXPECT_NE(reader.errors[0].find(std::string("\"") + c.written + "\""),
                      std::string::npos);
        }
    }
}
