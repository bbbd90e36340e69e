// The terrain's height grid as our contact tests walk it. It hands out the same triangles, in the
// same space and order, as the heightfield shape that ray casts use, but straight from the height
// array: no call per vertex, and whole cells out of a box's height range are skipped before any
// triangle is made.
#pragma once

#include <algorithm>
#include <cmath>

#include <BulletCollision/CollisionShapes/btConcaveShape.h>
#include <LinearMath/btVector3.h>

namespace engine {

class GroundGrid {
  public:
    // `heights` holds `samples` x `samples` values, rows along z; `scale` is the shape's local
    // scaling and `centreHeight` the height the shape is centred on.
    GroundGrid(const float* heights, int samples, const btVector3& scale, btScalar centreHeight)
        : heights_(heights),
          samples_(samples),
          scale_(scale),
          centreHeight_(centreHeight),
          halfCells_(btScalar(samples - 1) / 2) {}

    // Calls visit(const btVector3 (&corners)[3]) for every triangle of every cell whose footprint
    // and height range meet the box lo..hi (shape space).
    template <class Visit>
    void forEachTriangle(const btVector3& lo, const btVector3& hi, Visit&& visit) const {
        const int lastCell = samples_ - 2;
        const int x0 = std::max(0, firstCell(lo.x() / scale_.x()));
        const int x1 = std::min(lastCell, lastCellOf(hi.x() / scale_.x()));
        const int z0 = std::max(0, firstCell(lo.z() / scale_.z()));
        const int z1 = std::min(lastCell, lastCellOf(hi.z() / scale_.z()));
        for (int z = z0; z <= z1; ++z) {
            const float* row = heights_ + std::ptrdiff_t(z) * samples_;
            const float* next = row + samples_;
            for (int x = x0; x <= x1; ++x) {
                const btScalar h00 = height(row[x]), h10 = height(row[x + 1]);
                const btScalar h01 = height(next[x]), h11 = height(next[x + 1]);
                if (std::max({h00, h10, h01, h11}) < lo.y() ||
                    std::min({h00, h10, h01, h11}) > hi.y())
                    continue;
                // Each cell is cut along its diagonal from (x + 1, z) to (x, z + 1).
                const btVector3 v10 = vertex(x + 1, z, h10), v01 = vertex(x, z + 1, h01);
                if (std::max({h00, h01, h10}) >= lo.y() && std::min({h00, h01, h10}) <= hi.y()) {
                    const btVector3 triangle[3] = {vertex(x, z, h00), v01, v10};
                    visit(triangle);
                }
                if (std::max({h10, h01, h11}) >= lo.y() && std::min({h10, h01, h11}) <= hi.y()) {
                    const btVector3 triangle[3] = {v10, v01, vertex(x + 1, z + 1, h11)};
                    visit(triangle);
                }
            }
        }
    }

  private:
    // The first and last cell reaching a coordinate measured from the grid's centre, in cells;
    // a cell whose edge just touches it counts. Far-off or invalid coordinates give empty ranges.
    int firstCell(btScalar fromCentre) const {
        const btScalar cells = fromCentre + halfCells_;
        if (!(cells <= halfCells_ * 2)) return samples_;
        return int(std::ceil(std::max(cells, btScalar(0)))) - 1;
    }
    int lastCellOf(btScalar fromCentre) const {
        const btScalar cells = fromCentre + halfCells_;
        if (!(cells >= 0)) return -1;
        return int(std::floor(std::min(cells, halfCells_ * 2)));
    }
    btScalar height(float sample) const { return (sample - centreHeight_) * scale_.y(); }
    btVector3 vertex(int x, int z, btScalar h) const {
        return btVector3((btScalar(x) - halfCells_) * scale_.x(), h,
                         (btScalar(z) - halfCells_) * scale_.z());
    }

    const float* heights_;
    int samples_;
    btVector3 scale_;
    btScalar centreHeight_;
    btScalar halfCells_;
};

// Hands a concave shape's triangles within lo..hi (shape space) to visit(const btVector3 (&)[3]):
// from our grid for terrains built with one, else from the shape itself.
template <class Visit>
void forEachTriangleOf(const btConcaveShape& shape, const btVector3& lo, const btVector3& hi,
                       Visit& visit) {
    if (shape.getShapeType() == TERRAIN_SHAPE_PROXYTYPE && shape.getUserPointer()) {
        static_cast<const GroundGrid*>(shape.getUserPointer())->forEachTriangle(lo, hi, visit);
        return;
    }
    struct Adaptor : btTriangleCallback {
        explicit Adaptor(Visit& v) : visit(v) {}
        void processTriangle(btVector3* corners, int, int) override {
            const btVector3 triangle[3] = {corners[0], corners[1], corners[2]};
            visit(triangle);
        }
        Visit& visit;
    } adaptor(visit);
    shape.processAllTriangles(&adaptor, lo, hi);
}

}  // namespace engine
