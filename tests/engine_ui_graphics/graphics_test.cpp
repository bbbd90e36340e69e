#include "fixture.h"

namespace {

using engine::Json;

// The shared good library, with colours written both as hex text and as number lists. "gold_fur"
// has no pattern, and "Goat" refers to a texture by name.
const Json kLooks = Json::parse(R"({
    "textures": {
        "goat_fur": {"color": "#d8cfc0", "pattern": "spots", "color2": [0.4, 0.35, 0.3]},
        "gold_fur": {"color": "#ffd700"}
    },
    "materials": {
        "Goat": {"color": [1, 1, 1], "mainTexture": "goat_fur"},
        "Sky": {"color": "#87ceeb", "pattern": "none"}
    }
})");

class Materials : public uitest::UiWorld {};

TEST_F(Materials, LoadFromJsonWithTexturesAndPatterns) {
    const engine::Status loaded = materials.load(kLooks);
    ASSERT_TRUE(loaded) << loaded.message();

    engine::Material* goat = materials.material("Goat");
    ASSERT_NE(goat, nullptr);
    // The reference carries a name and finds the texture through get(), so both the name and the
    // lookup are checked.
    EXPECT_EQ(goat->mainTexture().name(), "goat_fur");
    ASSERT_NE(goat->mainTexture().get(), nullptr);
    EXPECT_EQ(goat->mainTexture()->pattern, engine::Pattern::Spots);
    // A texture that gives no pattern gets None.
    EXPECT_EQ(materials.texture("gold_fur")->pattern, engine::Pattern::None);
    EXPECT_EQ(materials.material("Nope"), nullptr);
}

// One library that must be refused: the label for the test's name, the JSON to load, and text the
// error has to contain.
struct BadLibrary {
    const char* name;
    const char* json;
    const char* mustMention;
};
// GoogleTest finds this by argument-dependent lookup and uses it to show the parameter in failure
// output, so it must stay in the same namespace as BadLibrary.
void PrintTo(const BadLibrary& c, std::ostream* os) {
    *os << c.name;
}

class MaterialLoadErrors : public uitest::UiWorld,
                           public ::testing::WithParamInterface<BadLibrary> {};

// A load is all or nothing. In the UnknownTexture case the new black for "Goat" is valid but
// "Fresh" is not, so applying entries one at a time would leave "Goat" changed.
TEST_P(MaterialLoadErrors, NameTheBadEntryAndChangeNothing) {
    ASSERT_TRUE(materials.load(kLooks));
    // A copy, so it still holds the old colour for comparison after the second load.
    const engine::Color before = materials.material("Goat")->color();

    const engine::Status refused = materials.load(Json::parse(GetParam().json));
    EXPECT_FALSE(refused);
    const std::string& error = refused.message();
    EXPECT_NE(error.find(GetParam().mustMention), std::string::npos) << error;
    EXPECT_EQ(materials.material("Goat")->color(), before);
    EXPECT_EQ(materials.material("Fresh"), nullptr);
    // Still just "Goat" and "Sky".
    EXPECT_EQ(materials.materialNames().size(), 2u);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, MaterialLoadErrors,
    ::testing::Values(
        BadLibrary{"UnknownTexture",
                   R"({"materials": {"Goat": {"color": "#000000"},
                                     "Fresh": {"mainTexture": "zebra"}}})",
                   "material 'Fresh': unknown texture 'zebra'"},
        BadLibrary{"BadPattern", R"({"textures": {"stripy": {"pattern": "zigzag"}}})",
                   "texture 'stripy': pattern"},
        BadLibrary{"BadColour", R"({"materials": {"Goat": {"color": "purple-ish"}}})",
                   "material 'Goat': color"},
        BadLibrary{"UnknownKey", R"({"materials": {"Fresh": {"colour": [1, 0, 0]}}})",
                   "material 'Fresh': unknown key 'colour'"},
        BadLibrary{"NotAnObject", R"({"materials": {"Fresh": 3}})", "material 'Fresh'"},
        BadLibrary{"UnknownSection", R"({"shaders": {}})", "unknown section 'shaders'"}),
    [](const auto& test) { return std::string(test.param.name); });

// Input quoted in a refusal is escaped and cut: one line, whatever the file holds.
TEST_F(Materials, ARefusalQuotingLongOrMultiLineInputStaysOneShortLine) {
    const std::string huge(100000, 'f');
    for (const Json& library :
         {Json{{"materials", {{"Goat", {{"color", huge}}}}}},
          Json{{"materials", {{"Goat", {{"color\nsecond", 1}}}}}},
          Json{{"materials", {{"Fresh\n" + huge, {{"mainTexture", "zebra"}}}}}}}) {
        const engine::Status refused = materials.load(library);
        ASSERT_FALSE(refused);
        const std::string& error = refused.message();
        EXPECT_EQ(error.find('\n'), std::string::npos) << error;
        EXPECT_LT(error.size(), 300u) << error.substr(0, 300);
    }
    EXPECT_NE(materials.load(Json{{"materials", {{"Goat", {{"color", huge}}}}}})
                  .message()
                  .find("(100002 characters)"),
              std::string::npos);
}

// Materials belong to the library, not the scene, so a change made through one renderer is shared
// by name and outlasts the objects that used it.
TEST_F(Materials, AChangedMainTextureIsSeenAfterTheSceneIsCleared) {
    ASSERT_TRUE(materials.load(kLooks));
    auto& body = world.createObject("Goat").add<engine::MeshRenderer>();
    body.material = engine::MaterialRef("Goat");
    body.material->setMainTexture(engine::TextureRef("gold_fur"));

    world.clearScene();

    auto& nextBody = world.createObject("Goat").add<engine::MeshRenderer>();
    nextBody.material = engine::MaterialRef("Goat");
    EXPECT_EQ(nextBody.material->mainTexture().name(), "gold_fur");
    // The gold is #ffd700: ff gives 1, d7 is 215 and gives 215/255, 00 gives 0, and alpha defaults
    // to 1.
    EXPECT_EQ(nextBody.material->mainTexture()->color, (engine::Color{1, 215.0f / 255, 0, 1}));
}

TEST_F(Materials, FieldsNamingAnUnknownMaterialOrTextureAreContentErrors) {
    ASSERT_TRUE(materials.load(kLooks));
    uitest::CollectingReader reader;
    engine::MaterialRef material;
    engine::TextureRef texture;

    EXPECT_TRUE(engine::FieldCodec<engine::MaterialRef>::read(material, "Sky", reader));
    EXPECT_EQ(material.name(), "Sky");
    // A failed read returns false and leaves the field alone, so the name is still "Sky"
    // afterwards.
    EXPECT_FALSE(engine::FieldCodec<engine::MaterialRef>::read(material, "Skyy", reader));
    EXPECT_EQ(material.name(), "Sky");
    EXPECT_FALSE(engine::FieldCodec<engine::TextureRef>::read(texture, "fur", reader));
    // A number is not a name, so it is reported as well.
    EXPECT_FALSE(engine::FieldCodec<engine::MaterialRef>::read(material, 12, reader));
    // Null is valid and clears the reference without adding an error.
    EXPECT_TRUE(engine::FieldCodec<engine::MaterialRef>::read(material, nullptr, reader));
    EXPECT_TRUE(material.empty());

    // One error each for "Skyy", "fur" and 12; the two successful reads add none.
    ASSERT_EQ(reader.errors.size(), 3u);
    EXPECT_EQ(reader.errors[0], "unknown material 'Skyy'");
    EXPECT_EQ(reader.errors[1], "unknown texture 'fur'");
    EXPECT_EQ(engine::FieldCodec<engine::MaterialRef>::write(engine::MaterialRef("Sky")), "Sky");
}

TEST_F(Materials, AMeshWithoutAMaterialUsesItsOwnColour) {
    ASSERT_TRUE(materials.load(kLooks));
    auto& mesh = world.createObject("Rock").add<engine::MeshRenderer>();
    mesh.color = {0.5f, 0.5f, 0.5f, 1};
    EXPECT_EQ(mesh.effectiveColor(), mesh.color);
    mesh.material = engine::MaterialRef("Sky");
    // A material's colour takes the place of the mesh's own, which is used when no material is
    // set.
    EXPECT_EQ(mesh.effectiveColor(), materials.material("Sky")->color());
    mesh.setEnabled(false);
    EXPECT_FALSE(mesh.visible());
}

class SceneLooks : public uitest::UiWorld {};

// Settings start from the defaults each time rather than building on the previous scene, so
// content that leaves a key out cannot inherit the old value.
TEST_F(SceneLooks, SettingsAreResetFromEachScenesContent) {
    ASSERT_TRUE(materials.load(kLooks));
    const engine::Status applied = renderSettings.applySceneSettings(
        Json::parse(R"({"skybox": "Sky", "ambientColor": "#ff0000",
                        "fog": {"enabled": true, "mode": "exponential", "density": 0.05}})"));
    ASSERT_TRUE(applied) << applied.message();
    EXPECT_EQ(renderSettings.skybox().name(), "Sky");
    EXPECT_TRUE(renderSettings.fog().enabled);
    EXPECT_EQ(renderSettings.fog().mode, engine::FogMode::Exponential);

    // An empty object is valid content and puts back the defaults.
    ASSERT_TRUE(renderSettings.applySceneSettings(Json::object()));
    EXPECT_TRUE(renderSettings.skybox().empty());
    EXPECT_FALSE(renderSettings.fog().enabled);
    // A newly constructed RenderSettings supplies the expected default, so this test need not
    // repeat its value.
    EXPECT_EQ(renderSettings.ambientColor(), engine::RenderSettings().ambientColor());
}

TEST_F(SceneLooks, BadSettingsSayWhatIsWrongAndKeepTheCurrentOnes) {
    ASSERT_TRUE(materials.load(kLooks));
    renderSettings.setSkybox(engine::MaterialRef("Sky"));
    // The three cases are a material that does not exist, a value of the wrong type, and an
    // unknown key ("ambient" instead of "ambientColor").
    for (const char* bad : {R"({"skybox": "Night"})", R"({"fog": {"density": "thick"}})",
                            R"({"ambient": [1, 1, 1]})"}) {
        const engine::Status refused = renderSettings.applySceneSettings(Json::parse(bad));
        EXPECT_FALSE(refused) << bad;
        const std::string& error = refused.message();
        EXPECT_NE(error.find("render settings: "), std::string::npos) << error;
        // Set before the loop and never again, so it also shows that no refused case altered it
        // for the next.
        EXPECT_EQ(renderSettings.skybox().name(), "Sky") << bad;
    }
}

class CameraChoice : public uitest::UiWorld {
  protected:
    // Creates an enabled camera on its own object. Without a tag argument it counts as an ordinary
    // camera, not a candidate for the tagged main view.
    engine::Camera& camera(const char* name, float depth, const char* tag = "Untagged") {
        engine::GameObject& o = world.createObject(name);
        o.setTag(tag);
        auto& c = o.add<engine::Camera>();
        c.depth = depth;
        return c;
    }
};

// Tag outranks depth: Cutscene at depth 2 beats the untagged Minimap at 5. With Cutscene disabled,
// Follow at 0 is the last tagged one; once its object is inactive too, the choice falls back to
// Minimap.
TEST_F(CameraChoice, TheMainViewIsTheDeepestTaggedCameraElseTheDeepestOfAll) {
    EXPECT_EQ(engine::Cameras::main(world), nullptr);
    engine::Camera& minimap = camera("Minimap", 5);
    EXPECT_EQ(engine::Cameras::main(world), &minimap);

    engine::Camera& follow = camera("Follow", 0, "MainCamera");
    engine::Camera& cutscene = camera("Cutscene", 2, "MainCamera");
    EXPECT_EQ(engine::Cameras::main(world), &cutscene);

    cutscene.setEnabled(false);
    EXPECT_EQ(engine::Cameras::main(world), &follow);
    follow.gameObject().setActive(false);
    EXPECT_EQ(engine::Cameras::main(world), &minimap);

    cutscene.setEnabled(true);
    auto order = engine::Cameras::drawOrder(world);
    // Lower depth is drawn first, so Cutscene (2) comes before Minimap (5). Follow is absent
    // because its object is still inactive.
    EXPECT_EQ(order, (std::vector<engine::Camera*>{&cutscene, &minimap}));
}

TEST(CameraViewport, IsReadAsFourNormalisedNumbers) {
    uitest::CollectingReader reader;
    engine::Viewport v;
    EXPECT_TRUE(engine::FieldCodec<engine::Viewport>::read(
        v, Json::parse("[0.75, 0.75, 0.25, 0.25]"), reader));
    EXPECT_EQ(v, (engine::Viewport{0.75f, 0.75f, 0.25f, 0.25f}));
    EXPECT_FALSE(engine::FieldCodec<engine::Viewport>::read(v, Json::parse("[0, 0, 1]"), reader));
    // Four numbers, but the width is zero, which is refused just like a list that is too short.
    EXPECT_FALSE(
        engine::FieldCodec<engine::Viewport>::read(v, Json::parse("[0, 0, 0, 1]"), reader));
    EXPECT_EQ(reader.errors.size(), 2u);
    // Neither refused read has overwritten the earlier viewport.
    EXPECT_EQ(v.width, 0.25f);
}

// Makes a tick a quarter of a second. That value is exact in binary, so summed steps gather no
// rounding error.
class Particles : public uitest::UiWorld {
  protected:
    Particles()
        : UiWorld([] {
              engine::WorldOptions o;
              o.frameStep = o.fixedDeltaTime = 0.25f;
              return o;
          }()) {}
};

TEST_F(Particles, PlayOnEnableRunsOnceForItsDurationInGameTime) {
    auto& burst = world.createObject("Burst").add<engine::ParticleEffect>();
    EXPECT_TRUE(burst.isPlaying());
    ticks(2);
    EXPECT_FLOAT_EQ(burst.elapsed(), 0.5f);
    // A time scale of zero freezes game time: four more ticks leave the effect at 0.5.
    world.time().timeScale = 0;
    ticks(4);
    EXPECT_FLOAT_EQ(burst.elapsed(), 0.5f);
    world.time().timeScale = 1;
    // Two more steps bring it to 1.0, the end of the default duration, and it stops by itself.
    ticks(2);
    EXPECT_FALSE(burst.isPlaying());
}

TEST_F(Particles, ALoopingEffectWrapsAndStopsWhenAskedOrDisabled) {
    engine::GameObject& o = world.createObject("Dust");
    auto& dust = o.add<engine::ParticleEffect>();
    dust.loop = true;
    ticks(5);
    EXPECT_TRUE(dust.isPlaying());
    // Five ticks make 1.25 seconds; wrapping at the duration of 1 leaves 0.25.
    EXPECT_FLOAT_EQ(dust.elapsed(), 0.25f);
    dust.stop();
    EXPECT_FALSE(dust.isPlaying());
    dust.play();
    o.setActive(false);
    EXPECT_FALSE(dust.isPlaying());
    // With this off, activating the object again must not restart the effect that deactivation
    // stopped.
    dust.playOnEnable = false;
    o.setActive(true);
    EXPECT_FALSE(dust.isPlaying());
}

}  // namespace
