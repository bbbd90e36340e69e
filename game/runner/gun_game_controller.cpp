/*
 * Builds the level along z with `distance` as a running cursor: each placed piece goes at the
 * cursor, and the cursor then moves on by `increase` for the opening piece and for each row of a
 * stretch. A stored counter, kept by GameManager across starts, decides whether the last slot
 * holds a stretch or the boss. Collision layers are set at creation, and the sky and the level
 * follow on the first frame.
 */
#include "game/runner/gun_game_controller.h"

#include "engine/base/log.h"
#include "engine/graphics/render_settings.h"
#include "engine/physics_components/physics_components.h"
#include "game/common/stored_counter.h"
#include "game/runner/game_manager.h"
#include "game/runner/runner_rules.h"

namespace game {

engine::Ref<Gun_GameController> Gun_GameController::instance;

void Gun_GameController::describe(engine::TypeBuilder<Gun_GameController>& t) {
    using C = Gun_GameController;
    t.field("start_module", &C::start_module);
    t.field("devil", &C::devil);
    t.field("modules", &C::modules).atLeast(1);
    t.field("distance", &C::distance);
    t.field("increase", &C::increase);
    t.field("mat", &C::mat).atLeast(1);
    t.field("bulletLayer", &C::bulletLayer);
    t.field("squadLayer", &C::squadLayer);
    t.field("bossPlaced", &C::bossPlaced);
    t.operation("generate_level", &C::generate_level);
}

void Gun_GameController::onCreate() {
    instance = this;
    if (auto* physics = engine::physicsSystem()) {
        physics->setLayerCollision(bulletLayer, bulletLayer, false);
        physics->setLayerCollision(bulletLayer, squadLayer, false);
    }
}

void Gun_GameController::onFirstFrame() {
    if (!mat.empty())
        if (auto* sky = world().service<engine::RenderSettings>())
            sky->setSkybox(mat[world().random().range(0, static_cast<int>(mat.size()) - 1)]);
    generate_level();
}

namespace {
// Centres the copy on the track and sets its z, but keeps the height its template was made with.
// Returns null when no copy could be made.
engine::GameObject* placeAt(const engine::TemplateRef& ref, float z) {
    engine::GameObject* copy = engine::instantiate(ref);
    if (!copy) return nullptr;
    engine::Vec3 p = copy->position();
    copy->setPosition({0, p.y, z});
    return copy;
}
}  // namespace

// The cursor is not rewound here, so a second call lays its pieces beyond the ones already placed.
void Gun_GameController::generate_level() {
    placedModules.clear();
    bossPlaced = false;
    placeAt(start_module, static_cast<float>(distance));
    distance += increase;
    for (int slot = 0; slot < 4; ++slot) {
        if (slot == 3) {
            const int counter = GameManager::get_devil_count();
            // The test is strict and comes before the increment. Counting from 0, the starts that
            // read 0 to kBossCadence get a fourth stretch, and the next one gets the boss and
            // resets the counter.
            if (counter > runner_rules::kBossCadence) {
                GameManager::set_devil_count(0);
                // The boss stands 50 beyond the cursor, leaving a gap after the last row.
                placeAt(devil, static_cast<float>(distance + 50));
                bossPlaced = true;
                return;
            }
            GameManager::set_devil_count(saturatingAdd(counter, 1));
        }
        placeRandomStretch();
    }
}

void Gun_GameController::placeRandomStretch() {
    if (modules.empty()) {
        engine::logWarning("Gun_GameController: no stretch templates to place");
        return;
    }
    const int pick = world().random().range(0, static_cast<int>(modules.size()) - 1);
    const engine::TemplateRef& ref = modules[static_cast<std::size_t>(pick)];
    engine::GameObject* copy = placeAt(ref, static_cast<float>(distance));
    placedModules.push_back(ref.name);
    // Without a copy the cursor stays put, so the next piece takes this place.
    if (!copy) return;
    // The rows are laid out along the track, one `increase` apart, in child order.
    std::vector<engine::GameObject*> rows(copy->children().begin(), copy->children().end());
    for (engine::GameObject* row : rows) {
        const engine::Vec3 p = row->position();
        // Sets world z, overriding the spacing in the template. With `increase` 20 and the cursor
        // at 20, three rows land at 20, 40 and 60, and the next stretch starts at 80.
        row->setPosition({p.x, p.y, static_cast<float>(distance)});
        distance += increase;
    }
}

}  // namespace game
