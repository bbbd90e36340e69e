// What a character move may touch, found through a grid on the ground plane instead of walking
// the broadphase trees for every move. The grid bins the boxes the broadphase files its proxies
// under (the trees' leaves), and is filed afresh on the first search after anything could have
// changed them: a step, a body added, removed, reshaped or put somewhere. A search hands over
// the proxies the trees' walk would, in another order, less moving bodies whose true bounds
// miss the box (which callers would drop); callers sort what they keep.
// Each entry carries its body, what a move asks of it before it is a candidate (id, layer,
// group, whether solid or dynamic), and, for moving bodies, their true bounds as of the filing:
// bodies only move in a step or when put somewhere, and either files the grid again, as does a
// change of kind, group or layer. A move then reads a body's record only for what it may touch.
#pragma once

#include <BulletCollision/BroadphaseCollision/btDbvtBroadphase.h>

#include <cstdint>
#include <vector>

#include "engine/physics/physics_world.h"

namespace engine {

struct Body;

class NeighbourGrid {
  public:
    struct Entry {
        btDbvtVolume volume;  // the box the broadphase files it under
        const btBroadphaseProxy* proxy;
        const Body* body;        // null for a proxy that is not one of ours
        btVector3 lo, hi;        // a moving body's true bounds; a static one's filed box
        btVector3 binLo, binHi;  // the box it is binned and tried under
        int x0, z0, x1, z1;      // the cells it covers
        std::uint64_t group;
        BodyId id;
        std::uint32_t layerBit;  // 1 << its layer
        bool solid;              // one of ours, enabled and not a trigger
        bool moving;             // not static
        bool dynamic;
    };

    // The broadphase may have changed; the next search files it again.
    void invalidate() {
        filed_ = false;
        stepFiling_ = 0;
    }
    // The same after a step whose filing (SteppingWorld::filing) recorded kinematic bodies'
    // bounds; while nothing else has changed since, the grid takes theirs from that record.
    void invalidateAfterStep(std::uint64_t filing) {
        filed_ = false;
        stepFiling_ = filing;
    }

    // Calls `visit(const Entry&)` once for every proxy whose filed box meets `box`, but for a
    // moving body whose true bounds miss it.
    template <class Visit>
    void visit(const btDbvtBroadphase& broadphase, const btDbvtVolume& box, Visit&& visit) {
        if (!filed_) file(broadphase);
        for (const Entry& e : large_)
            if (Intersect(e.volume, box)) visit(e);
        if (columns_ == 0) return;
        const int x0 = column(box.Mins().x()), x1 = column(box.Maxs().x());
        const int z0 = row(box.Mins().z()), z1 = row(box.Maxs().z());
        const btVector3 &lo = box.Mins(), &hi = box.Maxs();
        for (int z = z0; z <= z1; ++z)
            for (int x = x0; x <= x1; ++x) {
                const std::size_t cell = std::size_t(z) * columns_ + x;
                for (std::uint32_t i = cellStart_[cell]; i < cellStart_[cell + 1]; ++i) {
                    const Binned& b = binned_[i];
                    // An entry in several cells is met in each; it counts in the first of them
                    // that the search covers.
                    if (x != std::max(b.x0, x0) || z != std::max(b.z0, z0)) continue;
                    if (b.lo[0] <= hi.x() && b.hi[0] >= lo.x() && b.lo[1] <= hi.y() &&
                        b.hi[1] >= lo.y() && b.lo[2] <= hi.z() && b.hi[2] >= lo.z())
                        visit(entries_[b.entry]);
                }
            }
    }

  private:
    void file(const btDbvtBroadphase& broadphase);
    int column(btScalar x) const { return clampCell((x - originX_) * inverseCell_, columns_); }
    int row(btScalar z) const { return clampCell((z - originZ_) * inverseCell_, rows_); }
    static int clampCell(btScalar at, int count);

    bool filed_ = false;
    std::uint64_t stepFiling_ = 0;
    btScalar originX_ = 0, originZ_ = 0, inverseCell_ = 1;
    int columns_ = 0, rows_ = 0;
    std::vector<Entry> entries_;            // those binned in cells
    std::vector<Entry> large_;              // those spanning too many cells, tried on every search
    std::vector<std::uint32_t> cellStart_;  // entries of cell c: binned_[cellStart_[c]..[c+1])
    // A cell's entries, laid out in the cell's order so that a search reads them in a row: the
    // filed box, where the entry's cells start, and the entry.
    struct Binned {
        float lo[3], hi[3];
        int x0, z0;
        std::uint32_t entry;
    };
    std::vector<Binned> binned_;
    std::vector<std::uint32_t> fill_;  // scratch of file()
};

}  // namespace engine
