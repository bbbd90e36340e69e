#include "stepping_world.h"

#include <algorithm>

#include "world_impl.h"

namespace engine {

namespace {

// The filed box reaches at most this far ahead, so a very fast body does not drag a huge box.
constexpr btScalar kLongestReach = 4.0f;
// A body that can meet nothing solid (a bullet among triggers) is filed further ahead: its box
// only widens the trigger pairs looked at, and every re-filing searches the whole broadphase.
constexpr btScalar kTriggerOnlyAhead = 4;
constexpr btScalar kTriggerOnlyLongestReach = 48;

bool inside(const btVector3& lo, const btVector3& hi, const btVector3& outerLo,
            const btVector3& outerHi) {
    return lo.x() >= outerLo.x() && lo.y() >= outerLo.y() && lo.z() >= outerLo.z() &&
           hi.x() <= outerHi.x() && hi.y() <= outerHi.y() && hi.z() <= outerHi.z();
}

}  // namespace

void SteppingWorld::updateAabbs() {
    const btVector3 threshold(gContactBreakingThreshold, gContactBreakingThreshold,
                              gContactBreakingThreshold);
    ++filing_;
    for (int i = 0; i < m_collisionObjects.size(); ++i) {
        btCollisionObject* object = m_collisionObjects[i];
        if (!m_forceUpdateAllAabbs && !object->isActive()) continue;
        Body* body = bodyOf(object);
        // Kinematic bodies keep the library's filing, as it computes it (walkers' boxes reaching
        // ahead would only crowd each other's moves), and keep their true bounds for the grid.
        if (body && body->kind == BodyKind::Kinematic) {
            btVector3 lo, hi;
            object->getCollisionShape()->getAabb(object->getWorldTransform(), lo, hi);
            body->boundsLo = lo;
            body->boundsHi = hi;
            body->boundsFiling = filing_;
            lo -= threshold;
            hi += threshold;
            if ((hi - lo).length2() < btScalar(1e12))
                m_broadphasePairCache->setAabb(object->getBroadphaseHandle(), lo, hi,
                                               m_dispatcher1);
            else
                updateSingleAabb(object);  // something has gone far wrong; the library says so
            continue;
        }
        if (!body || body->kind != BodyKind::Dynamic) {
            updateSingleAabb(object);
            continue;
        }
        // The bounds the library would file, as it computes them.
        btVector3 lo, hi;
        object->getCollisionShape()->getAabb(object->getWorldTransform(), lo, hi);
        lo -= threshold;
        hi += threshold;
        // Bodies that are not swept are those whose layer has nothing solid to hit; the step's
        // prediction left them where they are, so their box there is this one.
        const bool triggerOnly = body->rigid->getCcdSquareMotionThreshold() == 0;
        if (getDispatchInfo().m_useContinuous && !triggerOnly) {
            btVector3 lo2, hi2;
            object->getCollisionShape()->getAabb(object->getInterpolationWorldTransform(), lo2,
                                                 hi2);
            lo.setMin(lo2 - threshold);
            hi.setMax(hi2 + threshold);
        }
        if (body->filed && inside(lo, hi, body->filedLo, body->filedHi)) continue;
        btVector3 reach = body->rigid->getLinearVelocity() *
                          (triggerOnly ? kTriggerOnlyAhead * lookAhead_ : lookAhead_);
        const btScalar longest = triggerOnly ? kTriggerOnlyLongestReach : kLongestReach;
        const btScalar length = reach.length();
        if (length > longest) reach *= longest / length;
        body->filedLo =
            lo + btVector3(std::min(reach.x(), btScalar(0)), std::min(reach.y(), btScalar(0)),
                           std::min(reach.z(), btScalar(0)));
        body->filedHi =
            hi + btVector3(std::max(reach.x(), btScalar(0)), std::max(reach.y(), btScalar(0)),
                           std::max(reach.z(), btScalar(0)));
        if ((body->filedHi - body->filedLo).length2() >= btScalar(1e12)) {
            // Something has gone far wrong with this body; the library's own call reports it.
            body->filed = false;
            updateSingleAabb(object);
            continue;
        }
        body->filed = true;
        m_broadphasePairCache->setAabb(object->getBroadphaseHandle(), body->filedLo, body->filedHi,
                                       m_dispatcher1);
    }
}

void SteppingWorld::createPredictiveContacts(btScalar timeStep) {
    releasePredictiveContacts();
    swept_.resize(0);
    for (int i = 0; i < m_nonStaticRigidBodies.size(); ++i) {
        btRigidBody* body = m_nonStaticRigidBodies[i];
        if (body->getCcdSquareMotionThreshold() != 0)
            swept_.push_back(body);
        else
            body->setHitFraction(1);
    }
    if (swept_.size() > 0) createPredictiveContactsInternal(&swept_[0], swept_.size(), timeStep);
}

void SteppingWorld::predictUnconstraintMotion(btScalar timeStep) {
    for (int i = 0; i < m_nonStaticRigidBodies.size(); ++i) {
        btRigidBody* body = m_nonStaticRigidBodies[i];
        if (body->isStaticOrKinematicObject()) continue;
        // Velocities are integrated by the solver, as the library does it. Damping scales each
        // velocity by a power of (1 - damping), a factor in [0, 1]: a velocity without damping
        // or at rest comes out as it went in (and the library's extra damping is never asked
        // for here), so a body that would come out unchanged (a bullet: no drag, no spin)
        // skips the two powers.
        const bool linearKept = body->getLinearDamping() == 0 || body->getLinearVelocity().isZero();
        const bool angularKept =
            body->getAngularDamping() == 0 || body->getAngularVelocity().isZero();
        if (!linearKept || !angularKept) body->applyDamping(timeStep);
        if (body->getCcdSquareMotionThreshold() != 0)
            body->predictIntegratedTransform(timeStep, body->getInterpolationWorldTransform());
        else
            body->setInterpolationWorldTransform(body->getWorldTransform());
    }
}

void SteppingWorld::integrateTransforms(btScalar timeStep) {
    swept_.resize(0);
    for (int i = 0; i < m_nonStaticRigidBodies.size(); ++i) {
        btRigidBody* body = m_nonStaticRigidBodies[i];
        // A step whose every body was left alone had no solver pass: what it would have done for
        // each body is done here, in the same order, before the body moves.
        if (allAlone_) {
            if (body->getActivationState() == WANTS_DEACTIVATION)
                body->forceActivationState(ISLAND_SLEEPING);
            else
                addForcesOfStep(*body, timeStep);
        }
        if (body->getCcdSquareMotionThreshold() != 0 || !body->getAngularVelocity().isZero() ||
            !body->isActive() || body->isStaticOrKinematicObject()) {
            swept_.push_back(body);
            continue;
        }
        body->setHitFraction(1);
        btTransform moved = body->getWorldTransform();
        moved.setOrigin(moved.getOrigin() + body->getLinearVelocity() * timeStep);
        // As the library's move to a new transform, less the inertia its turn would change.
        body->setInterpolationWorldTransform(moved);
        body->setInterpolationLinearVelocity(body->getLinearVelocity());
        body->setInterpolationAngularVelocity(body->getAngularVelocity());
        body->setWorldTransform(moved);
    }
    // (The library's speculative restitution, off unless asked for, is never asked for here.)
    if (swept_.size() > 0) integrateTransformsInternal(&swept_[0], swept_.size(), timeStep);
}

void SteppingWorld::applyGravity() {
    // A body whose gravity is off would only add a zero force.
    for (int i = 0; i < m_nonStaticRigidBodies.size(); ++i) {
        btRigidBody* body = m_nonStaticRigidBodies[i];
        if (body->isActive() && !body->getGravity().isZero()) body->applyGravity();
    }
}

bool SteppingWorld::everyBodyLeftAlone() const {
    if (m_constraints.size() != 0) return false;
    for (int i = 0; i < m_nonStaticRigidBodies.size(); ++i)
        if (!leftAlone(*m_nonStaticRigidBodies[i])) return false;
    return true;
}

void SteppingWorld::calculateSimulationIslands() {
    // The islands are read only by the solver's island pass, which such a step skips.
    allAlone_ = everyBodyLeftAlone();
    if (!allAlone_) btDiscreteDynamicsWorld::calculateSimulationIslands();
}

void SteppingWorld::addForcesOfStep(btRigidBody& body, btScalar dt) {
    // The solver's own sums for a body without contacts, in its order.
    const btVector3 push = body.getTotalForce() * body.getInvMass() * dt;
    btVector3 turn = body.getTotalTorque() * body.getInvInertiaTensorWorld() * dt;
    if (body.getFlags() & BT_ENABLE_GYROSCOPIC_FORCE_IMPLICIT_BODY)
        turn += body.computeGyroscopicImpulseImplicit_Body(dt);
    body.setLinearVelocity(body.getLinearVelocity() + push);
    body.setAngularVelocity(body.getAngularVelocity() + turn);
}

void SteppingWorld::solveConstraints(btContactSolverInfo& info) {
    // When every moving body is such an island and nothing is jointed (a gallery of bullets
    // among triggers), the library's island pass would find nothing to solve: it is skipped, and
    // each body takes its forces as it moves.
    if (allAlone_) return;
    // Filed as asleep while the islands are solved, each is an island of its own that is left
    // alone; it wakes again before it moves.
    quiet_.resize(0);
    for (int i = 0; i < m_nonStaticRigidBodies.size(); ++i) {
        btRigidBody* body = m_nonStaticRigidBodies[i];
        if (!leftAlone(*body)) continue;
        quiet_.push_back({body, body->getActivationState()});
        body->forceActivationState(ISLAND_SLEEPING);
    }
    btDiscreteDynamicsWorld::solveConstraints(info);
    const btScalar dt = info.m_timeStep;
    for (int i = 0; i < quiet_.size(); ++i) {
        btRigidBody* body = quiet_[i].body;
        // An island of one body that wanted to sleep is put to sleep there, and not moved.
        if (quiet_[i].activation == WANTS_DEACTIVATION) continue;
        body->forceActivationState(quiet_[i].activation);
        addForcesOfStep(*body, dt);
    }
}

void SteppingWorld::saveKinematicState(btScalar timeStep) {
    if (timeStep == 0) return;
    for (int i = 0; i < m_collisionObjects.size(); ++i) {
        btRigidBody* body = btRigidBody::upcast(m_collisionObjects[i]);
        if (!body || body->getActivationState() == ISLAND_SLEEPING || !body->isKinematicObject())
            continue;
        const btTransform& now = body->getWorldTransform();
        const btTransform& before = body->getInterpolationWorldTransform();
        if (!(now.getBasis() == before.getBasis())) {
            body->saveKinematicState(timeStep);
            continue;
        }
        // As the library computes it, with the turn it would find: none.
        const btVector3 linear = (now.getOrigin() - before.getOrigin()) / timeStep;
        body->setLinearVelocity(linear);
        body->setAngularVelocity(btVector3(0, 0, 0));
        body->setInterpolationLinearVelocity(linear);
        body->setInterpolationAngularVelocity(btVector3(0, 0, 0));
        body->setInterpolationWorldTransform(now);
    }
}

}  // namespace engine
