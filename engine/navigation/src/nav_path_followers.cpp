// Path followers: each agent walks the corners of the path planned when its destination was set,
// along the mesh surface, and sees no other agent. Speed changes at the agent's acceleration,
// and it slows down over the last two radii of its path, as a crowd agent does.
#include <DetourCommon.h>

#include <algorithm>
#include <cmath>

#include "nav_mesh_impl.h"

namespace engine {
namespace {

constexpr float kArrivalDistance = 0.1f;
// Polygons one step may cross; a step is a few centimetres, so a handful is plenty.
constexpr int kMaxVisited = 16;

struct Follower {
    std::uint32_t generation = 0;
    bool alive = false;
    AgentParams params;
    dtPolyRef polygon = 0;
    Vec3 position;
    Vec3 velocity;
    Vec3 heading;     // horizontal, the way it last walked
    float speed = 0;  // along the path

    bool hasDestination = false;
    bool failed = false;   // no path to the destination
    bool partial = false;  // the path ends short of the destination, which is never reached
    bool arrived = false;
    Vec3 destination;
    std::vector<Vec3> corners;
    std::size_t next = 0;  // the corner walked towards

    bool walking() const { return hasDestination && !failed && !arrived; }

    // What is left of the path, corner by corner.
    float pathLeft() const {
        float length = 0;
        Vec3 from = position;
        for (std::size_t i = next; i < corners.size(); ++i) {
            length += horizontalDistance(from, corners[i]);
            from = corners[i];
        }
        return length;
    }
};

}  // namespace

struct NavPathFollowers::Impl {
    const NavMesh& mesh;
    const NavMesh::Impl& detour;
    std::vector<Follower> followers;
    std::vector<std::int32_t> freeSlots;
    int count = 0;

    explicit Impl(const NavMesh& m) : mesh(m), detour(*m.impl_) {}

    Follower* find(AgentId id) {
        if (!id.valid() || static_cast<std::size_t>(id.slot) >= followers.size()) return nullptr;
        Follower& f = followers[static_cast<std::size_t>(id.slot)];
        return f.alive && f.generation == id.generation ? &f : nullptr;
    }
    const Follower* find(AgentId id) const { return const_cast<Impl*>(this)->find(id); }

    void plan(Follower& f) const {
        NavPath path = mesh.findPath(f.position, f.destination);
        f.failed = path.status == NavStatus::NotFound;
        f.partial = path.status == NavStatus::Partial;
        f.arrived = false;
        f.corners = std::move(path.corners);
        f.next = f.corners.empty() ? 0 : 1;  // the first corner is where it stands
    }

    // Where walking `length` along the path from the follower's position ends, passing the
    // corners it reaches.
    Vec3 walkAlong(Follower& f, float length) const {
        Vec3 at = f.position;
        while (length > 0 && f.next < f.corners.size()) {
            const Vec3 corner = f.corners[f.next];
            const float gap = horizontalDistance(at, corner);
            if (gap > length) {
                at.x += (corner.x - at.x) * length / gap;
                at.z += (corner.z - at.z) * length / gap;
                return at;
            }
            at.x = corner.x;
            at.z = corner.z;
            length -= gap;
            ++f.next;
        }
        return at;
    }

    void step(Follower& f, float dt) const {
        float wanted = 0;
        if (f.walking()) {
            const float left = f.pathLeft();
            if (!f.partial && left <= std::max(f.params.stoppingDistance, kArrivalDistance)) {
                f.arrived = true;
            } else {
                wanted = f.params.speed;
                const float slowDown = 2.0f * f.params.radius;
                if (f.next + 1 >= f.corners.size() && slowDown > 0 && left < slowDown)
                    wanted *= left / slowDown;
            }
        }
        const float change = f.params.acceleration * dt;
        f.speed = wanted > f.speed ? std::min(wanted, f.speed + change)
                                   : std::max(wanted, f.speed - change);
        if (f.speed <= 0) {
            f.speed = 0;
            f.velocity = {};
            return;
        }
        Vec3 target;
        if (f.walking()) {
            target = walkAlong(f, f.speed * dt);
        } else {
            // Stopping: it coasts the way it was going.
            target = f.position + f.heading * (f.speed * dt);
        }
        Float3 moved(f.position);
        dtPolyRef visited[kMaxVisited];
        int visitedCount = 0;
        const dtStatus status = detour.query->moveAlongSurface(
            f.polygon, Float3(f.position), Float3(target), &detour.filter, moved, visited,
            &visitedCount, kMaxVisited);
        if (dtStatusFailed(status) || visitedCount == 0) {
            f.velocity = {};
            return;
        }
        f.polygon = visited[visitedCount - 1];
        Vec3 now = toVec3(moved);
        float height = now.y;
        if (dtStatusSucceed(detour.query->getPolyHeight(f.polygon, moved, &height))) now.y = height;
        const Vec3 travelled{now.x - f.position.x, 0, now.z - f.position.z};
        const float along = travelled.length();
        if (along > 1e-6f) f.heading = travelled / along;
        f.velocity = (now - f.position) / dt;
        f.position = now;
    }
};

NavPathFollowers::NavPathFollowers(const NavMesh& mesh) : impl_(std::make_unique<Impl>(mesh)) {}

NavPathFollowers::~NavPathFollowers() = default;

AgentId NavPathFollowers::addAgent(Vec3 position, const AgentParams& params) {
    Impl& g = *impl_;
    dtPolyRef polygon = 0;
    Vec3 snapped;
    if (!g.detour.snap(position, polygon, snapped)) return {};
    std::int32_t slot;
    if (!g.freeSlots.empty()) {
        slot = g.freeSlots.back();
        g.freeSlots.pop_back();
    } else {
        slot = static_cast<std::int32_t>(g.followers.size());
        g.followers.emplace_back();
    }
    Follower& f = g.followers[static_cast<std::size_t>(slot)];
    const std::uint32_t generation = f.generation + 1;
    f = Follower{};
    f.generation = generation;
    f.alive = true;
    f.params = params;
    f.params.speed = std::max(params.speed, 0.0f);
    f.params.acceleration = std::max(params.acceleration, 0.0f);
    f.params.stoppingDistance = std::max(params.stoppingDistance, 0.0f);
    f.polygon = polygon;
    f.position = snapped;
    ++g.count;
    return {slot, generation};
}

void NavPathFollowers::removeAgent(AgentId id) {
    Follower* f = impl_->find(id);
    if (!f) return;
    f->alive = false;
    f->corners = {};
    impl_->freeSlots.push_back(id.slot);
    --impl_->count;
}

bool NavPathFollowers::contains(AgentId id) const {
    return impl_->find(id) != nullptr;
}
int NavPathFollowers::agentCount() const {
    return impl_->count;
}

bool NavPathFollowers::setDestination(AgentId id, Vec3 destination) {
    Follower* f = impl_->find(id);
    dtPolyRef polygon = 0;
    Vec3 snapped;
    if (!f || !impl_->detour.snap(destination, polygon, snapped)) return false;
    f->hasDestination = true;
    f->destination = snapped;
    impl_->plan(*f);
    return true;
}

void NavPathFollowers::resetPath(AgentId id) {
    Follower* f = impl_->find(id);
    if (!f) return;
    f->hasDestination = false;
    f->arrived = false;
    f->corners.clear();
    // Stopped where it stands: a body that should stop (a dead animal) must not coast on.
    f->speed = 0;
    f->velocity = {};
}

void NavPathFollowers::setSpeed(AgentId id, float speed) {
    if (Follower* f = impl_->find(id)) f->params.speed = std::max(speed, 0.0f);
}

bool NavPathFollowers::teleport(AgentId id, Vec3 position) {
    Follower* f = impl_->find(id);
    dtPolyRef polygon = 0;
    Vec3 snapped;
    if (!f || !impl_->detour.snap(position, polygon, snapped)) return false;
    f->polygon = polygon;
    f->position = snapped;
    f->velocity = {};
    f->speed = 0;
    // The old path started somewhere else: plan again from here.
    if (f->hasDestination) impl_->plan(*f);
    return true;
}

Vec3 NavPathFollowers::position(AgentId id) const {
    const Follower* f = impl_->find(id);
    return f ? f->position : Vec3{};
}

Vec3 NavPathFollowers::velocity(AgentId id) const {
    const Follower* f = impl_->find(id);
    return f ? f->velocity : Vec3{};
}

bool NavPathFollowers::hasPath(AgentId id) const {
    const Follower* f = impl_->find(id);
    return f && f->hasDestination && !f->failed;
}

float NavPathFollowers::remainingDistance(AgentId id) const {
    const Follower* f = impl_->find(id);
    if (!f || !f->hasDestination) return 0.0f;
    if (f->failed || f->arrived) return distance(f->position, f->destination);
    // A partial path stops short; the gap to the destination is still to go.
    const Vec3 end = f->corners.empty() ? f->position : f->corners.back();
    return f->pathLeft() + distance(end, f->destination);
}

bool NavPathFollowers::arrived(AgentId id) const {
    const Follower* f = impl_->find(id);
    return f && f->arrived;
}

void NavPathFollowers::update(float dt) {
    if (!(dt > 0.0f)) return;
    for (Follower& f : impl_->followers)
        if (f.alive) impl_->step(f, dt);
}

}  // namespace engine
