// The ModelRenderer as content writes it: the model read through the library, clips mapped to
// animator states and checked against the model, clip lengths for game code, and the clip
// blend the player draws, cross-fading as the animator changes state.
#include <gtest/gtest.h>

#include <fstream>

#include "engine/animation/animator.h"
#include "engine/content/content_library.h"
#include "engine/graphics/graphics.h"
#include "support/glb_fixture.h"
#include "support/log_capture.h"
#include "support/scratch_folder.h"

using namespace engine;

namespace {

struct ModelRendererTest : ::testing::Test {
    menagerie::testing::ScratchFolder root{"menagerie-models"};
    std::unique_ptr<World> world;
    ContentLibrary* content = nullptr;

    void SetUp() override {
        std::filesystem::create_directories(root / "scenes");
        std::filesystem::create_directories(root / "models");
        putBytes("models/column.glb", menagerie::testing::skinnedColumn().encode());
        std::vector<std::uint8_t> broken = menagerie::testing::skinnedColumn().encode();
        broken.resize(broken.size() / 2);
        putBytes("models/broken.glb", broken);
        TypeInfo::of<ModelRenderer>();
        TypeInfo::of<Animator>();
        world = std::make_unique<World>();
        content = &world->addService(std::make_unique<ContentLibrary>(root.path()));
        world->addService(std::make_unique<MaterialLibrary>());
        world->addService(std::make_unique<ModelLibrary>(
            root.path(), ModelLoadOptions{.geometry = false, .decodeImages = false}));
    }
    void putBytes(const std::string& file, const std::vector<std::uint8_t>& bytes) {
        std::ofstream(root / file, std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    }
    ContentLoad scene(const std::string& objects) {
        std::ofstream(root / "scenes/s.json") << "{\"objects\": " + objects + "}";
        return content->loadSceneObjects(*world, "scenes/s.json");
    }
    // A deer-like object: an animator whose states follow "speed" and "dead", and the model
    // on a child object, as the scene generators place it.
    ModelRenderer* animal(const std::string& rendererFields) {
        auto load = scene(R"([{"name": "Deer", "components": [{"type": "Animator",
            "parameters": [{"name": "speed", "type": "float"}, {"name": "dead", "type": "bool"}],
            "states": [{"name": "die", "when": {"bool": "dead", "is": true}},
                       {"name": "walk", "when": {"float": "speed", "above": 0.1}},
                       {"name": "idle"}]}],
            "children": [{"name": "Body", "components": [{"type": "ModelRenderer", )" +
                          rendererFields + R"(}]}]}])");
        EXPECT_TRUE(load.status) << load.status.message();
        GameObject* body = world->find("Body");
        return body ? body->get<ModelRenderer>() : nullptr;
    }
    Animator* animator() { return world->find("Deer")->get<Animator>(); }
};

TEST_F(ModelRendererTest, aModelIsReadOnceAndItsClipLengthsServeGameCode) {
    ModelRenderer* renderer = animal(R"("model": "models/column.glb",
        "clips": [{"state": "die", "clip": "grow"}])");
    ASSERT_NE(renderer, nullptr);
    ASSERT_NE(renderer->asset(), nullptr);
    EXPECT_FLOAT_EQ(renderer->clipLength("walk"), 0.5f);
    EXPECT_FLOAT_EQ(renderer->clipLength("die"), 2.0f);  // through the mapping
    EXPECT_TRUE(renderer->hasClip("idle"));

    menagerie::testing::LogCapture log;
    EXPECT_FLOAT_EQ(renderer->clipLength("swim"), 0.0f);
    EXPECT_FLOAT_EQ(renderer->clipLength("swim"), 0.0f);
    EXPECT_EQ(log.count("has no clip for \"swim\""), 1);

    // A second renderer of the same file shares the one model.
    auto second = scene(R"([{"name": "Other", "components": [{"type": "ModelRenderer",
        "model": "models/column.glb"}]}])");
    ASSERT_TRUE(second.status) << second.status.message();
    EXPECT_EQ(world->find("Other")->get<ModelRenderer>()->asset(), renderer->asset());
}

TEST_F(ModelRendererTest, aMissingOrBrokenModelFileIsNamedOnceAndItsObjectsStay) {
    auto load = scene(R"([
        {"name": "A", "components": [{"type": "ModelRenderer", "model": "models/none.glb"}]},
        {"name": "B", "components": [{"type": "ModelRenderer", "model": "models/broken.glb"}]},
        {"name": "C", "components": [{"type": "ModelRenderer", "model": "models/broken.glb",
            "clips": [{"state": "attack", "clip": "bite"}]}]},
        {"name": "D", "components": [{"type": "ModelRenderer", "model": "models/column.glb"}]}])");
    ASSERT_TRUE(load.status) << load.status.message();
    for (const char* name : {"A", "B", "C"}) {
        const ModelRenderer* renderer = world->find(name)->get<ModelRenderer>();
        EXPECT_EQ(renderer->asset(), nullptr) << name;  // drawn as a stand-in
        EXPECT_EQ(renderer->blendAt(1.0).clip, nullptr) << name;
    }
    EXPECT_NE(world->find("D")->get<ModelRenderer>()->asset(), nullptr);

    std::vector<std::string> faults = world->service<ModelLibrary>()->faults();
    ASSERT_EQ(faults.size(), 2u);  // one a file, not one an object
    EXPECT_NE(faults[0].find("model models/broken.glb: "), std::string::npos) << faults[0];
    EXPECT_NE(faults[1].find("model models/none.glb: the file cannot be read"), std::string::npos)
        << faults[1];
}

TEST_F(ModelRendererTest, aBadModelPathOrAMappingToAMissingClipIsRefusedNamingIt) {
    struct Case {
        const char* fields;
        const char* message;
    } cases[] = {
        {R"("model": "../outside.glb")", "must be a path inside the content folder"},
        {R"("model": "models/column.png")", "must be a .glb file"},
        {R"("fade": 0.2)", "/A: ModelRenderer.model: missing"},
        // The mapping is checked whichever field comes first.
        {R"("model": "models/column.glb", "clips": [{"state": "attack", "clip": "bite"}])",
         "state \"attack\" maps to clip \"bite\", which models/column.glb does not have (it has: "
         "idle, walk, grow)"},
        {R"("clips": [{"state": "attack", "clip": "bite"}], "model": "models/column.glb")",
         "maps to clip \"bite\""},
        {R"("model": "models/column.glb", "clips": [{"state": "attack"}])",
         "expected {\"state\": name, \"clip\": name}"},
    };
    for (const Case& c : cases) {
        auto load =
            scene(std::string(R"([{"name": "A", "components": [{"type": "ModelRenderer", )") +
                  c.fields + "}]}]");
        EXPECT_FALSE(load.status) << c.fields;
        EXPECT_NE(load.status.message().find(c.message), std::string::npos)
            << load.status.message();
    }
}

TEST_F(ModelRendererTest, theAnimatorsStateChoosesTheClipAndAChangeCrossFades) {
    ModelRenderer* renderer = animal(R"("model": "models/column.glb", "fade": 0.2)");
    ASSERT_NE(renderer, nullptr);
    world->tick();
    ClipBlend idle = renderer->blendAt(world->time().time);
    ASSERT_NE(idle.clip, nullptr);
    EXPECT_EQ(idle.clip->name, "idle");
    EXPECT_EQ(idle.previous, nullptr);

    animator()->setFloat("speed", 2.0f);
    world->tick();
    double changed = world->time().time;
    ClipBlend start = renderer->blendAt(changed);
    EXPECT_EQ(start.clip->name, "walk");
    ASSERT_NE(start.previous, nullptr);
    EXPECT_EQ(start.previous->name, "idle");
    EXPECT_FLOAT_EQ(start.weight, 0.0f);

    ClipBlend half = renderer->blendAt(changed + 0.1);
    EXPECT_NEAR(half.weight, 0.5f, 1e-4f);
    ClipBlend done = renderer->blendAt(changed + 0.25);
    EXPECT_EQ(done.previous, nullptr);
    EXPECT_FLOAT_EQ(done.weight, 1.0f);
}

TEST_F(ModelRendererTest, loopingClipsWrapAndOthersHoldTheirLastPose) {
    ModelRenderer* renderer = animal(R"("model": "models/column.glb",
        "clips": [{"state": "die", "clip": "grow"}], "fade": 0)");
    ASSERT_NE(renderer, nullptr);
    animator()->setFloat("speed", 2.0f);
    for (int i = 0; i < 45; ++i)
        world->tick();  // 0.75 s of walking at 60 frames a second
    ClipBlend walking = renderer->blendAt(world->time().time);
    EXPECT_EQ(walking.clip->name, "walk");
    EXPECT_NEAR(walking.time, std::fmod(animator()->stateTime(), 0.5), 1e-4);

    animator()->setBool("dead", true);
    for (int i = 0; i < 300; ++i)
        world->tick();  // five seconds dead: the fall is over
    ClipBlend dead = renderer->blendAt(world->time().time);
    EXPECT_EQ(dead.clip->name, "grow");
    EXPECT_FLOAT_EQ(dead.time, 2.0f);
}

TEST_F(ModelRendererTest, withoutAnAnimatorTheModelIdles) {
    auto load = scene(R"([{"name": "Tree", "components": [{"type": "ModelRenderer",
        "model": "models/column.glb"}]}])");
    ASSERT_TRUE(load.status) << load.status.message();
    ModelRenderer* renderer = world->find("Tree")->get<ModelRenderer>();
    ClipBlend first = renderer->blendAt(10.0);
    ASSERT_NE(first.clip, nullptr);
    EXPECT_EQ(first.clip->name, "idle");
    EXPECT_FLOAT_EQ(first.time, 0.0f);
    EXPECT_NEAR(renderer->blendAt(11.25).time, 0.25f, 1e-4f);
}

TEST(MaterialLibraryImages, aTextureMayNameAPngUnderTheContentFolder) {
    menagerie::testing::ScratchFolder root;
    std::filesystem::create_directories(root / "models/skins");
    std::vector<std::uint8_t> png = menagerie::testing::encodePng(1, 1, {0, 0, 0, 255});
    std::ofstream(root / "models/skins/goat_black.png", std::ios::binary)
        .write(reinterpret_cast<const char*>(png.data()), std::streamsize(png.size()));
    std::ofstream(root / "models/skins/fake.png") << "not a picture";
    // A whole header and the first chunks, then nothing: only decoding finds it short.
    std::vector<std::uint8_t> cut =
        menagerie::testing::encodePng(16, 16, std::vector<std::uint8_t>(16 * 16 * 4, 128));
    cut.resize(cut.size() - 20);
    std::ofstream(root / "models/skins/cut.png", std::ios::binary)
        .write(reinterpret_cast<const char*>(cut.data()), std::streamsize(cut.size()));

    MaterialLibrary good;
    ASSERT_TRUE(good.load(
        Json::parse(R"({"textures": {"black": {"image": "models/skins/goat_black.png"}}})")));
    EXPECT_EQ(good.texture("black")->image, "models/skins/goat_black.png");
    EXPECT_TRUE(good.checkImages(root.path()));

    struct Case {
        const char* entry;
        const char* message;  // from load, or else from checkImages
    } cases[] = {
        {R"({"image": 3})", "texture 'x': image must be a PNG path, found 3"},
        {R"({"image": "/etc/passwd.png"})", "must be a path inside the content folder"},
        {R"({"image": "models/skins/goat.jpg"})", "must be a .png file"},
        {R"({"image": "models/skins/none.png"})",
         "texture 'x': image \"models/skins/none.png\" cannot be read"},
        {R"({"image": "models/skins/fake.png"})",
         "texture 'x': image \"models/skins/fake.png\" is not a PNG"},
        {R"({"image": "models/skins/cut.png"})",
         "texture 'x': image \"models/skins/cut.png\" cannot be decoded: "},
    };
    for (const Case& c : cases) {
        MaterialLibrary library;
        Status s =
            library.load(Json::parse(std::string(R"({"textures": {"x": )") + c.entry + "}}"));
        if (s) s = library.checkImages(root.path());
        EXPECT_FALSE(s) << c.entry;
        EXPECT_NE(s.message().find(c.message), std::string::npos) << s.message();
    }
}

}  // namespace
