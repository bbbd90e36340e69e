// Agents on DetourCrowd. The crowd steers and avoids; this layer adds stale-safe ids, snapping of
// requests to the mesh, and arrival: an agent that comes within its stopping distance of the
// destination is marked arrived and its steering target dropped, so it slows to a halt.
#include <DetourCommon.h>
#include <DetourCrowd.h>
#include <DetourObstacleAvoidance.h>

#include <algorithm>
#include <cmath>

#include "engine/base/log.h"
#include "nav_mesh_impl.h"

namespace engine {
namespace {

// Floor for the stopping distance in update: an agent with stopping distance 0 still arrives once
// 0.1 or less is left.
constexpr float kArrivalDistance = 0.1f;
constexpr int kMaxCorners = 256;
// Crowds with room for more agents than this sample fewer avoidance velocities.
constexpr int kFullAvoidanceCrowd = 128;
// Given to each agent by toDetour: turn ahead of corners, dodge, keep apart, and keep shortening
// the corridor.
constexpr unsigned char kSteering = DT_CROWD_ANTICIPATE_TURNS | DT_CROWD_OBSTACLE_AVOIDANCE |
                                    DT_CROWD_SEPARATION | DT_CROWD_OPTIMIZE_VIS |
                                    DT_CROWD_OPTIMIZE_TOPO;

// dtAllocCrowd uses Detour's own allocator, so the crowd has to go back through dtFreeCrowd
// instead of delete.
struct CrowdDeleter {
    void operator()(dtCrowd* crowd) const { dtFreeCrowd(crowd); }
};

// One record per crowd slot, under the same index Detour uses for the agent. The generation
// outlives the agent, which is how an id from an earlier occupant is told apart.
struct AgentRecord {
    std::uint32_t generation = 0;
    bool alive = false;
    bool hasDestination = false;
    bool arrived = false;
    Vec3 destination;
    float stoppingDistance = 0;
};

dtCrowdAgentParams toDetour(const AgentParams& p) {
    dtCrowdAgentParams d{};
    d.radius = std::max(p.radius, 0.0f);
    d.height = std::max(p.height, 0.01f);
    d.maxAcceleration = std::max(p.acceleration, 0.0f);
    d.maxSpeed = std::max(p.speed, 0.0f);
    d.collisionQueryRange = d.radius * 12.0f;
    d.pathOptimizationRange = d.radius * 30.0f;
    d.separationWeight = 2.0f;
    d.updateFlags = kSteering;
    // Index 0 here and for the filter below are the two entries the NavCrowd constructor sets up.
    d.obstacleAvoidanceType = 0;
    d.queryFilterType = 0;
    d.userData = nullptr;
    return d;
}

// Sums the legs from start through the corners: from (0,0,0) by (3,0,0) to (3,0,4) is 3 + 4 = 7.
// No corners gives 0.
float polylineLength(Vec3 start, const float* corners, int count) {
    float length = 0;
    Vec3 previous = start;
    for (int i = 0; i < count; ++i) {
        Vec3 corner = toVec3(&corners[i * 3]);
        length += distance(previous, corner);
        previous = corner;
    }
    return length;
}

}  // namespace

struct NavCrowd::Impl {
    const NavMesh::Impl& mesh;
    std::unique_ptr<dtCrowd, CrowdDeleter> crowd;
    std::vector<AgentRecord> records;
    int agentCount = 0;
    // Until an agent joins, the crowd has nothing to move and no path requests queued: an update
    // would only clear its empty grid.
    bool everHadAgents = false;

    explicit Impl(const NavMesh::Impl& m) : mesh(m) {}

    // The gate the id-taking methods go through. If slot 3 was handed out as generation 1, removed
    // and reused as generation 2, the id {3, 1} gives null here.
    const dtCrowdAgent* agent(AgentId id) const {
        if (!id.valid() || static_cast<std::size_t>(id.slot) >= records.size()) return nullptr;
        const AgentRecord& r = records[static_cast<std::size_t>(id.slot)];
        if (!r.alive || r.generation != id.generation) return nullptr;
        return crowd->getAgent(id.slot);
    }
    dtCrowdAgent* editableAgent(AgentId id) {
        return agent(id) ? crowd->getEditableAgent(id.slot) : nullptr;
    }
    // Does no checking: call it only after agent(id) has returned non-null.
    AgentRecord& record(AgentId id) { return records[static_cast<std::size_t>(id.slot)]; }
    const AgentRecord& record(AgentId id) const {
        return records[static_cast<std::size_t>(id.slot)];
    }

    // Distance left along the corridor when its end is among the steering corners this step,
    // which is the only time arrival is possible; negative otherwise.
    static float distanceIfEndInSight(const dtCrowdAgent& a) {
        Vec3 position = toVec3(a.npos);
        // Detour drops leading corners the agent already stands on, so there may be none left at
        // the very end of a path.
        if (a.ncorners == 0) return distance(position, toVec3(a.corridor.getTarget()));
        // Detour keeps just the next few corners. Without the end flag on the last one there is
        // more path beyond it, and -1 fails the range test in update.
        if (!(a.cornerFlags[a.ncorners - 1] & DT_STRAIGHTPATH_END)) return -1.0f;
        return polylineLength(position, a.cornerVerts, a.ncorners);
    }

    // Straightens the whole corridor with the mesh's shared query, where distanceIfEndInSight
    // reads the few corners the crowd already has. It costs more and needs about 3 KB of stack.
    float corridorLength(const dtCrowdAgent& a) const {
        float corners[kMaxCorners * 3];
        int count = 0;
        dtStatus status = mesh.query->findStraightPath(
            a.npos, a.corridor.getTarget(), a.corridor.getPath(), a.corridor.getPathCount(),
            corners, nullptr, nullptr, &count, kMaxCorners, 0);
        Vec3 position = toVec3(a.npos);
        if (dtStatusFailed(status) || count == 0)
            return distance(position, toVec3(a.corridor.getTarget()));
        return polylineLength(position, corners, count);
    }
};

NavCrowd::NavCrowd(const NavMesh& mesh, NavCrowdSettings settings)
    : impl_(std::make_unique<Impl>(*mesh.impl_)) {
    const int maxAgents = std::max(settings.maxAgents, 1);
    impl_->crowd.reset(dtAllocCrowd());
    if (!impl_->crowd || !impl_->crowd->init(maxAgents, std::max(settings.maxAgentRadius, 0.1f),
                                             impl_->mesh.mesh.get())) {
        // Only fails when memory runs out; the crowd then refuses every agent.
        logError("navigation crowd: could not set up room for {} agents", maxAgents);
        // A null crowd is the failure mark that addAgent, capacity and update test for.
        impl_->crowd.reset();
        return;
    }
    // Sized to the crowd's own limit, so any slot Detour returns is a valid index. Not resized
    // afterwards.
    impl_->records.resize(static_cast<std::size_t>(maxAgents));
    impl_->crowd->getEditableFilter(0)->setIncludeFlags(kWalkableFlag);

    // Fewer avoidance samples than the library default: plenty for animals, and it keeps a
    // hundred agents well inside a frame. A crowd larger than that refines its samples once
    // less, which halves them: beyond a hundred agents the avoidance is most of the crowd's cost.
    dtObstacleAvoidanceParams avoidance = *impl_->crowd->getObstacleAvoidanceParams(0);
    avoidance.velBias = 0.5f;
    avoidance.adaptiveDivs = 5;
    avoidance.adaptiveRings = 2;
    // 128 agents still get depth 2; 129 get 1.
    avoidance.adaptiveDepth = maxAgents > kFullAvoidanceCrowd ? 1 : 2;
    // The values above were edited in a copy and take effect only once stored back in entry 0.
    impl_->crowd->setObstacleAvoidanceParams(0, &avoidance);
}

NavCrowd::~NavCrowd() = default;

AgentId NavCrowd::addAgent(Vec3 position, const AgentParams& params) {
    Impl& c = *impl_;
    if (!c.crowd || c.agentCount >= static_cast<int>(c.records.size())) return {};
    dtPolyRef ref = 0;
    Vec3 snapped;
    if (!c.mesh.snap(position, ref, snapped)) return {};
    dtCrowdAgentParams detourParams = toDetour(params);
    int slot = c.crowd->addAgent(Float3(snapped), &detourParams);
    if (slot < 0) return {};
    AgentRecord& r = c.records[static_cast<std::size_t>(slot)];
    r = AgentRecord{
        r.generation + 1, true, false, false, {}, std::max(params.stoppingDistance, 0.0f)};
    ++c.agentCount;
    c.everHadAgents = true;
    return {slot, r.generation};
}

// A stale id is ignored, so removing twice cannot lower agentCount twice.
void NavCrowd::removeAgent(AgentId id) {
    if (!impl_->agent(id)) return;
    impl_->crowd->removeAgent(id.slot);
    impl_->record(id).alive = false;
    --impl_->agentCount;
}

bool NavCrowd::contains(AgentId id) const {
    return impl_->agent(id) != nullptr;
}
int NavCrowd::agentCount() const {
    return impl_->agentCount;
}
int NavCrowd::capacity() const {
    return impl_->crowd ? static_cast<int>(impl_->records.size()) : 0;
}

// The record changes only after Detour accepts the request, so a failed call leaves the previous
// destination in force. Planning itself happens in later update calls.
bool NavCrowd::setDestination(AgentId id, Vec3 destination) {
    Impl& c = *impl_;
    if (!c.agent(id)) return false;
    dtPolyRef ref = 0;
    Vec3 snapped;
    if (!c.mesh.snap(destination, ref, snapped)) return false;
    if (!c.crowd->requestMoveTarget(id.slot, ref, Float3(snapped))) return false;
    AgentRecord& r = c.record(id);
    r.hasDestination = true;
    r.arrived = false;
    r.destination = snapped;
    return true;
}

void NavCrowd::resetPath(AgentId id) {
    dtCrowdAgent* a = impl_->editableAgent(id);
    if (!a) return;
    impl_->crowd->resetMoveTarget(id.slot);
    // Stopped where it stands, not eased down by its acceleration.
    a->desiredSpeed = 0;
    dtVset(a->dvel, 0, 0, 0);
    dtVset(a->nvel, 0, 0, 0);
    dtVset(a->vel, 0, 0, 0);
    AgentRecord& r = impl_->record(id);
    r.hasDestination = false;
    r.arrived = false;
}

// Detour replaces the full parameter set, so the current one is copied and just the speed changed.
void NavCrowd::setSpeed(AgentId id, float speed) {
    const dtCrowdAgent* a = impl_->agent(id);
    if (!a) return;
    dtCrowdAgentParams params = a->params;
    params.maxSpeed = std::max(speed, 0.0f);
    impl_->crowd->updateAgentParameters(id.slot, &params);
}

// Rewrites the Detour agent in place, so its id and parameters survive. A stale id or a position
// off the mesh returns false before anything is changed.
bool NavCrowd::teleport(AgentId id, Vec3 position) {
    Impl& c = *impl_;
    dtCrowdAgent* a = c.editableAgent(id);
    if (!a) return false;
    dtPolyRef ref = 0;
    Vec3 snapped;
    if (!c.mesh.snap(position, ref, snapped)) return false;
    Float3 p(snapped);
    // The corridor restarts as the single polygon under the new position.
    a->corridor.reset(ref, p);
    // Forgets the walls gathered around the old position; the next update collects new ones.
    a->boundary.reset();
    a->state = DT_CROWDAGENT_STATE_WALKING;
    a->partial = false;
    a->topologyOptTime = 0;
    a->nneis = 0;
    a->ncorners = 0;
    a->desiredSpeed = 0;
    dtVcopy(a->npos, p);
    dtVset(a->disp, 0, 0, 0);
    dtVset(a->dvel, 0, 0, 0);
    dtVset(a->nvel, 0, 0, 0);
    dtVset(a->vel, 0, 0, 0);
    // The old path started somewhere else: plan again from here.
    AgentRecord& r = c.record(id);
    // An arrived agent still has hasDestination set, so it sets off for the same place again. The
    // flags are cleared first: if setDestination fails, the agent is left without a destination.
    if (r.hasDestination) {
        c.crowd->resetMoveTarget(id.slot);
        r.hasDestination = false;
        r.arrived = false;
        setDestination(id, r.destination);
    }
    return true;
}

// An unknown id gives the default Vec3, which a caller cannot tell from a real position; contains
// can.
Vec3 NavCrowd::position(AgentId id) const {
    const dtCrowdAgent* a = impl_->agent(id);
    return a ? toVec3(a->npos) : Vec3{};
}

Vec3 NavCrowd::velocity(AgentId id) const {
    const dtCrowdAgent* a = impl_->agent(id);
    return a ? toVec3(a->vel) : Vec3{};
}

// Stays true while planning is pending and after arrival, since dropping the target does not put
// it in the failed state.
bool NavCrowd::hasPath(AgentId id) const {
    const dtCrowdAgent* a = impl_->agent(id);
    return a && impl_->record(id).hasDestination && a->targetState != DT_CROWDAGENT_TARGET_FAILED;
}

// Unknown ids and agents without a destination give 0. A partial corridor 12 long that ends 3
// short of the destination gives 15.
float NavCrowd::remainingDistance(AgentId id) const {
    const dtCrowdAgent* a = impl_->agent(id);
    if (!a) return 0.0f;
    const AgentRecord& r = impl_->record(id);
    if (!r.hasDestination) return 0.0f;
    Vec3 position = toVec3(a->npos);
    // With no valid corridor to measure, the straight line stands in.
    if (r.arrived || a->targetState != DT_CROWDAGENT_TARGET_VALID)
        return distance(position, r.destination);
    // A partial corridor stops short; the gap to the destination is still to go.
    return impl_->corridorLength(*a) + distance(toVec3(a->corridor.getTarget()), r.destination);
}

bool NavCrowd::arrived(AgentId id) const {
    return impl_->agent(id) && impl_->record(id).arrived;
}

void NavCrowd::update(float dt) {
    Impl& c = *impl_;
    if (!c.crowd || !(dt > 0.0f) || !c.everHadAgents) return;
    c.crowd->update(dt, nullptr);
    for (std::size_t slot = 0; slot < c.records.size(); ++slot) {
        AgentRecord& r = c.records[slot];
        if (!r.alive || !r.hasDestination || r.arrived) continue;
        const dtCrowdAgent& a = *c.crowd->getAgent(static_cast<int>(slot));
        if (a.targetState != DT_CROWDAGENT_TARGET_VALID || a.partial) continue;
        float left = Impl::distanceIfEndInSight(a);
        if (left >= 0.0f && left <= std::max(r.stoppingDistance, kArrivalDistance)) {
            r.arrived = true;
            c.crowd->resetMoveTarget(static_cast<int>(slot));
        }
    }
}

}  // namespace engine
