/*
 * Finds the current world's settings store, with in-memory fallbacks so that callers always get a
 * reference.
 */
#include "engine/runtime/settings_service.h"

#include "engine/base/log.h"

namespace engine {

SettingsStore& settings() {
    World* w = World::current();
    if (w) {
        if (Settings* s = w->service<Settings>()) return s->store();
        logWarning("this world has no stored settings; using an in-memory store");
        // Adding the service lets later calls in this world find it, so the warning is not
        // repeated.
        return w->addService(std::make_unique<Settings>(SettingsStore::inMemory())).store();
    }
    static std::unique_ptr<SettingsStore> fallback = SettingsStore::inMemory();
    return *fallback;
}

}  // namespace engine
