// The part every collision algorithm of this layer shares: it owns one contact manifold for its
// pair, made on first use and released with the algorithm, and never sweeps for a time of
// impact (the discrete world moves fast bodies itself).
#pragma once

#include <btBulletDynamicsCommon.h>

namespace engine {

class ManifoldAlgorithm : public btCollisionAlgorithm {
  public:
    explicit ManifoldAlgorithm(const btCollisionAlgorithmConstructionInfo& info)
        : btCollisionAlgorithm(info) {}
    ~ManifoldAlgorithm() override {
        if (manifold_) m_dispatcher->releaseManifold(manifold_);
    }

    btScalar calculateTimeOfImpact(btCollisionObject*, btCollisionObject*, const btDispatcherInfo&,
                                   btManifoldResult*) override {
        return 1;
    }

    void getAllContactManifolds(btManifoldArray& manifolds) override {
        if (manifold_) manifolds.push_back(manifold_);
    }

  protected:
    // The pair's manifold, made on first use and handed to the result.
    btPersistentManifold& useManifold(const btCollisionObjectWrapper* body0,
                                      const btCollisionObjectWrapper* body1,
                                      btManifoldResult* result) {
        if (!manifold_)
            manifold_ = m_dispatcher->getNewManifold(body0->getCollisionObject(),
                                                     body1->getCollisionObject());
        result->setPersistentManifold(manifold_);
        return *manifold_;
    }

  private:
    btPersistentManifold* manifold_ = nullptr;
};

}  // namespace engine
