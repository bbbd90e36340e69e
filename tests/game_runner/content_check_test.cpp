// The runner's content against the lists its behaviours need: a scene that gives fewer shop
// cards, prices, background colours, member templates, stretches or skies than the runner uses
// is refused by the content check (the game runs it at every start), with the field named.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "engine/runtime/engine.h"
#include "game/register.h"

namespace {

namespace fs = std::filesystem;
using Json = nlohmann::json;

// Finds the component of a type anywhere in the scene's objects.
Json* component(Json& objects, const std::string& type) {
    for (Json& o : objects) {
        if (o.contains("components"))
            for (Json& c : o["components"])
                if (c.value("type", "") == type) return &c;
        if (o.contains("children"))
            if (Json* found = component(o["children"], type)) return found;
    }
    return nullptr;
}

struct ShortList : ::testing::TestWithParam<std::pair<const char*, const char*>> {};

TEST_P(ShortList, IsRefusedNamingTheField) {
    const auto [type, field] = GetParam();
    char pattern[] = "/tmp/menagerie-runner-content-XXXXXX";
    const fs::path root = mkdtemp(pattern);
    fs::copy(RUNNER_CONTENT, root / "content", fs::copy_options::recursive);
    Json scene;
    std::ifstream(root / "content/scenes/runner.json") >> scene;
    Json* c = component(scene["objects"], type);
    ASSERT_NE(c, nullptr) << type;
    ASSERT_TRUE((*c)[field].is_array());
    (*c)[field].erase((*c)[field].size() - 1);
    std::ofstream(root / "content/scenes/runner.json") << scene.dump();

    engine::EngineOptions o;
    o.contentDir = root / "content";
    o.dataDir = root / "data";
    o.quietConsole = true;
    o.game.registerTypes = game::registerTypes;
    engine::Engine e(o);
    // The game checks every scene at start, as menagerie --check-content does.
    const engine::Status started = e.start();
    EXPECT_FALSE(started.ok());
    const std::string& error = started.message();
    EXPECT_NE(error.find(std::string(type) + "." + field), std::string::npos) << error;
    fs::remove_all(root);
}

INSTANTIATE_TEST_SUITE_P(
    Runner, ShortList,
    ::testing::Values(std::pair{"Gun_manageskin", "players"}, std::pair{"Gun_manageskin", "price"},
                      std::pair{"Gun_manageskin", "activebackground"},
                      std::pair{"Gun_Player", "bg_color"}, std::pair{"Gun_Player", "weapons"}),
    [](const ::testing::TestParamInfo<std::pair<const char*, const char*>>& c) {
        return std::string(c.param.first) + "_" + c.param.second;
    });

TEST(RunnerContent, NoStretchesOrNoSkyIsRefused) {
    for (const char* field : {"modules", "mat"}) {
        char pattern[] = "/tmp/menagerie-runner-content-XXXXXX";
        const fs::path root = mkdtemp(pattern);
        fs::copy(RUNNER_CONTENT, root / "content", fs::copy_options::recursive);
        Json scene;
        std::ifstream(root / "content/scenes/runner.json") >> scene;
        Json* c = component(scene["objects"], "Gun_GameController");
        ASSERT_NE(c, nullptr);
        (*c)[field] = Json::array();
        std::ofstream(root / "content/scenes/runner.json") << scene.dump();
        engine::EngineOptions o;
        o.contentDir = root / "content";
        o.dataDir = root / "data";
        o.quietConsole = true;
        o.game.registerTypes = game::registerTypes;
        engine::Engine e(o);
        const engine::Status started = e.start();
        EXPECT_FALSE(started.ok()) << field;
        const std::string& error = started.message();
        EXPECT_NE(error.find(std::string("Gun_GameController.") + field), std::string::npos)
            << error;
        fs::remove_all(root);
    }
}

}  // namespace
