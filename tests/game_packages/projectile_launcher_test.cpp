// The launcher spends its ammunition on copies of the projectile template sent out of the
// muzzle, refuses when it has none, and the copies fly, expire and break on the tagged target.
#include "game/packages/projectile_launcher.h"

#include <filesystem>
#include <fstream>

#include "engine/content/content_library.h"
#include "game/packages/projectile.h"
#include "package_test_world.h"
#include "support/scratch_folder.h"

using namespace engine;
using game::Projectile;
using game::ProjectileLauncher;
using package_tests::expectNear;

namespace {

// Only `other` is filled in; the rest of the contact keeps its defaults. It holds a pointer, so
// the object passed in has to outlive the contact.
Contact touching(GameObject& other) {
    Contact contact;
    contact.other = &other;
    return contact;
}

// A goat with a mouth as its muzzle and a one-template content folder. Ammunition is left to each
// test, which sets what it needs before firing.
struct ProjectileLauncherTest : package_tests::PackageWorld {
    menagerie::testing::ScratchFolder contentRoot{"menagerie-packages"};
    GameObject& goat = world.createObject("Player");
    GameObject& mouth = world.createObject("Mouth", &goat);
    ProjectileLauncher& launcher = goat.add<ProjectileLauncher>();

    void SetUp() override {
        // The result is dropped: the call is here so that the type is known by the time the
        // template below names "Projectile" as a component.
        TypeInfo::of<Projectile>();
        std::filesystem::create_directories(contentRoot / "templates");
        // The stream is a temporary, closed at the end of this statement, so the file is complete
        // before the content library is built on the folder.
        std::ofstream(contentRoot / "templates" / "Melon.json")
            << R"({"name": "Melon", "components": [{"type": "Projectile", "destroyOnTag": "Cow"}]})";
        world.addService(std::make_unique<ContentLibrary>(contentRoot.path()));
        mouth.setLocalPosition({0, 1, 0.5f});
        // With the turn, the mouth's local (0, 1, 0.5) lands at (2.5, 1, 3) in the world: its half
        // unit forward becomes half a unit along x.
        goat.setPositionAndRotation({2, 0, 3}, Quat::angleAxis(90, Vec3::up()));  // facing +x
        launcher.projectile = TemplateRef{"Melon"};
        launcher.muzzle = &mouth;
        world.tick();
    }

    // Counts by component, so it sees only objects that carry a Projectile; in these tests those
    // come from the launcher alone.
    int shotsInWorld() const {
        return static_cast<int>(world.findObjectsOfType<Projectile>().size());
    }
};

TEST_F(ProjectileLauncherTest, FiringSpendsOneShotAndSendsACopyOutOfTheMuzzle) {
    launcher.ammunition = 2;
    launcher.Fire();
    EXPECT_EQ(launcher.ammunition, 1);
    GameObject* shot = launcher.lastShot();
    ASSERT_NE(shot, nullptr);
    EXPECT_EQ(shot->name(), "Melon");
    expectNear(shot->position(), mouth.position());
    expectNear(shot->forward(), {1, 0, 0});

    const Vec3 start = shot->position();
    runSeconds(0.5);
    // Half a second at the launcher's default speed of 18 is 9 units, from (2.5, 1, 3) to (11.5,
    // 1, 3). The height is compared too, so a shot that dropped on its way would fail here.
    expectNear(shot->position(), start + Vec3{1, 0, 0} * (0.5f * 18), 1e-2f);
}

TEST_F(ProjectileLauncherTest, WithNoAmmunitionItRefusesAndMakesNothing) {
    launcher.ammunition = 1;
    launcher.Fire();
    // The second and third calls find the count at 0. It has to stay there, not go to -2, and the
    // world keeps the one copy of the first call.
    launcher.Fire();
    launcher.Fire();
    world.tick();
    EXPECT_EQ(launcher.ammunition, 0);
    EXPECT_EQ(shotsInWorld(), 1);
}

TEST_F(ProjectileLauncherTest, TheFKeyFires) {
    launcher.ammunition = 3;
    tap("f");
    tap("f");
    EXPECT_EQ(launcher.ammunition, 1);
    EXPECT_EQ(shotsInWorld(), 2);
}

TEST_F(ProjectileLauncherTest, ACopyIsRemovedWhenItsLifetimeIsOver) {
    launcher.ammunition = 1;
    // Set before firing, since the copy gets its lifetime from the launcher. The checks at 0.9 s
    // and 1.1 s stand on either side of the 1 s limit.
    launcher.lifetime = 1;
    launcher.Fire();
    runSeconds(0.9);
    EXPECT_EQ(shotsInWorld(), 1);
    runSeconds(0.2);
    EXPECT_EQ(shotsInWorld(), 0);
    // The launcher's hold on its last copy empties with the copy, so callers have to check
    // lastShot() for null even after a successful shot.
    EXPECT_EQ(launcher.lastShot(), nullptr);
}

TEST_F(ProjectileLauncherTest, AMissingTemplateKeepsTheAmmunition) {
    launcher.ammunition = 4;
    // Two ways to have no template: a name the content folder lacks, and an empty reference.
    // Neither may cost a shot, so the 4 stays.
    launcher.projectile = TemplateRef{"NoSuchFruit"};
    launcher.Fire();
    launcher.projectile = TemplateRef{};
    launcher.Fire();
    EXPECT_EQ(launcher.ammunition, 4);
    EXPECT_EQ(shotsInWorld(), 0);
}

TEST_F(ProjectileLauncherTest, AddedAmmunitionCountsAndNeverGoesBelowZero) {
    launcher.AddAmmunition(10);
    EXPECT_EQ(launcher.ammunition, 10);
    // 10 - 25 would be -15; the launcher stops at 0.
    launcher.AddAmmunition(-25);
    EXPECT_EQ(launcher.ammunition, 0);
}

TEST_F(ProjectileLauncherTest, AShotBreaksOnTheTaggedTargetOnly) {
    launcher.ammunition = 1;
    launcher.Fire();
    GameObject* shot = launcher.lastShot();
    ASSERT_NE(shot, nullptr);
    GameObject& fence = world.createObject("Fence");
    GameObject& cow = world.createObject("Cow");
    cow.setTag("Cow");

    // The contacts are handed over directly, with no colliders or overlap needed. The fence
    // carries no "Cow" tag, so the shot must outlast it; the frame after each contact gives a
    // removal time to happen before lastShot() is read.
    world.deliverContact(World::ContactKind::TriggerEnter, *shot, touching(fence));
    world.tick();
    EXPECT_NE(launcher.lastShot(), nullptr);
    world.deliverContact(World::ContactKind::CollisionEnter, *shot, touching(cow));
    world.tick();
    EXPECT_EQ(launcher.lastShot(), nullptr);
}

}  // namespace
