// Triggers against terrain and static meshes only need to know whether they touch, not every
// contact with every triangle under them. This collision algorithm answers that, stopping at
// the first touching triangle; solid bodies keep Bullet's own algorithm.
#pragma once

#include <memory>
#include <vector>

#include <btBulletDynamicsCommon.h>

namespace engine {

// Installs the trigger-aware algorithm for every convex shape against terrain and triangle
// meshes. The returned object must outlive the dispatcher's use of it.
class TriggerOverlapAlgorithms {
  public:
    TriggerOverlapAlgorithms(btCollisionDispatcher& dispatcher,
                             btCollisionConfiguration& configuration);
    ~TriggerOverlapAlgorithms();

  private:
    struct CreateFunc;
    std::vector<std::unique_ptr<CreateFunc>> funcs_;
};

}  // namespace engine
