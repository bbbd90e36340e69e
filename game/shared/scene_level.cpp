/*
 * Keeps one registered manager and its level callback in a function-local static; a later
 * registration replaces the earlier one.
 */
#include "game/shared/scene_level.h"

#include "engine/core/ref.h"

namespace game {

namespace {
struct Registered {
    engine::Ref<engine::Behaviour> owner;
    std::function<int()> currentLevel;
};
Registered& registered() {
    static Registered r;
    return r;
}
}  // namespace

void SceneLevel::registerManager(engine::Behaviour& manager, std::function<int()> currentLevel) {
    registered() = {engine::Ref<engine::Behaviour>(manager), std::move(currentLevel)};
}

int SceneLevel::currentLevel() {
    const Registered& r = registered();
    // The owner is tested first, so a destroyed manager's callback is not called.
    return r.owner && r.currentLevel ? r.currentLevel() : 0;
}

}  // namespace game
