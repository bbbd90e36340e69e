// Triggers only need to know whether they touch, not every contact point or how deep. Against
// terrain and static meshes they stop at the first touching triangle; against other convex
// shapes they measure the gap without a penetration search. Solid pairs keep the configuration's
// own algorithms.
#pragma once

#include <memory>
#include <vector>

#include <btBulletDynamicsCommon.h>

namespace engine {

// Installs the trigger-aware algorithms for every convex shape against terrain, triangle meshes
// and the other convex shapes. The returned object must outlive the dispatcher's use of it.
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
