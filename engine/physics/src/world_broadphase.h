// The broadphase the world files its bodies with: the library's tree broadphase, except that a
// body nothing in the world could pair with moves without searching the trees. A body that is
// neither a trigger nor dynamic only ever pairs with triggers and dynamic bodies (see the pair
// filter); while no layer it meets holds one, a crowd of walkers on static ground would search
// the trees at every re-filing for pairs of walkers the filter then refuses. The pairs kept are
// the same either way: a trigger or a dynamic body searches the trees itself when it is added
// and whenever it moves.
#pragma once

#include <BulletCollision/BroadphaseCollision/btDbvtBroadphase.h>

#include <array>
#include <cstdint>

namespace engine {

class WorldBroadphase : public btDbvtBroadphase {
  public:
    // Which layers each layer meets, and the layers holding any enabled trigger or dynamic
    // body; both owned by the world and kept up to date by it.
    WorldBroadphase(const std::array<std::uint32_t, 32>& matrix, const std::uint32_t& partners)
        : matrix_(matrix), partners_(partners) {}

    void setAabb(btBroadphaseProxy* proxy, const btVector3& aabbMin, const btVector3& aabbMax,
                 btDispatcher* dispatcher) override;

  private:
    // Whether anything enabled could pair with the body behind this proxy.
    bool mayPair(const btBroadphaseProxy* proxy) const;

    const std::array<std::uint32_t, 32>& matrix_;
    const std::uint32_t& partners_;
};

}  // namespace engine
