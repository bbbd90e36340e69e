// The packages as content describes them: every field and wired event loads from a scene file,
// and a bad map rectangle is refused with a message naming the field.
#include <filesystem>
#include <fstream>

#include "engine/content/content_library.h"
#include "game/packages/animal_controller.h"
#include "game/packages/camera_rig.h"
#include "game/packages/minimap.h"
#include "game/packages/path_follower.h"
#include "game/packages/projectile_launcher.h"
#include "package_test_world.h"
#include "support/scratch_folder.h"

namespace game {
// Writes a scene to a scratch folder, loads it through the content library into the test world and
// checks what arrives in the components, or how the load fails. Types are registered before
// anything is loaded, because the scene names its components by string. The scene text is a
// template: load() fills in the map rectangle, writes the file and returns the library's result,
// so one scene serves both the good and the bad cases. The good case ends by running an attack,
// which shows that an event wired in the file calls another object.
void registerPackageTypes();
}

using namespace engine;
using package_tests::expectNear;

namespace {

// RECT is not JSON and must be replaced before loading. The controller's speeds and times differ
// from those its own tests run on, so a field left unread would show. References take three forms:
// "." is the object itself, a leading slash starts at the top of the scene, and a bare name is a
// child. The player points at MiniMap before the file reaches it, so references may run forward.
constexpr const char* kScene = R"({"objects": [
  {"name": "Player", "components": [
     {"type": "Animator", "parameters": [{"name": "State", "type": "int"}]},
     {"type": "AnimalController", "walkSpeed": 4, "runSpeed": 9, "turnSpeed": 90,
      "jumpSpeed": 5, "gravity": 20, "attackDuration": 0.8, "attackHitTime": 0.3,
      "groundOffset": 0.25, "running": true, "animator": ".",
      "onAttack": [{"target": "/MiniMap", "call": "hide"}]},
     {"type": "ProjectileLauncher", "ammunition": 3, "projectile": "Melon", "muzzle": "Mouth",
      "launchSpeed": 12, "lifetime": 2}],
   "children": [{"name": "Mouth"}]},
  {"name": "MiniMap", "components": [
     {"type": "MinimapRenderer", "target": "/Player", "range": 80, "screenRect": RECT}]},
  {"name": "Cow", "components": [{"type": "MinimapItem", "color": "#00ff00", "icon": "cow", "size": 1.5}]},
  {"name": "Spline", "children": [{"name": "P0"}, {"name": "P1", "position": [0, 0, 4]}]},
  {"name": "Runner", "components": [
     {"type": "PathFollower", "path": "/Spline", "speed": 2, "loop": true, "faceForward": false}]},
  {"name": "PlayerCM", "components": [
     {"type": "CameraRig", "target": "/Player", "offset": [0, 2, -4], "lookOffset": [0, 0.5, 0],
      "smoothTime": 0.3}]}
]})";

struct PackageContentTest : package_tests::PackageWorld {
    menagerie::testing::ScratchFolder root{"menagerie-package-content"};
    ContentLibrary* library = nullptr;

    void SetUp() override {
        // Called for its effect, with the result dropped: Animator is the engine's own type, named
        // by the scene beside the package ones.
        TypeInfo::of<Animator>();
        game::registerPackageTypes();
        std::filesystem::create_directories(root / "scenes");
        std::filesystem::create_directories(root / "templates");
        // The template that the launcher's "Melon" names. The temporary stream closes at the end
        // of the statement, so the file is complete before the library is built.
        std::ofstream(root / "templates" / "Melon.json") << R"({"name": "Melon"})";
        library = &world.addService(std::make_unique<ContentLibrary>(root.path()));
    }

    ContentLoad load(const std::string& rect) {
        std::string text = kScene;
        // The search is case-sensitive, so it passes over the key screenRect and hits the
        // placeholder.
        text.replace(text.find("RECT"), 4, rect);
        std::ofstream(root / "scenes" / "packages.json") << text;
        return library->loadSceneObjects(world, "scenes/packages.json");
    }
};

TEST_F(PackageContentTest, EveryFieldLoadsFromAScene) {
    ContentLoad result = load("[0.1, 0.2, 0.3, 0.4]");
    // A failed load stops the test here, before the lookups below dereference components that may
    // not exist.
    ASSERT_TRUE(result.status.ok()) << result.status.message();
    GameObject* player = world.find("Player");
    ASSERT_NE(player, nullptr);

    auto* controller = player->get<game::AnimalController>();
    EXPECT_EQ(controller->walkSpeed, 4);
    EXPECT_EQ(controller->runSpeed, 9);
    EXPECT_EQ(controller->turnSpeed, 90);
    EXPECT_EQ(controller->jumpSpeed, 5);
    EXPECT_EQ(controller->gravity, 20);
    EXPECT_FLOAT_EQ(controller->attackDuration, 0.8f);
    EXPECT_FLOAT_EQ(controller->attackHitTime, 0.3f);
    EXPECT_FLOAT_EQ(controller->groundOffset, 0.25f);
    EXPECT_TRUE(controller->running);
    EXPECT_EQ(controller->animator.get(), player->get<Animator>());

    auto* launcher = player->get<game::ProjectileLauncher>();
    EXPECT_EQ(launcher->ammunition, 3);
    EXPECT_EQ(launcher->projectile.name, "Melon");
    EXPECT_EQ(launcher->muzzle.get(), player->findChild("Mouth"));
    EXPECT_EQ(launcher->launchSpeed, 12);
    EXPECT_EQ(launcher->lifetime, 2);

    auto* minimap = world.find("MiniMap")->get<game::MinimapRenderer>();
    EXPECT_EQ(minimap->target.get(), player);
    EXPECT_EQ(minimap->range, 80);
    EXPECT_EQ(minimap->screenRect, (game::MinimapViewport{0.1f, 0.2f, 0.3f, 0.4f}));
    auto* item = world.find("Cow")->get<game::MinimapItem>();
    EXPECT_EQ(item->color, (Color{0, 1, 0, 1}));
    EXPECT_EQ(item->icon, "cow");
    EXPECT_FLOAT_EQ(item->size, 1.5f);

    auto* follower = world.find("Runner")->get<game::PathFollower>();
    EXPECT_EQ(follower->path.get(), world.find("Spline"));
    EXPECT_EQ(follower->speed, 2);
    EXPECT_TRUE(follower->loop);
    EXPECT_FALSE(follower->faceForward);

    auto* rig = world.find("PlayerCM")->get<game::CameraRig>();
    EXPECT_EQ(rig->target.get(), player);
    expectNear(rig->offset, {0, 2, -4});
    expectNear(rig->lookOffset, {0, 0.5f, 0});
    EXPECT_FLOAT_EQ(rig->smoothTime, 0.3f);

    // The wired strike reaches the map: the event loaded with its call.
    world.tick();
    controller->Attack();
    // The hit time is 0.3 s, frame 18; these 24 frames take in the strike and its call to hide().
    runSeconds(0.4);
    EXPECT_FALSE(minimap->isShown());
}

TEST_F(PackageContentTest, ABadMapRectangleIsRefusedNamingTheField) {
    // Too few numbers, a string instead of a list, and a width of zero: each must fail by itself.
    for (const char* rect : {"[0.1, 0.2, 0.3]", "\"corner\"", "[0.1, 0.2, 0, 0.4]"}) {
        SCOPED_TRACE(rect);
        ContentLoad result = load(rect);
        EXPECT_FALSE(result.status.ok());
        EXPECT_NE(result.status.message().find("screenRect"), std::string::npos)
            << result.status.message();
        EXPECT_NE(result.status.message().find("MinimapRenderer"), std::string::npos)
            << result.status.message();
    }
}

}  // namespace
