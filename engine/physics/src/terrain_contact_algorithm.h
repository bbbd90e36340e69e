// The collision set-up the world runs with: Bullet's defaults, except that solid boxes, spheres
// and capsules against terrain use our own per-triangle contact tests rather than a general
// convex search with a fresh sub-algorithm per triangle, which dominated the cost of a landing
// pile, and capsules against boxes our own test rather than the general convex one. Triggers are
// handled on top of this by TriggerOverlapAlgorithms.
#pragma once

#include <memory>

#include <btBulletDynamicsCommon.h>

namespace engine {

class WorldCollisionConfiguration : public btDefaultCollisionConfiguration {
  public:
    WorldCollisionConfiguration();
    ~WorldCollisionConfiguration() override;

    btCollisionAlgorithmCreateFunc* getCollisionAlgorithmCreateFunc(int proxyType0,
                                                                    int proxyType1) override;

  private:
    std::unique_ptr<btCollisionAlgorithmCreateFunc> terrainContact_;
    std::unique_ptr<btCollisionAlgorithmCreateFunc> capsuleBoxContact_;
};

}  // namespace engine
