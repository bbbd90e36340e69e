// The character mover's sweep: the capsule goes along its motion in sub-moves of at most half its
// radius, so it cannot pass through anything, and after each it is pushed out of whatever it sank
// into (ground straight up, walls straight sideways); what is left of the motion slides along
// the walls met. A wall met on the ground is first tried as a ledge to step onto, and a character
// that was on the ground keeps to it over small dips. Everything nearby is gathered once, through
// the grid of what the broadphase holds; boxes, spheres, capsules, terrain and meshes have exact
// tests of their own, other convex shapes the library's distance search.
#include <BulletCollision/NarrowPhaseCollision/btGjkEpa2.h>

#include <algorithm>
#include <cmath>

#include "bullet_convert.h"
#include "capsule_distance.h"
#include "ground_grid.h"
#include "world_impl.h"

namespace engine {

namespace {

// Surfaces this close count as touched (standing, leaning on a wall) without being sunk into.
constexpr btScalar kSkin = 0.01f;
constexpr int kResolvePasses = 4;
constexpr btScalar kPushSlack = 0.05f;
constexpr int kMostSubMoves = 64;
// Surfaces facing down more than this are ceilings.
constexpr btScalar kCeilingCos = -0.5f;
// Kept between a capsule's box and a body's before the exact test is skipped, well over rounding.
constexpr btScalar kApartSlack = 1e-3f;

struct Touch {
    btVector3 normal;  // world, unit, towards the capsule
    btScalar depth;    // how far it sinks in; negative while apart
    // Met on a box's edge: the most upward of the faces there, and the edge's height. A capsule's
    // round foot meets a kerb's edge at a slant, and stands on it if the kerb is low enough.
    bool onEdge = false;
    btVector3 edgeFace{0, 1, 0};
    btScalar edgeHeight = 0;
};

struct Capsule {
    btVector3 bottom, top;  // cap centres
    btScalar radius;
};

Capsule capsuleAt(const btVector3& center, btScalar halfCore, btScalar radius) {
    return {center - btVector3(0, halfCore, 0), center + btVector3(0, halfCore, 0), radius};
}

btVector3 unitOr(const btVector3& v, const btVector3& fallback) {
    const btScalar length = v.length();
    return length > SIMD_EPSILON ? v / length : fallback;
}

// The deepest touch of the capsule against one body, if it comes within the skin.
class Toucher {
  public:
    explicit Toucher(const Capsule& capsule) : c_(capsule) {}

    bool touch(const Body& body, Touch& out) const {
        const btCollisionObject& object = *body.rigid;
        const btCollisionShape* shape = object.getCollisionShape();
        const btTransform& world = object.getWorldTransform();
        switch (shape->getShapeType()) {
            case BOX_SHAPE_PROXYTYPE:
                return box(static_cast<const btBoxShape&>(*shape), world, out);
            case SPHERE_SHAPE_PROXYTYPE: {
                const btScalar r = static_cast<const btSphereShape&>(*shape).getRadius();
                const btVector3 centre = world.getOrigin();
                return proximity(segmentSegment(c_.bottom, c_.top, centre, centre), r, out);
            }
            case CAPSULE_SHAPE_PROXYTYPE: {
                const auto& capsule = static_cast<const btCapsuleShape&>(*shape);
                const btVector3 axis = world.getBasis() * btVector3(0, capsule.getHalfHeight(), 0);
                const btVector3 centre = world.getOrigin();
                return proximity(segmentSegment(c_.bottom, c_.top, centre - axis, centre + axis),
                                 capsule.getRadius(), out);
            }
            case TERRAIN_SHAPE_PROXYTYPE:
            case TRIANGLE_MESH_SHAPE_PROXYTYPE:
                return concave(static_cast<const btConcaveShape&>(*shape), world,
                               shape->getShapeType() == TERRAIN_SHAPE_PROXYTYPE, out);
            default:
                if (shape->isConvex())
                    return convex(static_cast<const btConvexShape&>(*shape), world, out);
                return false;
        }
    }

  private:
    // From closest points between the capsule's core and a shape grown by `grow`.
    bool proximity(const SegmentProximity& p, btScalar grow, Touch& out) const {
        const btScalar depth = c_.radius + grow - p.distance;
        if (depth <= -kSkin || p.distance <= SIMD_EPSILON) {
            if (depth <= -kSkin) return false;
            // Cores meet: out sideways from the other's core, else up.
            out = {unitOr(btVector3(p.onSegment.x() - p.onOther.x(), 0,
                                    p.onSegment.z() - p.onOther.z()),
                          btVector3(0, 1, 0)),
                   depth};
            return true;
        }
        out = {(p.onSegment - p.onOther) / p.distance, depth};
        return true;
    }

    bool box(const btBoxShape& shape, const btTransform& world, Touch& out) const {
        const btVector3 half = shape.getHalfExtentsWithMargin();
        const btVector3 a = world.invXform(c_.bottom), b = world.invXform(c_.top);
        const SegmentProximity p = segmentBox(a, b, half);
        if (p.distance > SIMD_EPSILON) {
            const btScalar depth = c_.radius - p.distance;
            if (depth <= -kSkin) return false;
            out = {world.getBasis() * ((p.onSegment - p.onOther) / p.distance), depth};
            int faces = 0;
            btVector3 top(0, -2, 0);
            for (int axis = 0; axis < 3; ++axis) {
                if (std::fabs(std::fabs(p.onOther[axis]) - half[axis]) > 1e-5f) continue;
                ++faces;
                btVector3 n(0, 0, 0);
                n[axis] = p.onOther[axis] < 0 ? -1 : 1;
                const btVector3 facing = world.getBasis() * n;
                if (facing.y() > top.y()) top = facing;
            }
            if (faces >= 2) {
                out.onEdge = true;
                out.edgeFace = top;
                out.edgeHeight = (world * p.onOther).y();
            }
            return true;
        }
        // The core is inside: out through the face that needs the least travel.
        btScalar least = BT_LARGE_FLOAT;
        btVector3 normal(0, 1, 0);
        for (int axis = 0; axis < 3; ++axis) {
            const btScalar up = half[axis] + c_.radius - std::min(a[axis], b[axis]);
            const btScalar down = half[axis] + c_.radius + std::max(a[axis], b[axis]);
            if (up < least) {
                least = up;
                normal = btVector3(0, 0, 0);
                normal[axis] = 1;
            }
            if (down < least) {
                least = down;
                normal = btVector3(0, 0, 0);
                normal[axis] = -1;
            }
        }
        out = {world.getBasis() * normal, least};
        return true;
    }

    bool concave(const btConcaveShape& shape, const btTransform& world, bool terrain,
                 Touch& out) const {
        const btVector3 a = world.invXform(c_.bottom), b = world.invXform(c_.top);
        const btVector3 reach(c_.radius + kSkin, c_.radius + kSkin, c_.radius + kSkin);
        btVector3 lo = a, hi = a;
        lo.setMin(b);
        hi.setMax(b);
        lo -= reach;
        hi += reach;
        const btVector3 up = world.getBasis().transpose() * btVector3(0, 1, 0);
        bool found = false;
        Touch best{btVector3(0, 1, 0), -BT_LARGE_FLOAT};
        auto visit = [&](const btVector3(&triangle)[3]) {
            const SegmentProximity p = segmentTriangle(a, b, triangle);
            Touch t;
            if (p.distance > SIMD_EPSILON) {
                t = {(p.onSegment - p.onOther) / p.distance, c_.radius - p.distance};
            } else {
                // The core crosses the face: out along the face's normal, on the ground's open
                // side for terrain, on the side of the capsule's middle for meshes.
                btVector3 n =
                    unitOr((triangle[1] - triangle[0]).cross(triangle[2] - triangle[0]), up);
                const btVector3 middle = (a + b) * 0.5f;
                if (terrain ? n.dot(up) < 0 : n.dot(middle - triangle[0]) < 0) n = -n;
                const btScalar behind = std::max(-n.dot(a - triangle[0]), -n.dot(b - triangle[0]));
                t = {n, c_.radius + std::max(behind, btScalar(0))};
            }
            if (t.depth > -kSkin && t.depth > best.depth) {
                best = t;
                found = true;
            }
        };
        forEachTriangleOf(shape, lo, hi, visit);
        if (!found) return false;
        out = {world.getBasis() * best.normal, best.depth};
        return true;
    }

    bool convex(const btConvexShape& shape, const btTransform& world, Touch& out) const {
        const btScalar halfCore = (c_.top - c_.bottom).length() / 2;
        btCapsuleShape capsule(c_.radius, 2 * halfCore);
        const btTransform at(btQuaternion::getIdentity(), (c_.bottom + c_.top) * 0.5f);
        btGjkEpaSolver2::sResults result;
        if (!btGjkEpaSolver2::SignedDistance(&capsule, at, &shape, world, btVector3(0, 1, 0),
                                             result))
            return false;
        const btScalar distance = result.distance;
        if (distance >= kSkin) return false;
        const btVector3 between = result.witnesses[0] - result.witnesses[1];
        const btVector3 away =
            unitOr(distance > 0 ? between : -between,
                   unitOr(at.getOrigin() - world.getOrigin(), btVector3(0, 1, 0)));
        out = {away, -distance};
        return true;
    }

    const Capsule& c_;
};

// What pushing the capsule out met.
struct Met {
    bool ground = false;
    btVector3 groundNormal{0, 1, 0};
    bool ceiling = false;
    int walls = 0;
    btVector3 wallNormals[4];  // level, unit
    void addWall(const btVector3& n) {
        if (walls < 4) wallNormals[walls++] = n;
    }
};

class Sweep {
  public:
    Sweep(const CharacterMove& move, std::vector<MoveCandidate>& candidates)
        : move_(move),
          candidates_(candidates),
          radius_(move.radius),
          halfCore_(std::max(0.0f, move.height / 2 - move.radius)),
          reach_(radius_ + kSkin + kApartSlack, halfCore_ + radius_ + kSkin + kApartSlack,
                 radius_ + kSkin + kApartSlack) {}

    // Pushes the capsule at `centre` out of everything it sank into.
    Met resolve(btVector3& centre) const {
        Met met;
        for (int pass = 0; pass < kResolvePasses; ++pass) {
            bool pushed = false;
            met = Met{};
            for (const MoveCandidate& c : candidates_) {
                if (apart(c, centre)) continue;
                const Capsule capsule = capsuleAt(centre, halfCore_, radius_);
                Touch t;
                if (!Toucher(capsule).touch(*c.body, t)) continue;
                const btVector3& n = t.normal;
                const btScalar feet = centre.y() - halfCore_ - radius_;
                const bool kerb = t.onEdge && n.y() > 0 && t.edgeFace.y() >= move_.groundCos &&
                                  move_.wasGrounded &&
                                  t.edgeHeight - feet <= move_.stepHeight + kSkin;
                if (kerb) {
                    // Up over the edge, standing on the face beyond it.
                    if (!met.ground || t.edgeFace.y() > met.groundNormal.y())
                        met.groundNormal = t.edgeFace;
                    met.ground = true;
                    if (t.depth > 0) centre.setY(centre.y() + t.depth / n.y()), pushed = true;
                } else if (n.y() >= move_.groundCos) {
                    if (!met.ground || n.y() > met.groundNormal.y()) met.groundNormal = n;
                    met.ground = true;
                    if (t.depth > 0) centre.setY(centre.y() + t.depth / n.y()), pushed = true;
                } else if (n.y() <= kCeilingCos || n.x() * n.x() + n.z() * n.z() < 1e-6f) {
                    met.ceiling = true;
                    if (t.depth > 0) centre += n * t.depth, pushed = true;
                } else {
                    const btVector3 level(n.x(), 0, n.z());
                    const btScalar across = level.length();
                    const btVector3 side = level / across;
                    met.addWall(side);
                    if (t.depth > 0) centre += side * (t.depth / across), pushed = true;
                }
            }
            if (!pushed) break;
            // One convex shape pushed out along its own normal is left exactly touching.
            if (candidates_.size() == 1 &&
                candidates_[0].body->rigid->getCollisionShape()->isConvex())
                break;
        }
        return met;
    }

    // Whether the capsule at `centre` sinks into anything not walkable.
    bool blockedAt(const btVector3& centre) const {
        const Capsule capsule = capsuleAt(centre, halfCore_, radius_);
        for (const MoveCandidate& c : candidates_) {
            if (apart(c, centre)) continue;
            Touch t;
            if (Toucher(capsule).touch(*c.body, t) && t.depth > 0 && t.normal.y() < move_.groundCos)
                return true;
        }
        return false;
    }

    // Climbs from `from` over a ledge onto ground ahead along `level`; false when there is no
    // room above, no room ahead, or nothing to stand on within the step height.
    bool stepUp(const btVector3& from, const btVector3& level, btVector3& out) const {
        const btVector3 raised = from + btVector3(0, move_.stepHeight, 0);
        if (blockedAt(raised)) return false;
        btVector3 ahead = raised + level;
        if (blockedAt(ahead)) return false;
        const btScalar drop = move_.stepHeight + kSkin;
        const int parts = std::max(1, int(std::ceil(drop / (0.5f * radius_))));
        for (int i = 0; i < parts; ++i) {
            ahead.setY(ahead.y() - drop / btScalar(parts));
            btVector3 landed = ahead;
            const Met met = resolve(landed);
            if (met.ground) {
                if (landed.y() <= from.y() + kSkin) return false;  // no ledge after all
                out = landed;
                return true;
            }
        }
        return false;
    }

  private:
    // A capsule at `centre` clearly out of a candidate's box cannot come within the skin of it:
    // the exact test would find nothing.
    bool apart(const MoveCandidate& c, const btVector3& centre) const {
        return c.lo.x() > centre.x() + reach_.x() || c.hi.x() < centre.x() - reach_.x() ||
               c.lo.y() > centre.y() + reach_.y() || c.hi.y() < centre.y() - reach_.y() ||
               c.lo.z() > centre.z() + reach_.z() || c.hi.z() < centre.z() - reach_.z();
    }

    const CharacterMove& move_;
    std::vector<MoveCandidate>& candidates_;
    btScalar radius_, halfCore_;
    btVector3 reach_;  // from the centre to the side of the capsule's box, and the skin
};

void slide(btVector3& v, const Met& met) {
    for (int i = 0; i < met.walls; ++i) {
        const btScalar into = v.dot(met.wallNormals[i]);
        if (into < 0) v -= met.wallNormals[i] * into;
    }
    if (met.ground && v.y() < 0) v.setY(0);
    if (met.ceiling && v.y() > 0) v.setY(0);
}

}  // namespace

CharacterMoveResult PhysicsWorld::moveCharacter(const CharacterMove& move) const {
    CharacterMoveResult result;
    result.center = move.center;
    result.velocity = move.velocity;
    if (!(move.radius > 0) || !std::isfinite(move.radius) || !std::isfinite(move.height)) {
        return result;
    }
    const btScalar halfCore = std::max(0.0f, move.height / 2 - move.radius);
    btVector3 centre = toBt(move.center);
    btVector3 rest = toBt(move.motion);
    btVector3 velocity = toBt(move.velocity);
    if (!std::isfinite(rest.length2())) rest = btVector3(0, 0, 0);

    // Everything within reach of the whole move, gathered once.
    // Steps and the hold on the ground only reach up and down; sideways the capsule goes no
    // further than its motion, give or take the small pushes out of what it touches.
    const btScalar across = move.radius + kSkin + kPushSlack;
    const btScalar upDown =
        halfCore + move.radius + kSkin + std::max(move.stepHeight, move.snapDistance);
    btVector3 lo = centre, hi = centre + rest;
    lo.setMin(centre + rest);
    hi.setMax(centre);
    lo -= btVector3(across, upDown, across);
    hi += btVector3(across, upDown, across);
    struct Gather {
        const CharacterMove* move;
        std::vector<MoveCandidate>* out;
        std::uint32_t layers = 0;  // those the move meets
        btVector3 lo, hi;
        // The mover's own body, if the move ignores just one and meets it: its group is left
        // out too, once the gathering is over.
        bool ownMet = false;
        std::uint64_t ownGroup = 0;
        void process(const NeighbourGrid::Entry& entry) {
            if (!entry.solid || !(layers & entry.layerBit)) return;
            if (move->pushBodies && entry.dynamic) return;
            if (std::find(move->ignore.begin(), move->ignore.end(), entry.id) !=
                move->ignore.end()) {
                ownMet = true;
                ownGroup = entry.group;
                return;
            }
            // Moving bodies are filed under boxes reaching ahead of them; only their true bounds
            // tell whether they are within reach.
            if (entry.moving &&
                (entry.lo.x() > hi.x() || entry.lo.y() > hi.y() || entry.lo.z() > hi.z() ||
                 entry.hi.x() < lo.x() || entry.hi.y() < lo.y() || entry.hi.z() < lo.z()))
                return;
            out->push_back({entry.body, entry.lo, entry.hi, entry.id, entry.group});
        }
    } gather;
    std::vector<MoveCandidate>& candidates = impl_->moveCandidates;
    candidates.clear();
    gather.move = &move;
    gather.out = &candidates;
    gather.lo = lo;
    gather.hi = hi;
    if (move.layer >= 0 && move.layer < 32) {
        gather.layers = impl_->layerMatrix[std::size_t(move.layer)];
        impl_->moveGrid.visit(impl_->broadphase, btDbvtVolume::FromMM(lo, hi),
                              [&gather](const NeighbourGrid::Entry& e) { gather.process(e); });
    }
    // What the mover carries shares its body's group, and is not met either; the last ignored
    // body with a group names it.
    std::uint64_t group = 0;
    if (move.ignore.size() == 1 && gather.ownMet) {
        group = gather.ownGroup;
    } else {
        for (BodyId id : move.ignore)
            if (const Body* own = impl_->find(id); own && own->group != 0) group = own->group;
    }
    if (group != 0)
        candidates.erase(
            std::remove_if(candidates.begin(), candidates.end(),
                           [group](const MoveCandidate& c) { return c.group == group; }),
            candidates.end());
    // The grid's order is its cells'; ours is by id, so moves repeat exactly.
    std::sort(candidates.begin(), candidates.end(),
              [](const MoveCandidate& x, const MoveCandidate& y) { return x.id < y.id; });

    const Sweep sweep(move, candidates);
    const bool canStep = move.wasGrounded && move.stepHeight > 0;
    const btScalar longest = 0.5f * move.radius;
    int parts = std::clamp(int(std::ceil(rest.length() / longest)), 1, kMostSubMoves);
    int slides = 0;
    // A start inside something is mended by the first sub-move's push.
    Met met;
    for (int i = 0; i < parts && !rest.fuzzyZero(); ++i) {
        const btVector3 part = rest / btScalar(parts - i);
        const btVector3 from = centre;
        centre += part;
        met = sweep.resolve(centre);
        rest -= part;
        result.hitCeiling |= met.ceiling;
        if (met.walls > 0) {
            const btVector3 level(part.x(), 0, part.z());
            btVector3 stepped;
            if (canStep && !level.fuzzyZero() && sweep.stepUp(from, level, stepped)) {
                centre = stepped;
                result.stepped = true;
                met = Met{};
                met.ground = true;
                continue;
            }
            result.hitWall = true;
            const btVector3 before = rest;
            slide(rest, met);
            slide(velocity, met);
            if (!(rest - before).fuzzyZero() && ++slides >= move.maxSlides) rest.setZero();
        } else {
            slide(rest, met);
            slide(velocity, met);
        }
    }
    bool grounded = met.ground;
    btVector3 groundNormal = met.groundNormal;
    if (!grounded && move.wasGrounded && move.motion.y <= 0 && move.snapDistance > 0) {
        btVector3 probe = centre - btVector3(0, move.snapDistance, 0);
        const Met below = sweep.resolve(probe);
        if (below.ground && probe.y() <= centre.y()) {
            centre = probe;
            grounded = true;
            groundNormal = below.groundNormal;
        }
    }
    if (grounded && velocity.y() < 0) velocity.setY(0);
    result.center = fromBt(centre);
    result.velocity = fromBt(velocity);
    result.grounded = grounded;
    result.groundNormal = fromBt(groundNormal);
    return result;
}

}  // namespace engine
