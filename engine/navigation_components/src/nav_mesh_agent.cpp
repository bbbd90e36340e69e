/*
 * Passes an agent's requests on to its group, addressed by group_ and id_, which NavigationSystem
 * sets on joining and clears on leaving. While group_ is null, queries return false or zero and
 * setDestination fails, but a new speed is kept for the next join.
 */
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
    t.field("avoidOthers", &NavMeshAgent::avoidOthers);
    t.operation("resetPath", &NavMeshAgent::resetPath);
    t.operation("setSpeed", &NavMeshAgent::setSpeed);
}

NavigationSystem* NavMeshAgent::system() const {
    NavigationSystem* s = world().service<NavigationSystem>();
    if (!s && !warnedNoSystem_) {
        logWarning("{}: there is no navigation system; the agent stands still",
                   gameObject().path());
        // Set through a const_cast so that this const lookup warns once per agent.
        const_cast<NavMeshAgent*>(this)->warnedNoSystem_ = true;
    }
    return s;
}

void NavMeshAgent::onEnable() {
    if (NavigationSystem* s = system()) s->enlist(*this);
}

void NavMeshAgent::onDisable() {
    // Looked up directly, not through system(), so that disabling without a system logs nothing.
    if (NavigationSystem* s = world().service<NavigationSystem>()) s->dismiss(*this);
}

void NavMeshAgent::onDestroy() {
    // Harmless after an earlier onDisable: dismiss skips a null group and erases a handle already
    // gone.
    onDisable();
}

bool NavMeshAgent::setDestination(Vec3 target) {
    if (!system() || !group_) return false;
    if (!group_->setDestination(id_, target)) return false;
    // Stored only once the group accepts, so a refused target leaves the earlier one for
    // rejoining.
    destination_ = target;
    hasDestination_ = true;
    return true;
}

void NavMeshAgent::resetPath() {
    // Cleared even outside a group, or the next join would ask for the old destination again.
    hasDestination_ = false;
    if (group_) group_->resetPath(id_);
}

void NavMeshAgent::setSpeed(float metresPerSecond) {
    speed = metresPerSecond;
    if (group_) {
        group_->setSpeed(id_, speed);
        // Spares frameUpdate from sending the same speed again.
        appliedSpeed_ = speed;
    }
}

bool NavMeshAgent::warp(Vec3 position) {
    NavigationSystem* s = system();
    if (!s || !s->mesh_ || !isActiveAndEnabled()) return false;
    if (group_) {
        if (!group_->teleport(id_, position)) return false;
        Vec3 placed = group_->position(id_);
        gameObject().setPosition(placed);
        // Must match the object's new position, or frameUpdate would take this move for one made
        // by code.
        lastWritten_ = placed;
        return true;
    }
    if (!s->join(*this, position)) return false;
    // Lets rebuilds and retries include this agent even with autoPlace off.
    placed_ = true;
    return true;
}

bool NavMeshAgent::isOnNavMesh() const {
    return group_ && group_->contains(id_);
}

bool NavMeshAgent::hasPath() const {
    return group_ && group_->hasPath(id_);
}

float NavMeshAgent::remainingDistance() const {
    return group_ ? group_->remainingDistance(id_) : 0.0f;
}

bool NavMeshAgent::arrived() const {
    return group_ && group_->arrived(id_);
}

Vec3 NavMeshAgent::velocity() const {
    return group_ ? group_->velocity(id_) : Vec3{};
}

}  // namespace engine
