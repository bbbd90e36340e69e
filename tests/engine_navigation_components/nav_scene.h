// A small scene for the navigation tests: flat ground 40 x 40 m around the origin with a wall
// across the middle, physics and navigation services, and a cache folder of the test's own.
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <memory>
#include <string>

#include "engine/core/world.h"
#include "engine/navigation_components/navigation.h"
#include "engine/physics_components/physics_components.h"

namespace engine::navc_test {

// The wall's footprint: x in [-1, 1], z in [-6, 6], 3 m tall.
constexpr Vec3 kWallCenter{0, 1.5f, 0};
constexpr Vec3 kWallSize{2, 3, 12};

inline bool insideWallFootprint(Vec3 p) {
    return std::abs(p.x - kWallCenter.x) < kWallSize.x / 2 &&
           std::abs(p.z - kWallCenter.z) < kWallSize.z / 2;
}

inline std::filesystem::path freshCacheFolder() {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    auto dir = std::filesystem::temp_directory_path() /
               (std::string("menagerie-navc-") + info->test_suite_name() + "-" + info->name());
    std::filesystem::remove_all(dir);
    return dir;
}

struct NavScene {
    World world;
    NavigationSystem& nav;

    explicit NavScene(const std::filesystem::path& cacheFolder = {})
        : nav(world.addService(std::make_unique<NavigationSystem>())) {
        world.addService(std::make_unique<PhysicsSystem>());
        nav.setCacheDirectory(cacheFolder);
    }

    GameObject& ground() {
        world.beginBatch();
        auto& o = world.createObject("Ground");
        auto& t = o.add<TerrainObject>();
        t.resolution = 21;
        t.size = {40, 40};
        t.hillHeight = 0;
        world.endBatch();
        return o;
    }

    GameObject& box(const char* name, Vec3 center, Vec3 size, const char* tag = "Untagged") {
        world.beginBatch();
        auto& o = world.createObject(name);
        o.setTag(tag);
        o.setPosition(center);
        o.add<BoxCollider>().size = size;
        world.endBatch();
        return o;
    }

    GameObject& wall() { return box("Wall", kWallCenter, kWallSize); }

    // The usual scene, loaded.
    void load() {
        ground();
        wall();
        world.notifySceneLoaded();
    }

    NavMeshAgent& agent(const char* name, Vec3 at, bool updateRotation = true) {
        world.beginBatch();
        auto& o = world.createObject(name);
        o.setPosition(at);
        auto& a = o.add<NavMeshAgent>();
        a.updateRotation = updateRotation;
        world.endBatch();
        return a;
    }

    void run(int frames) {
        for (int i = 0; i < frames; ++i)
            world.tick();
    }
    // Runs until the agent arrives, at most `frames` frames; true if it did.
    bool runUntilArrived(const NavMeshAgent& a, int frames) {
        for (int i = 0; i < frames && !a.arrived(); ++i)
            world.tick();
        return a.arrived();
    }
};

}  // namespace engine::navc_test
