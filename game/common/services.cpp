#include "game/common/services.h"

#include "engine/base/log.h"

namespace game {

engine::SceneManager* scenes() {
    auto* w = engine::World::current();
    return w ? w->service<engine::SceneManager>() : nullptr;
}

namespace {

template <class Scene>
void loadAtFrameEnd(const Scene& scene) {
    engine::SceneManager* s = scenes();
    if (!s) return;
    if (engine::Status loaded = s->loadScene(scene); !loaded)
        engine::logError("{}", loaded.message());
}

}  // namespace

void loadScene(int index) {
    loadAtFrameEnd(index);
}

void loadScene(const std::string& name) {
    loadAtFrameEnd(name);
}

engine::Platform* platformService() {
    return engine::platform();
}

bool networkReachable() {
    auto* p = engine::platform();
    return p && p->reachable();
}

std::string numberedKey(const char* prefix, int n) {
    return prefix + std::to_string(n);
}

}  // namespace game
