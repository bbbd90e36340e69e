#include <algorithm>
#include <cmath>
#include <string>

#include "engine/base/log.h"
#include "engine/navigation_components/navigation.h"
#include "nav_baked.h"
#include "nav_cache.h"
#include "scene_geometry.h"

namespace engine {

namespace {
// An agent joins at the mesh point nearest its object within this reach; farther off it waits
// until its object is moved closer.
constexpr float kPlaceReach = 10.0f;

// The crowd is made with room for this many agents, or for every agent of the scene if it has
// more, and doubles whenever it fills.
constexpr int kSmallestCrowd = 128;

int crowdSizeFor(std::size_t agents) {
    int size = kSmallestCrowd;
    while (static_cast<std::size_t>(size) < agents && size < (1 << 24))
        size *= 2;
    return size;
}

}  // namespace

NavigationSystem::NavigationSystem() = default;
NavigationSystem::~NavigationSystem() = default;

World* NavigationSystem::worldOrCurrent() const {
    return world_ ? world_ : World::current();
}

std::vector<NavMeshAgent*> NavigationSystem::liveAgents() const {
    std::vector<NavMeshAgent*> out;
    out.reserve(agents_.size());
    // Only agents enlist, and a live handle names the object it was made for.
    for (Handle h : agents_)
        if (Object* a = objectTable().get(h)) out.push_back(static_cast<NavMeshAgent*>(a));
    return out;
}

void NavigationSystem::sceneLoaded(World& world) {
    world_ = &world;
    rebuild();
}

void NavigationSystem::sceneUnloading(World& world) {
    world_ = &world;
    dropMesh();
}

void NavigationSystem::dropMesh() {
    for (NavMeshAgent* a : liveAgents()) {
        a->group_ = nullptr;
        a->id_ = {};
    }
    crowd_.reset();
    followers_.reset();
    mesh_.reset();
    meshInputHash_ = 0;
}

Status NavigationSystem::bakeMesh(const std::filesystem::path& file) const {
    if (!mesh_) return Status::failure(file.string() + ": the scene has no navigation mesh");
    return storeBakedNavMesh(file, meshInputHash_, *mesh_);
}

bool NavigationSystem::rebuild() {
    World* world = worldOrCurrent();
    dropMesh();
    if (!world) return false;
    SceneNavGeometry geometry = gatherSceneNavGeometry(*world);
    if (!geometry.walkable()) return false;

    const std::uint64_t inputHash = NavMesh::inputHash(geometry.view(), buildSettings_);
    if (bakedFileForScene_) {
        std::filesystem::path baked = bakedFileForScene_();
        if (!baked.empty()) mesh_ = loadBakedNavMesh(baked, inputHash);
        if (mesh_) ++meshesBaked_;
    }
    std::filesystem::path cacheFile;
    if (!mesh_ && !cacheDirectory_.empty()) {
        cacheFile = navCacheFile(cacheDirectory_, inputHash);
        mesh_ = loadCachedNavMesh(cacheFile);
        if (mesh_) ++meshesLoaded_;
    }
    if (!mesh_) {
        Result<std::unique_ptr<NavMesh>> built = NavMesh::build(geometry.view(), buildSettings_);
        if (!built) {
            logWarning("navigation: no mesh for this scene: {}", built.message());
            return false;
        }
        mesh_ = std::move(*built);
        ++meshesBuilt_;
        if (!cacheFile.empty()) storeCachedNavMesh(cacheFile, *mesh_);
    }
    meshInputHash_ = inputHash;
    NavCrowdSettings crowdSettings;
    crowdSettings.maxAgents = crowdSizeFor(agents_.size());
    crowd_ = std::make_unique<NavCrowd>(*mesh_, crowdSettings);
    followers_ = std::make_unique<NavPathFollowers>(*mesh_);
    for (NavMeshAgent* a : liveAgents())
        if (a->placed_) join(*a, a->gameObject().position());
    return true;
}

NavPoint NavigationSystem::findNearest(Vec3 point, float radius) const {
    if (!mesh_) return {};
    return mesh_->findNearest(point, radius);
}

NavPoint NavigationSystem::randomPointAround(Vec3 center, float radius) {
    World* world = worldOrCurrent();
    if (!mesh_ || !world) return {};
    Random& random = world->random();
    return mesh_->randomPointAround(center, radius, [&random] { return random.value01(); });
}

void NavigationSystem::enlist(NavMeshAgent& agent) {
    if (std::find(agents_.begin(), agents_.end(), agent.handle()) == agents_.end())
        agents_.push_back(agent.handle());
    agent.placed_ = agent.autoPlace;
    agent.warnedOffMesh_ = false;
    if (agent.placed_) join(agent, agent.gameObject().position());
}

void NavigationSystem::dismiss(NavMeshAgent& agent) {
    leave(agent);
    agent.placed_ = false;
    std::erase(agents_, agent.handle());
}

bool NavigationSystem::join(NavMeshAgent& agent, Vec3 position) {
    GameObject& object = agent.gameObject();
    agent.lastJoinStamp_ = object.transformStamp();
    if (!mesh_) return false;
    NavPoint at = mesh_->findNearest(position, kPlaceReach);
    if (at.status != NavStatus::Found) {
        if (!agent.warnedOffMesh_)
            logWarning("{}: not near the navigation mesh; the agent waits until it is",
                       object.path());
        agent.warnedOffMesh_ = true;
        return false;
    }
    if (agent.avoidOthers && crowd_->agentCount() >= crowd_->capacity() && crowd_->capacity() > 0)
        growCrowd();
    NavAgents* group = groupFor(agent);
    AgentParams params{agent.radius, agent.height, agent.speed, agent.acceleration,
                       agent.stoppingDistance};
    AgentId id = group->addAgent(at.position, params);
    if (!id.valid()) {
        if (!agent.warnedOffMesh_) logWarning("{}: no room in the navigation crowd", object.path());
        agent.warnedOffMesh_ = true;
        return false;
    }
    agent.group_ = group;
    agent.id_ = id;
    agent.appliedSpeed_ = agent.speed;
    agent.warnedOffMesh_ = false;
    Vec3 placed = group->position(id);
    object.setPosition(placed);
    agent.lastWritten_ = placed;
    agent.lastJoinStamp_ = object.transformStamp();
    if (agent.hasDestination_) group->setDestination(id, agent.destination_);
    return true;
}

NavAgents* NavigationSystem::groupFor(const NavMeshAgent& agent) const {
    if (agent.avoidOthers) return crowd_.get();
    return followers_.get();
}

void NavigationSystem::growCrowd() {
    std::vector<NavMeshAgent*> members;
    for (NavMeshAgent* a : liveAgents())
        if (a->group_ == crowd_.get()) members.push_back(a);
    NavCrowdSettings crowdSettings;
    crowdSettings.maxAgents =
        crowdSizeFor(std::max(agents_.size(), 2 * static_cast<std::size_t>(crowd_->capacity())));
    crowd_ = std::make_unique<NavCrowd>(*mesh_, crowdSettings);
    // Everyone joins the larger crowd where they stand, in the order they were enabled, and
    // asks for their destination again; they keep their place but start again from rest.
    for (NavMeshAgent* a : members) {
        a->group_ = nullptr;
        a->id_ = {};
        join(*a, a->gameObject().position());
    }
}

void NavigationSystem::leave(NavMeshAgent& agent) {
    if (agent.group_) agent.group_->removeAgent(agent.id_);
    agent.group_ = nullptr;
    agent.id_ = {};
}

void NavigationSystem::frameUpdate(World& world) {
    world_ = &world;
    if (!mesh_) return;
    float dt = world.time().deltaTime;
    std::vector<NavMeshAgent*> agents = liveAgents();
    for (NavMeshAgent* a : agents) {
        GameObject& object = a->gameObject();
        if (a->group_ && a->group_ != groupFor(*a)) {
            // avoidOthers changed: it moves to the other group where it stands.
            leave(*a);
            join(*a, object.position());
        }
        if (!a->group_) {
            // Waiting off the mesh: try again once code has moved the object.
            if (a->placed_ && object.transformStamp() != a->lastJoinStamp_)
                join(*a, object.position());
            continue;
        }
        Vec3 now = object.position();
        // Only sideways moves count: a body resting on its collider lifts the object off the
        // mesh height every step, and the mesh height is written back below anyway.
        if (horizontalDistance(now, a->lastWritten_) > 1e-3f) {
            // Moved by code: the agent goes along, or waits if that left the mesh.
            if (a->group_->teleport(a->id_, now)) {
                a->lastWritten_ = now;
            } else {
                leave(*a);
                a->lastJoinStamp_ = object.transformStamp();
                continue;
            }
        }
        if (a->speed != a->appliedSpeed_) {
            a->group_->setSpeed(a->id_, a->speed);
            a->appliedSpeed_ = a->speed;
        }
    }
    if (dt > 0) {
        crowd_->update(dt);
        followers_->update(dt);
    }
    for (NavMeshAgent* a : agents)
        if (a->group_) steer(*a, dt);
}

namespace {
float yawOf(Vec3 direction) {
    return std::atan2(direction.x, direction.z) * kRadToDeg;
}

float wrapDegrees(float degrees) {
    degrees = std::fmod(degrees + 180.0f, 360.0f);
    if (degrees < 0) degrees += 360.0f;
    return degrees - 180.0f;
}
}  // namespace

void NavigationSystem::steer(NavMeshAgent& agent, float dt) {
    GameObject& object = agent.gameObject();
    Vec3 p = agent.group_->position(agent.id_);
    if (distance(p, object.position()) > 1e-6f) object.setPosition(p);
    agent.lastWritten_ = p;
    if (!agent.updateRotation) return;
    Vec3 v = agent.group_->velocity(agent.id_);
    // Below a crawl the heading is noise from avoidance, not a way to face.
    constexpr float kTurnMinSpeed = 0.05f;
    if (std::hypot(v.x, v.z) < kTurnMinSpeed) return;
    float turn = wrapDegrees(yawOf(v) - yawOf(object.forward()));
    float maxTurn = agent.angularSpeed * dt;
    turn = std::clamp(turn, -maxTurn, maxTurn);
    if (std::abs(turn) > 1e-4f)
        object.setRotation(Quat::angleAxis(turn, Vec3::up()) * object.rotation());
}

}  // namespace engine
