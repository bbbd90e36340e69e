// Reading glTF binaries: what a good file gives in engine axes, what the light options leave
// out, and one clear refusal naming the file for each kind of broken file.
#include <gtest/gtest.h>

#include <fstream>

#include "engine/mesh_asset/model_loader.h"
#include "support/glb_fixture.h"
#include "support/scratch_folder.h"

namespace {

using namespace engine;
using menagerie::testing::GlbFixture;
using menagerie::testing::Json;

Result<ModelAsset> parse(const GlbFixture& fixture, ModelLoadOptions options = {}) {
    std::vector<std::uint8_t> bytes = fixture.encode();
    return parseModel(bytes, "models/column.glb", options);
}

TEST(ModelLoader, aSkinnedColumnComesInMirroredToEngineAxes) {
    auto model = parse(menagerie::testing::skinnedColumn());
    ASSERT_TRUE(model) << model.message();
    // glTF +x (the model's left) is the engine's -x.
    EXPECT_FLOAT_EQ(model->bounds.min.x, -0.5f);
    EXPECT_FLOAT_EQ(model->bounds.max.x, 0.0f);
    EXPECT_FLOAT_EQ(model->bounds.min.y, 0.0f);
    EXPECT_FLOAT_EQ(model->bounds.max.y, 2.0f);
    EXPECT_FLOAT_EQ(model->bounds.max.z, 0.25f);

    ASSERT_EQ(model->meshes.size(), 1u);
    const ModelPrimitive& body = model->meshes[0].primitives.at(0);
    ASSERT_EQ(body.vertices.size(), 24u);
    ASSERT_EQ(body.indices.size(), 36u);
    // Every triangle still faces outwards: its corners' winding agrees with its normal.
    for (std::size_t i = 0; i < body.indices.size(); i += 3) {
        const ModelVertex& a = body.vertices[body.indices[i]];
        const ModelVertex& b = body.vertices[body.indices[i + 1]];
        const ModelVertex& c = body.vertices[body.indices[i + 2]];
        Vec3 winding = cross(b.position - a.position, c.position - a.position);
        EXPECT_GT(dot(winding, a.normal), 0.0f) << "triangle " << i / 3;
    }
    for (const ModelVertex& v : body.vertices) {
        EXPECT_EQ(v.joints[0], v.position.y > 1.0f ? 1 : 0);
        EXPECT_FLOAT_EQ(v.weights[0], 1.0f);
    }

    ASSERT_EQ(model->materials.size(), 1u);
    EXPECT_EQ(model->materials[0].baseColor, (Color{1.0f, 0.5f, 0.25f, 1.0f}));
    ASSERT_EQ(model->materials[0].image, 0);
    const ModelImage& image = model->images.at(0);
    EXPECT_EQ(image.width, 2);
    EXPECT_EQ(image.height, 2);
    ASSERT_EQ(image.rgba.size(), 16u);
    EXPECT_EQ(image.rgba[0], 255);  // the first pixel is red
    EXPECT_EQ(image.rgba[1], 0);

    ASSERT_EQ(model->skins.size(), 1u);
    EXPECT_EQ(model->skins[0].joints, (std::vector<int>{1, 2}));
    EXPECT_FLOAT_EQ(model->skins[0].inverseBind[1].at(1, 3), -1.0f);
    EXPECT_EQ(model->nodes.at(3).skin, 0);
    EXPECT_EQ(model->nodes.at(2).parent, 1);
    EXPECT_EQ(model->roots, (std::vector<int>{0}));

    EXPECT_EQ(model->clipNames(), (std::vector<std::string>{"idle", "walk", "grow"}));
    ASSERT_NE(model->findClip("walk"), nullptr);
    EXPECT_FLOAT_EQ(model->findClip("idle")->length, 1.0f);
    EXPECT_FLOAT_EQ(model->findClip("walk")->length, 0.5f);
    EXPECT_FLOAT_EQ(model->findClip("grow")->length, 2.0f);
    EXPECT_EQ(model->findClip("bite"), nullptr);
}

TEST(ModelLoader, aMovedNodeMovesTheBoundsInEngineAxes) {
    auto model = parse(menagerie::testing::staticBox());
    ASSERT_TRUE(model) << model.message();
    EXPECT_FLOAT_EQ(model->bounds.min.x, -2.5f);
    EXPECT_FLOAT_EQ(model->bounds.max.x, -1.5f);
    EXPECT_EQ(model->materials.at(0).image, -1);
    EXPECT_TRUE(model->clips.empty());
    EXPECT_TRUE(model->skins.empty());
}

TEST(ModelLoader, aHeadlessLoadKeepsClipsAndBoundsButNoVerticesOrPixels) {
    auto model =
        parse(menagerie::testing::skinnedColumn(), {.geometry = false, .decodeImages = false});
    ASSERT_TRUE(model) << model.message();
    EXPECT_FLOAT_EQ(model->bounds.max.y, 2.0f);
    EXPECT_TRUE(model->meshes.at(0).primitives.at(0).vertices.empty());
    EXPECT_TRUE(model->images.at(0).rgba.empty());
    EXPECT_EQ(model->images.at(0).width, 2);
    EXPECT_FLOAT_EQ(model->findClip("grow")->length, 2.0f);
}

TEST(ModelLoader, aFileOnDiskLoadsAndAMissingOneIsNamed) {
    menagerie::testing::ScratchFolder folder;
    std::vector<std::uint8_t> bytes = menagerie::testing::staticBox().encode();
    std::ofstream(folder / "crate.glb", std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    auto model = loadModelFile((folder / "crate.glb").string());
    ASSERT_TRUE(model) << model.message();
    EXPECT_EQ(model->name, (folder / "crate.glb").string());

    auto missing = loadModelFile((folder / "nothing.glb").string());
    ASSERT_FALSE(missing);
    EXPECT_EQ(missing.message(),
              "model " + (folder / "nothing.glb").string() + ": the file cannot be read");
}

struct BrokenModel {
    const char* name;
    void (*breakIt)(GlbFixture&);
    const char* fault;  // part of the one message
};

Json& accessorOf(GlbFixture& f, const char* attribute) {
    int index = f.doc["meshes"][0]["primitives"][0]["attributes"][attribute];
    return f.doc["accessors"][std::size_t(index)];
}

const BrokenModel kBrokenModels[] = {
    {"AnAccessorPastItsBuffer", [](GlbFixture& f) { accessorOf(f, "POSITION")["count"] = 100000; },
     "mesh \"Body\" primitive 0 POSITION reaches past the end of its buffer"},
    {"AHugeAccessorOffset",
     [](GlbFixture& f) { accessorOf(f, "NORMAL")["byteOffset"] = 4294967290u; },
     "NORMAL reaches past the end of its buffer"},
    {"AttributesOfDifferentLengths", [](GlbFixture& f) { accessorOf(f, "NORMAL")["count"] = 4; },
     "NORMAL has 4 elements for 24 vertices"},
    {"IndicesPastTheVertices",
     [](GlbFixture& f) {
         for (const char* a : {"POSITION", "NORMAL", "TEXCOORD_0", "JOINTS_0", "WEIGHTS_0"}) {
             accessorOf(f, a)["count"] = 12;
         }
     },
     "indices reach vertex 12 of 12"},
    {"NoPosition",
     [](GlbFixture& f) { f.doc["meshes"][0]["primitives"][0]["attributes"].erase("POSITION"); },
     "has no POSITION"},
    {"PositionsAsIntegers",
     [](GlbFixture& f) { accessorOf(f, "POSITION")["componentType"] = 5123; },
     "POSITION has a component type it may not have"},
    {"ASparseAccessor",
     [](GlbFixture& f) {
         accessorOf(f, "NORMAL")["sparse"] = {
             {"count", 1},
             {"indices", {{"bufferView", 0}, {"componentType", 5123}}},
             {"values", {{"bufferView", 0}}}};
     },
     "sparse accessor"},
    {"LinesNotTriangles", [](GlbFixture& f) { f.doc["meshes"][0]["primitives"][0]["mode"] = 1; },
     "is not made of triangles"},
    {"AnOutsideImageFile",
     [](GlbFixture& f) {
         f.doc["images"][0] = {{"uri", "../../secret.png"}};
     },
     "image 0 refers to the outside file \"../../secret.png\""},
    {"AnOutsideBuffer",
     [](GlbFixture& f) {
         f.doc["bufferViews"][0]["buffer"] = 1;
         f.doc["extraBuffer"] = true;
     },
     "/etc/hostname"},
    {"AnImageThatIsNoPng", [](GlbFixture& f) { f.doc["images"][0]["bufferView"] = 0; },
     "image 0: the image is not a readable PNG"},
    {"ATextureWithoutImage",
     [](GlbFixture& f) {
         f.doc["materials"][0]["pbrMetallicRoughness"]["baseColorTexture"]["index"] = 5;
     },
     "material \"Coat\" names a texture with no image"},
    {"AJointPastTheSkin",
     [](GlbFixture& f) {
         f.doc["skins"][0]["joints"] = {1};
         f.doc["skins"][0].erase("inverseBindMatrices");
     },
     "mesh \"Body\" leans on joint 1 of a skin of 1"},
    {"TooManyJoints",
     [](GlbFixture& f) {
         f.doc["skins"][0]["joints"] = Json(std::vector<int>(49, 1));
         f.doc["skins"][0].erase("inverseBindMatrices");
     },
     "has 49 joints (1 to 48 allowed)"},
    {"NodeWithTwoParents", [](GlbFixture& f) { f.doc["nodes"][2]["children"] = {3}; },
     "node 3 has two parents"},
    {"NodesInALoop",
     [](GlbFixture& f) {
         f.doc["nodes"].push_back({{"name", "a"}, {"children", {5}}});
         f.doc["nodes"].push_back({{"name", "b"}, {"children", {4}}});
     },
     "its nodes form a loop"},
    {"AMatrixTransform",
     [](GlbFixture& f) {
         f.doc["nodes"][1]["matrix"] = {2, 0, 0, 0, 0, 2, 0, 0, 0, 0, 2, 0, 0, 0, 0, 1};
     },
     "node 1 (\"hip\") has a matrix"},
    {"CubicSplineKeys",
     [](GlbFixture& f) { f.doc["animations"][0]["samplers"][0]["interpolation"] = "CUBICSPLINE"; },
     "interpolates by \"CUBICSPLINE\""},
    {"MorphWeights",
     [](GlbFixture& f) { f.doc["animations"][1]["channels"][0]["target"]["path"] = "weights"; },
     "animates \"weights\""},
    {"AClipWithoutName", [](GlbFixture& f) { f.doc["animations"][2].erase("name"); },
     "animation 2 (\"\") has no name"},
    {"TwoClipsOfOneName", [](GlbFixture& f) { f.doc["animations"][2]["name"] = "idle"; },
     "two animations are named \"idle\""},
    {"KeysGoingBack",
     [](GlbFixture& f) {
         f.doc["animations"][1]["samplers"][0]["input"] =
             f.addAccessor(std::vector<float>{0.5f, 0.0f}, 5126, "SCALAR", 1);
     },
     "key times that go backwards"},
    {"NoMesh",
     [](GlbFixture& f) {
         f.doc.erase("meshes");
         f.doc["nodes"][3].erase("mesh");
         f.doc["nodes"][3].erase("skin");
     },
     "it holds no mesh to draw"},
};

class BrokenModelTest : public ::testing::TestWithParam<BrokenModel> {};

TEST_P(BrokenModelTest, isRefusedWithOneMessageNamingFileAndFault) {
    GlbFixture fixture = menagerie::testing::skinnedColumn();
    GetParam().breakIt(fixture);
    auto model = parse(fixture);
    ASSERT_FALSE(model);
    EXPECT_EQ(model.message().rfind("model models/column.glb: ", 0), 0u) << model.message();
    EXPECT_NE(model.message().find(GetParam().fault), std::string::npos) << model.message();
    EXPECT_EQ(model.message().find('\n'), std::string::npos) << model.message();
}

INSTANTIATE_TEST_SUITE_P(Faults, BrokenModelTest, ::testing::ValuesIn(kBrokenModels),
                         [](const auto& param) { return std::string(param.param.name); });

TEST(ModelLoader, bytesThatAreNoGlbAreRefused) {
    std::vector<std::uint8_t> bytes = menagerie::testing::skinnedColumn().encode();
    struct Case {
        std::vector<std::uint8_t> bytes;
        const char* fault;
    } cases[] = {
        {{}, "not a glTF binary file (.glb)"},
        {{'{', '}', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' '}, "not a glTF binary file"},
        {std::vector<std::uint8_t>(bytes.begin(), bytes.begin() + 40), "model x.glb: "},
        {std::vector<std::uint8_t>(bytes.begin(), bytes.end() - 100), "model x.glb: "},
    };
    for (const Case& c : cases) {
        auto model = parseModel(c.bytes, "x.glb");
        ASSERT_FALSE(model);
        EXPECT_NE(model.message().find(c.fault), std::string::npos) << model.message();
    }
}

}  // namespace
