// What the runner's things draw, on the real content: the squad's members wear their skin's
// model and show only while they count, their animator's states are clips of the model, each
// barrel shows the one look of the paint it drew, and the drawn models of the enemy, the boss
// and the car stand inside the colliders the rules give them; the boss flinches as it is hit;
// the skin shop's stage is seen at the scale the canvas shows the cards at.
#include <algorithm>
#include <string>
#include <vector>

#include "engine/animation/animator.h"
#include "engine/graphics/model_renderer.h"
#include "engine/physics_components/physics_components.h"
#include "engine/ui/layout.h"
#include "engine/ui/widgets.h"
#include "game/runner/obstacles.h"
#include "game/runner/skin_stage_camera.h"
#include "runner_game.h"

using namespace runner_tests;
using namespace game;

namespace {

std::vector<engine::ModelRenderer*> drawn(const engine::GameObject& root) {
    std::vector<engine::ModelRenderer*> out = root.getAllInChildren<engine::ModelRenderer>(true);
    std::erase_if(out, [](const engine::ModelRenderer* r) { return !r->enabled(); });
    return out;
}

engine::GameObject* place(const std::string& name, engine::Vec3 at) {
    return engine::instantiate(engine::TemplateRef{name}, at, engine::Quat::identity());
}

// The renderer's model at rest, in its object's frame (before the object's own scale).
struct Extent {
    engine::Vec3 min, max;
};

Extent extentOf(const engine::ModelRenderer& r) {
    const engine::ModelAsset* asset = r.asset();
    EXPECT_NE(asset, nullptr) << r.model;
    if (!asset) return {};
    auto at = [&](engine::Vec3 p) {
        return engine::Vec3{p.x * r.scale.x, p.y * r.scale.y, p.z * r.scale.z} + r.offset;
    };
    const engine::Vec3 a = at(asset->bounds.min), b = at(asset->bounds.max);
    return {{std::min(a.x, b.x), std::min(a.y, b.y), std::min(a.z, b.z)},
            {std::max(a.x, b.x), std::max(a.y, b.y), std::max(a.z, b.z)}};
}

}  // namespace

TEST_F(RunnerGame, ShownMembersDrawTheirSkinsModelAndPlayTheirAnimatorsStates) {
    settings().setInt("firsttime_genaral", 0);  // not a first start, which would reset the skin
    settings().setInt("skin3", 1);
    settings().setInt("activSkin", 3);
    loadRunner();
    startRun();
    squad().counter = 7;
    squad().pistols_visible();
    frames(1);
    engine::GameObject* members = find("/Squad/Members");
    ASSERT_NE(members, nullptr);
    const std::vector<engine::ModelRenderer*> shown = drawn(*members);
    ASSERT_EQ(shown.size(), 7u);
    for (const engine::ModelRenderer* r : shown) {
        EXPECT_EQ(r->model, "models/squad_member.glb");
        EXPECT_EQ(r->material.name(), "RunnerSkin3");
        const auto* anim = r->gameObject().parent()->get<engine::Animator>();
        ASSERT_NE(anim, nullptr);
        EXPECT_EQ(anim->currentState(), "run");
        EXPECT_TRUE(r->hasClip(anim->currentState()));
    }
    // A smaller squad hides the rest, models and all.
    squad().counter = 2;
    squad().pistols_visible();
    EXPECT_EQ(drawn(*members).size(), 2u);
    // Stopped, they stand; lost, the shown ones fall.
    squad().stopRun();
    frames(1);
    for (const engine::ModelRenderer* r : drawn(*members))
        EXPECT_EQ(r->gameObject().parent()->get<engine::Animator>()->currentState(), "idle");
    squad().All_Dead();
    frames(1);
    for (const engine::ModelRenderer* r : drawn(*members)) {
        const auto* anim = r->gameObject().parent()->get<engine::Animator>();
        EXPECT_EQ(anim->currentState(), "die");
        EXPECT_TRUE(r->hasClip("die"));
    }
}

TEST_F(RunnerGame, EachBarrelShowsTheOneLookOfThePaintItDrew) {
    loadRunner();
    std::vector<engine::GameObject*> stretches;
    for (int k = 0; k < 4; ++k)
        stretches.push_back(place("RunnerStretch" + std::to_string(k % 2 ? 3 : 1),
                                  {0, 0, 3000.0f + 100.0f * float(k)}));
    frames(1);
    std::vector<std::string> paints;
    for (engine::GameObject* stretch : stretches) {
        for (auto* barrel : stretch->getAllInChildren<Gun_BarrellObstacle>()) {
            const std::vector<engine::ModelRenderer*> looks = drawn(*barrel->obstacle);
            ASSERT_EQ(looks.size(), 1u);
            const engine::MaterialRef& paint = looks[0]->material;
            EXPECT_NE(std::find(barrel->mats.begin(), barrel->mats.end(), paint),
                      barrel->mats.end())
                << paint.name();
            paints.push_back(paint.name());
        }
    }
    ASSERT_GE(paints.size(), 6u);
    std::sort(paints.begin(), paints.end());
    paints.erase(std::unique(paints.begin(), paints.end()), paints.end());
    EXPECT_GE(paints.size(), 2u) << "the paints are drawn, not all one";
}

TEST_F(RunnerGame, TheEnemyTheBossAndTheCarAreDrawnInsideTheirColliders) {
    for (int start = 0; start < 5; ++start)
        loadRunner();  // the fifth start places the boss
    struct Case {
        const char* path;
        const char* model;
    };
    const Case cases[] = {
        {"/Car", "models/car_body.glb"},
        {"RunnerBoss", "models/runner_boss.glb"},
    };
    const float slack = 0.02f;  // models fitted to a height land within rounding of it
    for (const Case& c : cases) {
        engine::GameObject* o = c.path[0] == '/' ? find(c.path) : nullptr;
        if (!o)
            if (auto* boss = first<Gun_DevilEnemy>()) o = &boss->gameObject();
        ASSERT_NE(o, nullptr) << c.path;
        const auto* box = o->get<engine::BoxCollider>();
        ASSERT_NE(box, nullptr) << c.path;
        const engine::Vec3 lo = box->center - box->size * 0.5f;
        const engine::Vec3 hi = box->center + box->size * 0.5f;
        bool found = false;
        for (const engine::ModelRenderer* r : o->getAllInChildren<engine::ModelRenderer>(true)) {
            if (r->model != c.model) continue;
            found = true;
            const engine::Vec3 at = r->gameObject().localPosition();
            const Extent e = extentOf(*r);
            EXPECT_GE(e.min.x + at.x, lo.x - slack) << c.path;
            EXPECT_LE(e.max.x + at.x, hi.x + slack) << c.path;
            EXPECT_GE(e.min.y + at.y, lo.y - slack) << c.path;
            EXPECT_LE(e.max.y + at.y, hi.y + slack) << c.path;
            EXPECT_GE(e.min.z + at.z, lo.z - slack) << c.path;
            EXPECT_LE(e.max.z + at.z, hi.z + slack) << c.path;
        }
        EXPECT_TRUE(found) << c.path << " draws " << c.model;
    }
    // An enemy: within its capsule's height and a little over its radius (arms hang out).
    engine::GameObject* enemy = place("RunnerStretch0", {0, 0, 3000});
    auto* one = enemy->getInChildren<Gun_Enemy>();
    ASSERT_NE(one, nullptr);
    const auto* capsule = one->gameObject().get<engine::CapsuleCollider>();
    ASSERT_NE(capsule, nullptr);
    for (const engine::ModelRenderer* r :
         one->gameObject().getAllInChildren<engine::ModelRenderer>(true)) {
        if (r->model != "models/runner_enemy.glb") continue;
        const Extent e = extentOf(*r);
        EXPECT_LE(e.max.y, capsule->center.y + capsule->height / 2 + slack);
        EXPECT_LE(std::max(-e.min.x, e.max.x), capsule->radius);
    }
}

TEST_F(RunnerGame, TheCarsStatesAreClipsOfItsBodyAndWheelsAndItsCoinsAndPartsAreModels) {
    loadRunner();
    engine::GameObject* car = find("/Car");
    ASSERT_NE(car, nullptr);
    const char* states[] = {"parked", "escape", "lost", "explosion"};
    int wheels = 0;
    for (const engine::ModelRenderer* r : car->getAllInChildren<engine::ModelRenderer>(true)) {
        const bool body = r->model == "models/car_body.glb";
        const bool wheel = r->model == "models/car_wheel.glb";
        wheels += wheel;
        if (!body && !wheel) continue;
        for (const char* state : states)
            EXPECT_TRUE(r->hasClip(state)) << r->model << " " << state;
    }
    EXPECT_EQ(wheels, 4);
    const auto* gun = car->get<Gun_Car>();
    ASSERT_NE(gun, nullptr);
    for (const auto& part : gun->car_parts) {
        ASSERT_NE(part.get(), nullptr);
        EXPECT_NE(part.get()->gameObject().get<engine::ModelRenderer>(), nullptr);
    }
    for (const auto& coin : gun->money) {
        ASSERT_NE(coin.get(), nullptr);
        const auto* r = coin.get()->gameObject().get<engine::ModelRenderer>();
        ASSERT_NE(r, nullptr);
        EXPECT_EQ(r->model, "models/coin.glb");
    }
}

TEST_F(RunnerGame, TheBossFlinchesAtAHitPlayingEachFlinchToItsEndAndFallsAtTheLast) {
    for (int start = 0; start < 5; ++start)
        loadRunner();  // the fifth start places the boss
    auto* boss = first<Gun_DevilEnemy>();
    ASSERT_NE(boss, nullptr);
    engine::Animator* anim = boss->anim.get();
    ASSERT_NE(anim, nullptr);
    const auto* model = boss->gameObject().getInChildren<engine::ModelRenderer>(true);
    ASSERT_NE(model, nullptr);
    const float flinch = model->clipLength("hurt");
    ASSERT_GT(flinch, 0.1f);
    EXPECT_EQ(anim->currentState(), "idle");
    boss->enemy_death();
    frames(1);
    EXPECT_EQ(anim->currentState(), "hurt");
    // Hits within the flinch do not restart it.
    run(flinch / 2);
    const double into = anim->stateTime();
    boss->enemy_death();
    frames(1);
    EXPECT_GT(anim->stateTime(), into);
    // Once it is over, the next hit flinches again.
    run(flinch);
    boss->enemy_death();
    frames(1);
    EXPECT_LT(anim->stateTime(), 0.1);
    while (boss->number > 1)
        boss->enemy_death();
    boss->enemy_death();
    frames(1);
    EXPECT_EQ(anim->currentState(), "death");
}

TEST_F(RunnerGame, TheSkinStagesEyeScalesTheStageAsTheCanvasScalesTheCards) {
    loadRunner();
    auto* layout = world().service<engine::UiLayout>();
    ASSERT_NE(layout, nullptr);
    engine::GameObject* eye = find("/SkinStage/Eye");
    ASSERT_NE(eye, nullptr);
    auto* stage = eye->get<SkinStageCamera>();
    auto* camera = eye->get<engine::Camera>();
    ASSERT_NE(stage, nullptr);
    ASSERT_NE(camera, nullptr);
    const engine::Canvas& canvas = *stage->canvas.get();
    struct Case {
        engine::Vec2 screen;
        float fieldOfView;
    };
    // The reference size and twice it keep the stage's own view; a narrower phone (the canvas
    // scaled by 0.598, the height by 0.659) widens it so that the models shrink as the cards do.
    const Case cases[] = {{{720, 1280}, 20.0f}, {{1440, 2560}, 20.0f}, {{390, 844}, 22.03f}};
    for (const Case& c : cases)
        EXPECT_NEAR(SkinStageCamera::fieldOfViewFor(canvas, c.screen, 20), c.fieldOfView, 0.02f)
            << c.screen.x << "x" << c.screen.y;
    // Shown with the shop, the eye takes the view for the screen it is on.
    layout->setScreenSize({390, 844});
    find("/Canvas/StartPanel/ShopButton")->get<engine::Button>()->click();
    frames(1);
    EXPECT_TRUE(eye->activeInHierarchy());
    EXPECT_NEAR(camera->fieldOfView, 22.03f, 0.02f);
}
