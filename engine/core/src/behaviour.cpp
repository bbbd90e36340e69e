#include "engine/core/behaviour.h"

#include "engine/base/log.h"
#include "engine/core/reflection.h"
#include "engine/core/world.h"

namespace engine {

Behaviour::~Behaviour() = default;

const Time& Behaviour::time() const {
    return world().time();
}

void Behaviour::setEnabled(bool enabled) {
    // Setting the same value again ends here, so the world hears only of real changes.
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    world().behaviourEnabledChanged(*this);
}

void Behaviour::invoke(std::string_view operation, double delay) {
    const OperationInfo* op = typeInfo().operation(operation);
    if (!op) {
        logError("{} has no operation {} to call later", typeInfo().name(), operation);
        return;
    }
    // The closure holds a Ref and asks it again when the time comes, so a behaviour that is gone
    // by then is skipped. The operation pointer is kept as it is and must stay valid until the
    // call runs.
    Ref<Behaviour> self(this);
    invoke(operation, delay, [self, op] {
        if (Behaviour* b = self.get()) op->invoke(*b, Value{});
    });
}

void Behaviour::invokeRepeating(std::string_view operation, double firstDelay, double period) {
    const OperationInfo* op = typeInfo().operation(operation);
    if (!op) {
        logError("{} has no operation {} to call repeatedly", typeInfo().name(), operation);
        return;
    }
    Ref<Behaviour> self(this);
    World& w = world();
    w.scheduler().schedule(handle(), operation, Clock::Game, w.time().time + firstDelay, period,
                           [self, op] {
                               if (Behaviour* b = self.get()) op->invoke(*b, Value{});
                           });
}

void Behaviour::invoke(std::string_view name, double delay, TimedCall call) {
    World& w = world();
    w.scheduler().schedule(handle(), name, Clock::Game, w.time().time + delay, 0, std::move(call));
}

void Behaviour::invokeRealtime(std::string_view name, double delay, TimedCall call) {
    World& w = world();
    w.scheduler().schedule(handle(), name, Clock::Real, w.time().realTime + delay, 0,
                           std::move(call));
}

void Behaviour::cancelInvoke(std::string_view name) {
    world().scheduler().cancel(handle(), name);
}
void Behaviour::cancelInvoke() {
    world().scheduler().cancelAll(handle());
}
bool Behaviour::isInvoking(std::string_view name) const {
    return world().scheduler().isPending(handle(), name);
}

SequenceId Behaviour::startSequence(Sequence sequence) {
    if (!gameObject().activeInHierarchy()) {
        logWarning("{} on {} cannot start a sequence while its object is inactive",
                   typeInfo().name(), gameObject().path());
        // 0 means that nothing was started, as it does when the scheduler gets an empty sequence.
        // Otherwise the first step has already run by the time the id is returned.
        return 0;
    }
    return world().scheduler().start(handle(), std::move(sequence));
}

void Behaviour::stopSequence(SequenceId id) {
    world().scheduler().stop(id);
}
void Behaviour::stopAllSequences() {
    world().scheduler().stopAll(handle());
}

bool Behaviour::call(std::string_view operation) {
    const OperationInfo* op = typeInfo().operation(operation);
    // Unlike the delayed forms, an unknown name is not logged here; only the result tells.
    if (!op) return false;
    op->invoke(*this, Value{});
    return true;
}

}  // namespace engine
