// The goat scenes as the player sees them: every model has a clip for each state its animator
// can be in (a missing one would freeze the goat in its rest pose), and the showcase goat and the
// gameplay goat wear the coat of the goat chosen in the menu.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <utility>

#include "engine/animation/animator.h"
#include "engine/graphics/model_renderer.h"
#include "engine/graphics/renderers.h"
#include "engine/physics_components/physics_components.h"
#include "engine/runtime/settings_service.h"
#include "game/goat/goat_mainmenu.h"
#include "support/game_engine.h"

namespace {

const engine::Animator* nearestAnimator(const engine::GameObject& o) {
    for (const engine::GameObject* at = &o; at; at = at->parent())
        if (const auto* a = at->get<engine::Animator>()) return a;
    return nullptr;
}

std::string coatImage(const engine::GameObject* o) {
    const auto* look = o ? o->get<engine::ModelRenderer>() : nullptr;
    const engine::Material* material = look ? look->material.get() : nullptr;
    const engine::Texture* texture = material ? material->mainTexture().get() : nullptr;
    return texture ? texture->image : "";
}

}  // namespace

TEST(GoatLooks, EveryModelOfTheGoatScenesHasAClipForEachStateOfItsAnimator) {
    menagerie::testing::GameEngine game;
    ASSERT_TRUE(game.started()) << game.problem();
    // The menu, a mission, and the open world with the animals it places as it starts.
    // Named copies rather than structured bindings: the browser build's compiler cannot capture
    // those in the lambda below.
    for (const auto& entry : {std::pair<const char*, int>{"GoatMainMenu", 0},
                              {"GoatGameplay", 0},
                              {"GoatGameplay", 1}}) {
        const char* scene = entry.first;
        const int mode = entry.second;
        engine::settings().setInt("Mode", mode);
        const engine::Status loaded = game.loadScene(scene);
        ASSERT_TRUE(loaded) << loaded.message();
        game.frames(2);
        int models = 0, goats = 0;
        std::set<std::string> drawn;
        game.world().forEachObject([&](engine::GameObject& o) {
            const auto* look = o.get<engine::ModelRenderer>();
            if (!look) return;
            ++models;
            ASSERT_NE(look->asset(), nullptr) << scene << ": " << o.path() << " " << look->model;
            drawn.insert(look->model);
            if (look->model == "models/goat.glb") ++goats;
            const engine::Animator* animator = nearestAnimator(o);
            if (!animator) return;
            for (const engine::AnimatorState& state : animator->states)
                EXPECT_TRUE(look->hasClip(state.name))
                    << scene << ": " << o.path() << " (" << look->model << ") has no clip for "
                    << state.name;
        });
        EXPECT_GT(models, 0) << scene;
        EXPECT_TRUE(drawn.contains("models/goat.glb")) << scene;
        if (mode == 1) {
            EXPECT_GE(goats, 2) << "the player's goat and the open world's own";
        }
    }
}

TEST(GoatLooks, TheShowcaseAndTheGameplayGoatWearTheCoatOfTheChosenGoat) {
    menagerie::testing::GameEngine game;
    ASSERT_TRUE(game.started()) << game.problem();
    ASSERT_TRUE(game.loadScene("GoatMainMenu"));
    game.frames(1);
    auto* menu = game.world().findObjectOfType<game::GoatMainmenu>(true);
    ASSERT_NE(menu, nullptr);
    const engine::GameObject* showcase = game.world().findIncludingInactive("/Showcase/Goat");
    ASSERT_NE(showcase, nullptr);
    const engine::GameObject* look = showcase->findChild("Model");
    ASSERT_NE(look, nullptr);

    std::set<std::string> coats;
    for (int n = 0; n < 4; ++n) {
        menu->ShowGoat(n);
        const std::string image = coatImage(look);
        EXPECT_EQ(image, "models/skins/goat_GoatCoat" + std::to_string(n) + ".png");
        coats.insert(image);
    }
    EXPECT_EQ(coats.size(), 4u) << "each goat of the showcase has its own coat";

    // The coat shown last is the one the level's goat wears: the material is shared.
    ASSERT_TRUE(game.loadScene("GoatGameplay"));
    game.frames(1);
    EXPECT_EQ(coatImage(game.world().findIncludingInactive("/Goat/Model")),
              "models/skins/goat_GoatCoat3.png");
}

TEST(GoatLooks, TheLevelsLandmarksAreModelsStretchedToTheirPlaces) {
    menagerie::testing::GameEngine game;
    ASSERT_TRUE(game.started()) << game.problem();
    engine::settings().setInt("Mode", 0);
    ASSERT_TRUE(game.loadScene("GoatGameplay"));
    game.frames(1);
    struct Landmark {
        const char* path;
        const char* model;
    } landmarks[] = {
        {"/Environment/Barn/Look", "models/barn.glb"},
        {"/OpenWorld/Scenery/Barn/Look", "models/barn.glb"},
        {"/Levels/Level5/Well", "models/well.glb"},
        {"/Levels/Level1/Fight", "models/fight_ring.glb"},
        {"/Levels/Level0/Finish/Arch/Banner", "models/banner.glb"},
        {"/Levels/Level3/RaceFinish/Banner/Cloth", "models/banner.glb"},
        {"/RampMode/RampLevels/Ramp0/RampFinish/Flag", "models/banner.glb"},
        {"/Levels/Level0/Finish/Arch/GoalMarker/Beacon", "models/beacon.glb"},
    };
    for (const Landmark& l : landmarks) {
        const engine::GameObject* o = game.world().findIncludingInactive(l.path);
        ASSERT_NE(o, nullptr) << l.path;
        const auto* look = o->get<engine::ModelRenderer>();
        ASSERT_NE(look, nullptr) << l.path;
        EXPECT_EQ(look->model, l.model) << l.path;
        EXPECT_NE(look->asset(), nullptr) << l.path;
        EXPECT_EQ(o->get<engine::MeshRenderer>(), nullptr) << l.path << " still draws a shape";
    }

    // Each barn's walls fill its collider: the model is stretched to the box the goat bumps
    // into, its roof overhanging by a little.
    for (const char* barn : {"/Environment/Barn", "/OpenWorld/Scenery/Barn"}) {
        const engine::GameObject* o = game.world().findIncludingInactive(barn);
        ASSERT_NE(o, nullptr) << barn;
        const auto* look = o->findChild("Look")->get<engine::ModelRenderer>();
        const auto* walls = o->findChild("Walls")->get<engine::BoxCollider>();
        ASSERT_TRUE(look && look->asset() && walls) << barn;
        const engine::Vec3 rest = look->asset()->bounds.size();
        const engine::Vec3 drawn{rest.x * look->scale.x, rest.y * look->scale.y,
                                 rest.z * look->scale.z};
        EXPECT_GE(drawn.x, walls->size.x) << barn;
        EXPECT_LE(drawn.x, walls->size.x * 1.1f) << barn;
        EXPECT_GE(drawn.z, walls->size.z) << barn;
        EXPECT_LE(drawn.z, walls->size.z * 1.15f) << barn;
        EXPECT_GT(drawn.y, walls->size.y * 1.4f) << barn << ": the roof rises above the walls";
    }
}
