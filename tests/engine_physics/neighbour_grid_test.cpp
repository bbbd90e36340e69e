// The character moves' neighbour grid finds exactly the proxies the broadphase's own box query
// finds, whatever the mix of small, wide and far-off boxes, moved ones included.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <random>
#include <vector>

#include "neighbour_grid.h"

namespace engine {
namespace {

struct Collect : btBroadphaseAabbCallback {
    std::vector<const btBroadphaseProxy*> found;
    bool process(const btBroadphaseProxy* proxy) override {
        found.push_back(proxy);
        return true;
    }
};

std::vector<const btBroadphaseProxy*> sorted(std::vector<const btBroadphaseProxy*> v) {
    std::sort(v.begin(), v.end());
    return v;
}

TEST(NeighbourGrid, FindsWhatTheBroadphaseFindsForEveryBox) {
    std::mt19937 random(7);
    auto uniform = [&random](float lo, float hi) {
        return std::uniform_real_distribution<float>(lo, hi)(random);
    };
    auto boxAround = [&](btVector3 c, float half) {
        return std::pair{c - btVector3(half, uniform(0.1f, half), half),
                         c + btVector3(half, uniform(0.1f, half), half)};
    };
    btDbvtBroadphase broadphase;
    std::vector<btBroadphaseProxy*> proxies;
    for (int i = 0; i < 600; ++i) {
        // Mostly walkers on a 200 m field, some walls and two grounds, a few far away.
        const float half = i < 2 ? 120.0f : i % 50 == 0 ? uniform(5, 30) : uniform(0.2f, 1.5f);
        const float spread = i % 97 == 0 ? 5000.0f : 100.0f;
        btVector3 c(uniform(-spread, spread), uniform(-2, 4), uniform(-spread, spread));
        auto [lo, hi] = boxAround(c, half);
        proxies.push_back(broadphase.createProxy(lo, hi, 0, nullptr, 1, -1, nullptr));
    }
    NeighbourGrid grid;
    for (int round = 0; round < 4; ++round) {
        // Move some of them, as a step would, and let the broadphase settle its sets.
        for (std::size_t i = 2; i < proxies.size(); i += 3) {
            btVector3 c = (proxies[i]->m_aabbMin + proxies[i]->m_aabbMax) * 0.5f +
                          btVector3(uniform(-3, 3), 0, uniform(-3, 3));
            auto [lo, hi] = boxAround(c, uniform(0.2f, 1.5f));
            broadphase.setAabb(proxies[i], lo, hi, nullptr);
        }
        broadphase.calculateOverlappingPairs(nullptr);
        grid.invalidate();
        for (int q = 0; q < 400; ++q) {
            const float half = q % 40 == 0 ? uniform(10, 300) : uniform(0.3f, 3);
            const float spread = q % 25 == 0 ? 6000.0f : 120.0f;
            btVector3 c(uniform(-spread, spread), uniform(-3, 5), uniform(-spread, spread));
            auto [lo, hi] = boxAround(c, half);
            Collect fromTrees;
            broadphase.aabbTest(lo, hi, fromTrees);
            std::vector<const btBroadphaseProxy*> fromGrid;
            grid.visit(broadphase, btDbvtVolume::FromMM(lo, hi),
                       [&fromGrid](const NeighbourGrid::Entry& e) { fromGrid.push_back(e.proxy); });
            ASSERT_EQ(sorted(fromGrid), sorted(fromTrees.found))
                << "round " << round << " box " << q;
        }
    }
    for (btBroadphaseProxy* p : proxies)
        broadphase.destroyProxy(p, nullptr);
}

}  // namespace
}  // namespace engine
