// The hunting crowd: N upright capsules (radius 0.4) on a 200 x 200 m ground around a player who
// walks a 60 m circle at 6 m/s. Every physics step each animal chases (predators) or flees
// (prey) the player when within 30 m, turning towards it by a slerp at 5 per second, and else
// follows its path; every 0.5 s, staggered, it asks for the mesh point nearest a random goal and
// a path there (with no mesh, a straight line). Animals walk at 4 m/s and stay on the ground.
#include <cmath>

#include "engine/core/reflection.h"
#include "engine/navigation_components/navigation.h"
#include "engine/physics_components/physics_components.h"
#include "workloads.h"

namespace peer {

namespace {

constexpr float kSenseRange = 30;
constexpr float kSpeed = 4;
constexpr float kTurnRate = 5;
constexpr float kGravity = 9.8f;
constexpr float kRepath = 0.5f;
constexpr float kHalfGround = 100;
constexpr float kKeepInside = 97;
constexpr float kCircleRadius = 60;
constexpr float kCircleRate = 0.1f;  // radians per second: 6 m/s on the circle
constexpr float kGoalSnap = 5;       // how far from a goal the nearest mesh point is searched

class Player : public engine::Behaviour {
    MENAGERIE_BEHAVIOUR(Player)
    float angle = 0;
    void onPhysicsStep() override {
        angle += kCircleRate * time().deltaTime;
        gameObject().setPosition(
            {kCircleRadius * std::cos(angle), 1.0f, kCircleRadius * std::sin(angle)});
    }
};

class Animal : public engine::Behaviour {
    MENAGERIE_BEHAVIOUR(Animal)
    engine::GameObject* player = nullptr;
    engine::NavigationSystem* navigation = nullptr;  // null: straight lines
    engine::Rigidbody* body = nullptr;        // walking as a loose body whose velocity is set
    engine::CharacterMover* mover = nullptr;  // or as a kinematic character
    engine::Vec3 velocity;
    bool predator = false;
    float repathIn = 0;
    std::vector<engine::Vec3> path;
    std::size_t pathIndex = 0;

    void onPhysicsStep() override {
        const float dt = time().deltaTime;
        engine::GameObject& self = gameObject();
        const engine::Vec3 pos = self.position();
        const engine::Vec3 playerPos = player->position();
        const engine::Vec3 toPlayer{playerPos.x - pos.x, 0, playerPos.z - pos.z};
        const float dist = toPlayer.length();
        repathIn -= dt;
        if (repathIn <= 0) {
            repathIn += kRepath;
            repath(pos);
        }
        engine::Vec3 moveDir;
        if (dist < kSenseRange && dist > 0.01f) {
            ++counters().inRange;
            const engine::Vec3 face = toPlayer / dist;
            moveDir = predator ? face : face * -1.0f;
            const engine::Quat want = engine::Quat::lookRotation(face);
            self.setRotation(
                engine::Quat::slerp(self.rotation(), want, std::min(1.0f, kTurnRate * dt)));
        } else {
            while (pathIndex < path.size()) {
                const engine::Vec3 w = path[pathIndex];
                const engine::Vec3 d{w.x - pos.x, 0, w.z - pos.z};
                if (d.length() > 0.5f) {
                    moveDir = d.normalized();
                    break;
                }
                ++pathIndex;
            }
        }
        if (std::fabs(pos.x) > kKeepInside || std::fabs(pos.z) > kKeepInside)
            moveDir = engine::Vec3{-pos.x, 0, -pos.z}.normalized();
        walk(moveDir * kSpeed, dt);
    }

    void repath(engine::Vec3 pos) {
        engine::Random& random = world().random();
        engine::Vec3 goal{random.range(-kHalfGround, kHalfGround), 0,
                          random.range(-kHalfGround, kHalfGround)};
        const engine::Vec3 from{pos.x, 0, pos.z};
        path.clear();
        if (navigation) {
            const engine::NavPoint nearest = navigation->findNearest(goal, kGoalSnap);
            if (nearest.status == engine::NavStatus::Found) goal = nearest.position;
            engine::NavPath found = navigation->mesh()->findPath(from, goal);
            path = std::move(found.corners);
        } else {
            path = {from, goal};
        }
        pathIndex = 1;
        ++counters().navQueries;
        counters().navPathPoints += std::int64_t(path.size());
    }

    // Level speed as asked; the fall is the animal's own, under gravity.
    void walk(engine::Vec3 level, float dt) {
        if (mover) {
            velocity.x = level.x;
            velocity.z = level.z;
            velocity.y -= kGravity * dt;
            velocity = mover->move(velocity, dt);
            return;
        }
        engine::Vec3 v = body->velocity();
        v.x = level.x;
        v.z = level.z;
        body->setVelocity(v);
    }
};

}  // namespace

void buildHunting(engine::World& world, const HuntingOptions& options) {
    world.beginBatch();
    engine::GameObject& scene = world.createObject("World");
    engine::GameObject& ground = world.createObject("Ground", &scene);
    ground.setPosition({0, -0.5f, 0});
    ground.setTag("Stone");  // its top is walked on
    ground.add<engine::BoxCollider>().size = {2 * kHalfGround, 1, 2 * kHalfGround};
    engine::GameObject& player = world.createObject("Player", &scene);
    player.add<Player>();
    world.endBatch();

    engine::NavigationSystem* navigation = nullptr;
    if (options.navMesh) {
        navigation = world.service<engine::NavigationSystem>();
        world.notifySceneLoaded();
        if (!navigation->hasMesh()) navigation = nullptr;
    }

    engine::Random& random = world.random();
    world.beginBatch();
    for (int i = 0; i < options.animals; ++i) {
        engine::GameObject& object = world.createObject("Animal", &scene);
        object.setPosition({random.range(-95.0f, 95.0f), 1.0f, random.range(-95.0f, 95.0f)});
        object.setRotation(
            engine::Quat::angleAxis(random.range(-180.0f, 180.0f), engine::Vec3::up()));
        auto& animal = object.add<Animal>();
        animal.player = &player;
        animal.navigation = navigation;
        animal.predator = random.value01() < 0.5f;
        animal.repathIn = random.range(0.0f, kRepath);
        auto& body = object.add<engine::Rigidbody>();
        auto& capsule = object.add<engine::CapsuleCollider>();
        capsule.radius = 0.4f;
        capsule.height = 1.8f;
        if (options.looseBodies) {
            body.constraints = {"rotation"};
            animal.body = &body;
        } else {
            body.isKinematic = true;
            animal.mover = &object.add<engine::CharacterMover>();
        }
    }
    world.endBatch();
}

}  // namespace peer
