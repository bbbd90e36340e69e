// The character moves' neighbour grid finds exactly the proxies the broadphase's own box query
// finds, whatever the mix of small, wide and far-off boxes, moved ones included; of our moving
// bodies, only those whose true bounds meet the box as well.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <random>
#include <vector>

#include "neighbour_grid.h"
#include "physics_test_support.h"
#include "world_impl.h"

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

TEST(NeighbourGrid, LeavesOutMovingBodiesWhoseTrueBoundsMissTheBox) {
    std::mt19937 random(11);
    auto uniform = [&random](float lo, float hi) {
        return std::uniform_real_distribution<float>(lo, hi)(random);
    };
    btDbvtBroadphase broadphase;
    btSphereShape ball(0.5f);
    std::vector<std::unique_ptr<Body>> bodies;
    std::vector<btBroadphaseProxy*> proxies;
    for (int i = 0; i < 400; ++i) {
        auto body = std::make_unique<Body>();
        body->id = BodyId(i + 1);
        body->kind = i % 3 == 0   ? BodyKind::Static
                     : i % 3 == 1 ? BodyKind::Kinematic
                                  : BodyKind::Dynamic;
        body->rigid = std::make_unique<btRigidBody>(0, nullptr, &ball);
        body->rigid->setUserPointer(body.get());
        const btVector3 c(uniform(-60, 60), uniform(-2, 2), uniform(-60, 60));
        body->rigid->setWorldTransform(btTransform(btQuaternion::getIdentity(), c));
        btVector3 lo, hi;
        ball.getAabb(body->rigid->getWorldTransform(), lo, hi);
        // Filed grown ahead of it, as walkers and falling bodies are, or (one in five) short of
        // where it now is, as a body moved after its filing.
        const btVector3 ahead(uniform(0, 2), uniform(0, 1), uniform(0, 2));
        if (i % 5 == 0) {
            lo += ahead * 0.2f;
            hi -= btVector3(0.1f, 0.1f, 0.1f);
        } else {
            hi += ahead;
        }
        proxies.push_back(broadphase.createProxy(lo, hi, 0, body->rigid.get(), 1, -1, nullptr));
        bodies.push_back(std::move(body));
    }
    broadphase.calculateOverlappingPairs(nullptr);
    NeighbourGrid grid;
    int leftOut = 0;
    for (int q = 0; q < 500; ++q) {
        const btVector3 c(uniform(-70, 70), uniform(-3, 3), uniform(-70, 70));
        const btVector3 half(uniform(0.3f, 3), uniform(0.3f, 3), uniform(0.3f, 3));
        const btVector3 lo = c - half, hi = c + half;
        Collect fromTrees;
        broadphase.aabbTest(lo, hi, fromTrees);
        std::vector<const btBroadphaseProxy*> expected;
        for (const btBroadphaseProxy* p : fromTrees.found) {
            const Body* body = bodyOf(static_cast<const btCollisionObject*>(p->m_clientObject));
            btVector3 bodyLo, bodyHi;
            ball.getAabb(body->rigid->getWorldTransform(), bodyLo, bodyHi);
            const bool misses = bodyLo.x() > hi.x() || bodyLo.y() > hi.y() || bodyLo.z() > hi.z() ||
                                bodyHi.x() < lo.x() || bodyHi.y() < lo.y() || bodyHi.z() < lo.z();
            if (body->kind != BodyKind::Static && misses) {
                ++leftOut;
                continue;
            }
            expected.push_back(p);
        }
        std::vector<const btBroadphaseProxy*> fromGrid;
        grid.visit(broadphase, btDbvtVolume::FromMM(lo, hi), [&](const NeighbourGrid::Entry& e) {
            // A moving body whose true bounds miss may still be handed over; its entry says so.
            const bool misses = e.lo.x() > hi.x() || e.lo.y() > hi.y() || e.lo.z() > hi.z() ||
                                e.hi.x() < lo.x() || e.hi.y() < lo.y() || e.hi.z() < lo.z();
            if (!(e.moving && misses)) fromGrid.push_back(e.proxy);
            EXPECT_EQ(e.id, e.body->id);
        });
        ASSERT_EQ(sorted(fromGrid), sorted(expected)) << "box " << q;
    }
    EXPECT_GT(leftOut, 20);  // the case is met
    for (btBroadphaseProxy* p : proxies)
        broadphase.destroyProxy(p, nullptr);
}

// A walker moved by a step, or put somewhere after it, is met where it now stands.
TEST(NeighbourGrid, MovesMeetAWalkerWhereItNowStands) {
    PhysicsWorld world;
    const BodyId other = physics_test::addBody(
        world, physics_test::bodyAt(Shape::capsule(0.4f, 1.8f), BodyKind::Kinematic, {0, 1, 0}, 1));
    CharacterMove move;
    move.radius = 0.4f;
    move.height = 1.8f;
    move.motion = {1, 0, 0};
    auto blockedFrom = [&](Vec3 start) {
        move.center = start;
        return world.moveCharacter(move).hitWall;
    };
    world.step(physics_test::kStep);
    EXPECT_TRUE(blockedFrom({-1.5f, 1, 0}));
    world.moveKinematic(other, {3, 1, 0}, Quat::identity());
    world.step(physics_test::kStep);
    EXPECT_FALSE(blockedFrom({-1.5f, 1, 0}));
    EXPECT_TRUE(blockedFrom({1.5f, 1, 0}));
    world.setTransform(other, {6, 1, 0}, Quat::identity());
    EXPECT_FALSE(blockedFrom({1.5f, 1, 0}));
    EXPECT_TRUE(blockedFrom({4.5f, 1, 0}));
}

}  // namespace
}  // namespace engine
