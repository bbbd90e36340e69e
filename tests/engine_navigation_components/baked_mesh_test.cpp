// Meshes baked with the content: used when they were made from the scene as it is, rebuilt with
// one warning when the scene's ground or obstacles moved since or the file is damaged.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>

#include "engine/base/log.h"
#include "nav_scene.h"

namespace engine::navc_test {
namespace {

struct BakedScene : NavScene {
    explicit BakedScene(const std::filesystem::path& bakedFile,
                        const std::filesystem::path& cacheFolder = {})
        : NavScene(cacheFolder) {
        nav.setBakedMeshes([bakedFile] { return bakedFile; });
    }
};

long warningsNaming(const std::filesystem::path& file) {
    const auto& lines = log().recent();
    return std::count_if(lines.begin(), lines.end(), [&file](const std::string& line) {
        return line.find("baked navigation mesh " + file.string()) != std::string::npos;
    });
}

std::filesystem::path bakeUsualScene(const std::filesystem::path& folder) {
    auto file = bakedNavMeshFile(folder, "scenes/usual.json");
    NavScene scene;
    scene.load();
    EXPECT_TRUE(scene.nav.bakeMesh(file));
    return file;
}

TEST(BakedNavigationMesh, IsLoadedInsteadOfBuiltWhenTheSceneIsAsItWasBaked) {
    auto folder = freshCacheFolder();
    auto file = bakeUsualScene(folder);
    EXPECT_EQ(file, folder / "navigation" / "usual.navmesh");
    log().clearRecent();
    BakedScene scene(file);
    scene.load();
    EXPECT_EQ(scene.nav.meshesLoadedBaked(), 1);
    EXPECT_EQ(scene.nav.meshesBuilt(), 0);
    EXPECT_EQ(warningsNaming(file), 0);
    EXPECT_EQ(bakedNavMeshHash(file), scene.nav.meshInputHash());
    // The baked mesh walks like a built one: around the wall, not through it.
    NavPath path = scene.nav.mesh()->findPath({-5, 0, 0}, {5, 0, 0});
    ASSERT_EQ(path.status, NavStatus::Found);
    EXPECT_GT(path.corners.size(), 2u);
    std::filesystem::remove_all(folder);
}

TEST(BakedNavigationMesh, AMovedObstacleOrADamagedFileIsRebuiltWithOneWarning) {
    auto folder = freshCacheFolder();
    struct Damage {
        const char* what;
        void (*apply)(const std::filesystem::path&);
        const char* said;
    };
    const Damage damages[] = {
        {"cut short",
         [](const std::filesystem::path& f) {
             std::filesystem::resize_file(f, std::filesystem::file_size(f) / 2);
         },
         "damaged"},
        {"not a mesh",
         [](const std::filesystem::path& f) {
             std::ofstream(f, std::ios::binary | std::ios::trunc) << "not a mesh at all";
         },
         "does not start like a baked navigation mesh"},
        {"a flipped byte in a tile",
         [](const std::filesystem::path& f) {
             std::fstream io(f, std::ios::binary | std::ios::in | std::ios::out);
             io.seekp(200);
             io.put('\x5a');
         },
         "damaged"},
    };
    for (const Damage& damage : damages) {
        SCOPED_TRACE(damage.what);
        auto file = bakeUsualScene(folder);
        damage.apply(file);
        log().clearRecent();
        BakedScene scene(file);
        scene.load();
        EXPECT_TRUE(scene.nav.hasMesh());
        EXPECT_EQ(scene.nav.meshesBuilt(), 1);
        EXPECT_EQ(scene.nav.meshesLoadedBaked(), 0);
        EXPECT_EQ(warningsNaming(file), 1);
        EXPECT_TRUE(log().contains(damage.said));
        EXPECT_TRUE(log().contains("--bake-navigation"));
    }

    // The scene changed since the bake: a crate stands where the mesh says there is ground.
    auto file = bakeUsualScene(folder);
    log().clearRecent();
    BakedScene moved(file);
    moved.box("Crate", {8, 1.5f, 8}, {2, 3, 2});
    moved.load();
    EXPECT_EQ(moved.nav.meshesBuilt(), 1);
    EXPECT_EQ(moved.nav.meshesLoadedBaked(), 0);
    EXPECT_EQ(warningsNaming(file), 1);
    EXPECT_TRUE(log().contains("baked for other ground or obstacles"));
    EXPECT_NE(moved.nav.findNearest({8, 0, 8}, 0.5f).status, NavStatus::Found);
    EXPECT_NE(bakedNavMeshHash(file), moved.nav.meshInputHash());
    std::filesystem::remove_all(folder);
}

TEST(BakedNavigationMesh, AStaleBakeFallsBackToTheCacheAndAMissingOneSaysNothing) {
    auto folder = freshCacheFolder();
    auto cache = folder / "navcache";
    auto file = bakeUsualScene(folder);
    {
        BakedScene first(file, cache);
        first.box("Crate", {8, 1.5f, 8}, {2, 3, 2});
        first.load();
        EXPECT_EQ(first.nav.meshesBuilt(), 1);
    }
    BakedScene second(file, cache);
    second.box("Crate", {8, 1.5f, 8}, {2, 3, 2});
    second.load();
    EXPECT_EQ(second.nav.meshesBuilt(), 0);
    EXPECT_EQ(second.nav.meshesLoadedFromCache(), 1);

    log().clearRecent();
    BakedScene none(folder / "navigation" / "other.navmesh");
    none.load();
    EXPECT_EQ(none.nav.meshesBuilt(), 1);
    EXPECT_FALSE(log().contains("baked navigation mesh"));
    std::filesystem::remove_all(folder);
}

}  // namespace
}  // namespace engine::navc_test
