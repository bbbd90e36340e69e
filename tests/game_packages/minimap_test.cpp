// The minimap keeps the objects registered for highlighting, drops the removed, the gone and
// the switched-off, and places each marker relative to its target.
#include "game/packages/minimap.h"

#include "package_test_world.h"

using namespace engine;
using game::MinimapItem;
using game::MinimapRenderer;

namespace {

// Registers objects with a minimap renderer, then changes items, objects or positions and reads
// back which markers remain and where they sit. Only the cow carries an item, so the sheep shows
// what an object without one gets. Markers are read straight from the renderer or, in the last
// test, through the engine's overlays, which pass on just those in range. A registration outlasts
// being switched off: an object or item switched back on reappears without being registered again.
struct MinimapTest : package_tests::PackageWorld {
    GameObject& player = world.createObject("Player");
    GameObject& map = world.createObject("MiniMap");
    MinimapRenderer& minimap = map.add<MinimapRenderer>();
    GameObject& cow = world.createObject("Cow");
    GameObject& sheep = world.createObject("Sheep");
    MinimapItem& cowItem = cow.add<MinimapItem>();

    void SetUp() override {
        minimap.target = &player;
        cowItem.color = {0, 1, 0, 1};
        cowItem.icon = "cow";
        cowItem.size = 2;
        world.tick();
    }
    // Reduces the markers to their objects so that a test can compare the whole list at once; the
    // order is that of registration.
    std::vector<GameObject*> shown() const {
        std::vector<GameObject*> out;
        for (const auto& m : minimap.markers())
            out.push_back(m.object);
        return out;
    }
};

TEST_F(MinimapTest, RegisteredObjectsShowWithTheirItemsLooksOrTheDefaultMarker) {
    minimap.registerForHighlighting(cow);
    minimap.registerForHighlighting(sheep);
    minimap.registerForHighlighting(cow);  // once is enough
    const auto markers = minimap.markers();
    ASSERT_EQ(markers.size(), 2u);
    EXPECT_EQ(markers[0].object, &cow);
    EXPECT_EQ(markers[0].color, (Color{0, 1, 0, 1}));
    EXPECT_EQ(markers[0].icon, "cow");
    EXPECT_EQ(markers[0].size, 2);
    EXPECT_EQ(markers[1].object, &sheep);
    EXPECT_EQ(markers[1].icon, "dot");
}

TEST_F(MinimapTest, RemovedDestroyedInactiveAndSwitchedOffMarkersDropOut) {
    GameObject& pig = world.createObject("Pig");
    GameObject& horse = world.createObject("Horse");
    for (GameObject* o : {&cow, &sheep, &pig, &horse})
        minimap.registerForHighlighting(*o);

    minimap.removeMarker(sheep);
    world.destroy(pig);
    horse.setActive(false);
    cowItem.setEnabled(false);
    world.tick();
    EXPECT_TRUE(shown().empty());

    horse.setActive(true);
    cowItem.setEnabled(true);
    // No frame and no new registration: cow and horse return in their old order, while the removed
    // sheep and the destroyed pig stay out.
    EXPECT_EQ(shown(), (std::vector<GameObject*>{&cow, &horse}));

    cowItem.DestroyMarker();  // the item goes for good; the object stays
    world.tick();
    // Losing its item does not unregister the cow; it stays in first place and falls back to the
    // default dot.
    ASSERT_EQ(minimap.markers().size(), 2u);
    EXPECT_EQ(minimap.markers()[0].icon, "dot");
}

TEST_F(MinimapTest, MarkersSitRelativeToTheTargetInUnitsOfTheRange) {
    player.setPosition({10, 0, 10});
    cow.setPosition({40, 5, -20});    // 30 east, 30 south: half way to the corner
    sheep.setPosition({100, 0, 10});  // beyond the edge
    minimap.registerForHighlighting(cow);
    minimap.registerForHighlighting(sheep);
    const auto markers = minimap.markers();
    ASSERT_EQ(markers.size(), 2u);
    // The range here is 60, so (40 - 10) / 60 = 0.5 and (-20 - 10) / 60 = -0.5: world z becomes
    // map y, and the cow's height of 5 plays no part.
    EXPECT_FLOAT_EQ(markers[0].mapPosition.x, 0.5f);
    EXPECT_FLOAT_EQ(markers[0].mapPosition.y, -0.5f);
    EXPECT_TRUE(markers[0].inRange);
    // The sheep is at 90 / 60 = 1.5; markers() still lists it and only flags it.
    EXPECT_FALSE(markers[1].inRange);
}

TEST_F(MinimapTest, ShowAndHideSwitchTheMapWhichAlsoNeedsAnActiveObject) {
    EXPECT_TRUE(minimap.isShown());
    minimap.hide();
    EXPECT_FALSE(minimap.isShown());
    minimap.show();
    EXPECT_TRUE(minimap.isShown());
    map.setActive(false);
    EXPECT_FALSE(minimap.isShown());
    map.setActive(true);
    EXPECT_TRUE(minimap.isShown());
}

TEST_F(MinimapTest, TheWiredOperationsTakeAnObjectAndShrugOffNone) {
    // Looked up by name and called with a Value, the way data rather than C++ code would reach
    // them.
    const OperationInfo* add = minimap.typeInfo().operation("registerForHighlighting");
    const OperationInfo* remove = minimap.typeInfo().operation("removeMarker");
    ASSERT_TRUE(add && remove);
    add->invoke(minimap, Value{ObjectRef{&sheep}});
    // An empty reference must add nothing, or the list below would hold a second entry.
    add->invoke(minimap, Value{ObjectRef{}});
    EXPECT_EQ(shown(), (std::vector<GameObject*>{&sheep}));
    remove->invoke(minimap, Value{ObjectRef{}});
    remove->invoke(minimap, Value{ObjectRef{&sheep}});
    EXPECT_TRUE(shown().empty());
}

}  // namespace

// The player draws maps from the engine's overlays, knowing nothing of the minimap: what it
// gets is the map's screen part and the markers inside the range, and nothing while hidden.
TEST_F(MinimapTest, TheEngineOverlayCarriesTheScreenPartAndTheMarkersInRange) {
    // A range of 10 puts the cow at 5 / 10 = 0.5 and the sheep at 2.5, outside.
    minimap.range = 10;
    minimap.screenRect = {0.1f, 0.2f, 0.3f, 0.4f};
    cow.setPosition({5, 0, 0});
    sheep.setPosition({0, 0, 25});  // beyond the range
    minimap.registerForHighlighting(cow);
    minimap.registerForHighlighting(sheep);
    world.tick();

    std::vector<MapOverlay> maps = mapOverlays(world);
    ASSERT_EQ(maps.size(), 1u);
    EXPECT_EQ(maps[0].x, 0.1f);
    EXPECT_EQ(maps[0].y, 0.2f);
    EXPECT_EQ(maps[0].w, 0.3f);
    EXPECT_EQ(maps[0].h, 0.4f);
    ASSERT_EQ(maps[0].markers.size(), 1u);
    EXPECT_NEAR(maps[0].markers[0].position.x, 0.5f, 1e-5f);
    EXPECT_NEAR(maps[0].markers[0].position.y, 0.0f, 1e-5f);
    EXPECT_EQ(maps[0].markers[0].color, (Color{0, 1, 0, 1}));
    EXPECT_EQ(maps[0].markers[0].size, 2);

    minimap.hide();
    EXPECT_TRUE(mapOverlays(world).empty());
    // Shown again first, so the empty list below comes from the inactive object alone.
    minimap.show();
    map.setActive(false);
    EXPECT_TRUE(mapOverlays(world).empty());
}

TEST_F(MinimapTest, TheOverlayShowsWhichWayThePlayerFacesOnTheNorthUpMap) {
    minimap.range = 10;
    minimap.registerForHighlighting(cow);
    struct Case {
        float yaw;
        Vec2 heading;
    };
    for (const Case& c : {Case{0, {0, 1}}, Case{90, {1, 0}}, Case{180, {0, -1}}, Case{-90, {-1, 0}},
                          Case{45, {0.7071f, 0.7071f}}}) {
        player.setRotation(Quat::euler({0, c.yaw, 0}));
        // A cow straight ahead of the player lies the way the arrow points.
        cow.setPosition(player.position() + player.forward() * 5);
        world.tick();
        std::vector<MapOverlay> maps = mapOverlays(world);
        ASSERT_EQ(maps.size(), 1u);
        ASSERT_TRUE(maps[0].heading.has_value()) << c.yaw;
        EXPECT_NEAR(maps[0].heading->x, c.heading.x, 1e-3f) << c.yaw;
        EXPECT_NEAR(maps[0].heading->y, c.heading.y, 1e-3f) << c.yaw;
        ASSERT_EQ(maps[0].markers.size(), 1u);
        EXPECT_NEAR(maps[0].markers[0].position.x, 0.5f * c.heading.x, 1e-3f) << c.yaw;
        EXPECT_NEAR(maps[0].markers[0].position.y, 0.5f * c.heading.y, 1e-3f) << c.yaw;
    }
}
