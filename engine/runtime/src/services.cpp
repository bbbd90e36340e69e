/*
 * Gives code without a World at hand access to the current world's ad and analytics objects. Each
 * accessor looks the service up afresh and returns null when there is no world or no such service,
 * so callers must test the result. The pointers lead into the service and must not outlive it.
 */
#include "engine/base/log.h"
#include "engine/runtime/ad_platform.h"
#include "engine/runtime/analytics_service.h"

namespace engine {

AdNetwork* adNetwork() {
    World* w = World::current();
    AdPlatform* p = w ? w->service<AdPlatform>() : nullptr;
    return p ? &p->network() : nullptr;
}

UtcClock* utcClock() {
    World* w = World::current();
    AdPlatform* p = w ? w->service<AdPlatform>() : nullptr;
    return p ? &p->clock() : nullptr;
}

EventLog* eventLog() {
    World* w = World::current();
    Analytics* a = w ? w->service<Analytics>() : nullptr;
    return a ? &a->events() : nullptr;
}

AttributionLog* attributionLog() {
    World* w = World::current();
    Analytics* a = w ? w->service<Analytics>() : nullptr;
    return a ? &a->attribution() : nullptr;
}

void logEvent(const std::string& name) {
    if (EventLog* e = eventLog())
        e->log(name);
    else
        logWarning("analytics event {} dropped: no event logger", name);
}

}  // namespace engine
