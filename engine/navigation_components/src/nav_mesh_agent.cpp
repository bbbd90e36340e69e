#include "engine/base/log.h"
#include "engine/navigation_components/navigation.h"

namespace engine {

void NavMeshAgent::describe(TypeBuilder<NavMeshAgent>& t) {
    t.field("speed", &NavMeshAgent::speed);
    t.field("angularSpeed", &NavMeshAgent::angularSpeed);
    t.field("acceleration", &NavMeshAgent::acceleration);
    t.field("stoppingDistance", &NavMeshAgent::stoppingDistance);
    t.field("radius", &NavMeshAgent::radius);
    t.field("height", &NavMeshAgent::height);
    t.field("updateRotation", &NavMeshAgent::updateRotation);
    t.field("autoPlace", &NavMeshAgent::autoPlace);
    t.operation("resetPath", &NavMeshAgent::resetPath);
    t.operation("setSpeed", &NavMeshAgent::setSpeed);
}

NavigationSystem* NavMeshAgent::system() const {
    NavigationSystem* s = world().service<NavigationSystem>();
    if (!s && !warnedNoSystem_) {
        logWarning("{}: there is no navigation system; the agent stands still",
                   gameObject().path());
        const_cast<NavMeshAgent*>(this)->warnedNoSystem_ = true;
    }
    return s;
}

void NavMeshAgent::onEnable() {
    if (NavigationSystem* s = system()) s->enlist(*this);
}

void NavMeshAgent::onDisable() {
    if (NavigationSystem* s = world().service<NavigationSystem>()) s->dismiss(*this);
}

void NavMeshAgent::onDestroy() {
    onDisable();
}

bool NavMeshAgent::setDestination(Vec3 target) {
    NavigationSystem* s = system();
    if (!s || !s->crowd_ || !id_.valid()) return false;
    if (!s->crowd_->setDestination(id_, target)) return false;
    destination_ = target;
    hasDestination_ = true;
    return true;
}

void NavMeshAgent::resetPath() {
    hasDestination_ = false;
    NavigationSystem* s = world().service<NavigationSystem>();
    if (s && s->crowd_ && id_.valid()) s->crowd_->resetPath(id_);
}

void NavMeshAgent::setSpeed(float metresPerSecond) {
    speed = metresPerSecond;
    NavigationSystem* s = world().service<NavigationSystem>();
    if (s && s->crowd_ && id_.valid()) {
        s->crowd_->setSpeed(id_, speed);
        appliedSpeed_ = speed;
    }
}

bool NavMeshAgent::warp(Vec3 position) {
    NavigationSystem* s = system();
    if (!s || !s->crowd_ || !isActiveAndEnabled()) return false;
    if (id_.valid()) {
        if (!s->crowd_->teleport(id_, position)) return false;
        Vec3 placed = s->crowd_->position(id_);
        gameObject().setPosition(placed);
        lastWritten_ = placed;
        return true;
    }
    if (!s->join(*this, position)) return false;
    placed_ = true;
    return true;
}

bool NavMeshAgent::isOnNavMesh() const {
    const NavigationSystem* s = world().service<NavigationSystem>();
    return s && s->crowd_ && s->crowd_->contains(id_);
}

bool NavMeshAgent::hasPath() const {
    const NavigationSystem* s = world().service<NavigationSystem>();
    return s && s->crowd_ && s->crowd_->hasPath(id_);
}

float NavMeshAgent::remainingDistance() const {
    const NavigationSystem* s = world().service<NavigationSystem>();
    return s && s->crowd_ ? s->crowd_->remainingDistance(id_) : 0.0f;
}

bool NavMeshAgent::arrived() const {
    const NavigationSystem* s = world().service<NavigationSystem>();
    return s && s->crowd_ && s->crowd_->arrived(id_);
}

Vec3 NavMeshAgent::velocity() const {
    const NavigationSystem* s = world().service<NavigationSystem>();
    return s && s->crowd_ ? s->crowd_->velocity(id_) : Vec3{};
}

}  // namespace engine
