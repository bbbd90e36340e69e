#include "neighbour_grid.h"

#include <algorithm>
#include <cmath>

#include "world_impl.h"

namespace engine {

namespace {

// The finest cells: a little wider than a walker's reach in one step, so most searches cover
// one to four, each holding few walkers even in a crowd.
constexpr btScalar kCellSize = 2;
// Boxes wider than this (grounds, long walls) are tried on every search instead.
constexpr btScalar kWidestBinned = 16;
constexpr int kMostCells = 1 << 18;
// Every filing clears and counts through all the cells, so a few walkers on a wide field get
// coarser ones: at most this many cells for each entry.
constexpr int kCellsPerEntry = 16;

}  // namespace

int NeighbourGrid::clampCell(btScalar at, int count) {
    // Also sends NaN to the first cell; such a search meets nothing binned anyway.
    if (!(at > 0)) return 0;
    if (at >= btScalar(count)) return count - 1;
    return int(at);
}

void NeighbourGrid::file(const btDbvtBroadphase& broadphase) {
    filed_ = true;
    entries_.clear();
    large_.clear();
    binned_.clear();
    columns_ = rows_ = 0;
    // Every proxy is a leaf of one of the two trees, listed by its stage.
    btScalar minX = BT_LARGE_FLOAT, minZ = BT_LARGE_FLOAT;
    btScalar maxX = -BT_LARGE_FLOAT, maxZ = -BT_LARGE_FLOAT;
    for (const btDbvtProxy* root : broadphase.m_stageRoots)
        for (const btDbvtProxy* p = root; p; p = p->links[1]) {
            if (!p->leaf) continue;
            const btDbvtVolume& v = p->leaf->volume;
            Entry e{};
            e.volume = v;
            e.proxy = p;
            e.body = bodyOf(static_cast<const btCollisionObject*>(p->m_clientObject));
            e.lo = v.Mins();
            e.hi = v.Maxs();
            if (const Body* body = e.body) {
                e.group = body->group;
                e.id = body->id;
                e.layerBit = 1u << body->layer;
                e.solid = body->enabled && !body->isTrigger;
                e.moving = body->kind != BodyKind::Static;
                e.dynamic = body->kind == BodyKind::Dynamic;
                if (stepFiling_ != 0 && body->boundsFiling == stepFiling_ &&
                    body->kind == BodyKind::Kinematic) {
                    e.lo = body->boundsLo;
                    e.hi = body->boundsHi;
                } else if (e.moving) {
                    body->rigid->getCollisionShape()->getAabb(body->rigid->getWorldTransform(),
                                                              e.lo, e.hi);
                }
            }
            const btScalar wide =
                std::max(v.Maxs().x() - v.Mins().x(), v.Maxs().z() - v.Mins().z());
            if (!(wide <= kWidestBinned)) {
                large_.push_back(e);
                continue;
            }
            // A moving body whose true bounds lie within its filed box meets a search box just
            // when its true bounds do: it is binned and tried by those, which the caller would
            // try anyway, and sits in fewer cells.
            const bool inside = e.moving && e.lo.x() >= v.Mins().x() && e.lo.y() >= v.Mins().y() &&
                                e.lo.z() >= v.Mins().z() && e.hi.x() <= v.Maxs().x() &&
                                e.hi.y() <= v.Maxs().y() && e.hi.z() <= v.Maxs().z();
            e.binLo = inside ? e.lo : v.Mins();
            e.binHi = inside ? e.hi : v.Maxs();
            entries_.push_back(e);
            minX = std::min(minX, e.binLo.x());
            minZ = std::min(minZ, e.binLo.z());
            maxX = std::max(maxX, e.binHi.x());
            maxZ = std::max(maxZ, e.binHi.z());
        }
    if (entries_.empty()) return;
    btScalar cell = kCellSize;
    const auto count = [&](btScalar extent) { return std::max(1, int(std::ceil(extent / cell))); };
    const btScalar most =
        std::min(btScalar(kMostCells), btScalar(kCellsPerEntry) * btScalar(entries_.size()));
    while (btScalar(count(maxX - minX)) * btScalar(count(maxZ - minZ)) > most)
        cell *= 2;
    originX_ = minX;
    originZ_ = minZ;
    inverseCell_ = 1 / cell;
    columns_ = count(maxX - minX);
    rows_ = count(maxZ - minZ);
    cellStart_.assign(std::size_t(columns_) * rows_ + 1, 0);
    for (Entry& e : entries_) {
        e.x0 = column(e.binLo.x());
        e.x1 = column(e.binHi.x());
        e.z0 = row(e.binLo.z());
        e.z1 = row(e.binHi.z());
        for (int z = e.z0; z <= e.z1; ++z)
            for (int x = e.x0; x <= e.x1; ++x)
                ++cellStart_[std::size_t(z) * columns_ + x + 1];
    }
    for (std::size_t c = 1; c < cellStart_.size(); ++c)
        cellStart_[c] += cellStart_[c - 1];
    binned_.resize(cellStart_.back());
    std::vector<std::uint32_t>& next = fill_;
    next.assign(cellStart_.begin(), cellStart_.end() - 1);
    for (std::uint32_t i = 0; i < entries_.size(); ++i) {
        const Entry& e = entries_[i];
        for (int z = e.z0; z <= e.z1; ++z)
            for (int x = e.x0; x <= e.x1; ++x)
                binned_[next[std::size_t(z) * columns_ + x]++] = {
                    {e.binLo.x(), e.binLo.y(), e.binLo.z()},
                    {e.binHi.x(), e.binHi.y(), e.binHi.z()},
                    e.x0,
                    e.z0,
                    i};
    }
}

}  // namespace engine
