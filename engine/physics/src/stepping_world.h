// The dynamics world the physics world steps: the library's own, except for how moving bodies'
// bounds are filed with the broadphase. The library re-files a body whenever its bounds leave
// the slightly grown box it filed last, which a bullet does every step, and every re-filing
// searches the broadphase for new pairs. Here a dynamic body is filed with a box reaching some
// steps ahead along its velocity, and left alone while its bounds stay inside it. Predictive
// contacts are looked for only on bodies that are swept, and bodies that neither are swept nor
// spin just slide along.
#pragma once

#include <btBulletDynamicsCommon.h>

namespace engine {

class SteppingWorld : public btDiscreteDynamicsWorld {
  public:
    using btDiscreteDynamicsWorld::btDiscreteDynamicsWorld;

    // How far ahead (in seconds of travel) a moving body's filed box reaches.
    void setLookAhead(btScalar seconds) { lookAhead_ = seconds; }
    void updateAabbs() override;
    void applyGravity() override;
    // Counts the filings; a kinematic body records the one that found its bounds.
    std::uint64_t filing() const { return filing_; }

  protected:
    // Only bodies swept for fast motion can need a predictive contact; the library would
    // integrate every body once more to find that out.
    void createPredictiveContacts(btScalar timeStep) override;
    // The predicted end of the step is read only by sweeps; bodies that are not swept skip it.
    void predictUnconstraintMotion(btScalar timeStep) override;
    // A body that is not swept and does not spin only slides: its turn and its inertia in the
    // world stay as they are, and the library's integration of both is skipped.
    void integrateTransforms(btScalar timeStep) override;
    // Nor has such a body anything for the solver: its velocity takes its forces here, as the
    // solver would give them, and the solver never sees it.
    void solveConstraints(btContactSolverInfo& info) override;
    // Nor are islands worked out when every moving body is such a body and nothing is jointed.
    void calculateSimulationIslands() override;
    // A kinematic body that moved without turning gets the velocity of its move straight from
    // it, without the library's turn-angle search (which finds no turn).
    void saveKinematicState(btScalar timeStep) override;

  private:
    struct Quiet {
        btRigidBody* body;
        int activation;
    };
    // A moving body that is not swept, has no joints and is awake: an island of its own.
    static bool leftAlone(const btRigidBody& body) {
        return body.getCcdSquareMotionThreshold() == 0 && body.isActive() &&
               !body.isStaticOrKinematicObject() && body.getNumConstraintRefs() == 0;
    }
    bool everyBodyLeftAlone() const;
    // A left-alone body's velocities take the step's forces, as the solver would give them.
    static void addForcesOfStep(btRigidBody& body, btScalar dt);

    bool allAlone_ = false;  // this step: every moving body left alone, nothing jointed

    btScalar lookAhead_ = 0;
    std::uint64_t filing_ = 0;
    btAlignedObjectArray<Quiet> quiet_;
    btAlignedObjectArray<btRigidBody*> swept_;
};

}  // namespace engine
