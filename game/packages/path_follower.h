// PathFollower: moves its object through a row of points at a steady speed, for runners, parents
// leading a cub, and anything else that goes the same way every time. The points are the children
// of `path` in order, or the `points` list when that is filled. Moves only while enabled, so a
// race starts by enabling the follower and stops by disabling it. It moves its own object only.
#pragma once

#include <vector>

#include "engine/core/event.h"
#include "engine/core/reflection.h"

namespace game {

class PathFollower : public engine::Behaviour {
    MENAGERIE_BEHAVIOUR(PathFollower)

    engine::ObjectRef path;                 // its children, in order, are the points
    std::vector<engine::ObjectRef> points;  // used instead of `path` when not empty
    float speed = 6;                        // world units per second of game time
    bool loop = false;                      // after the last point, head for the first again
    bool faceForward = true;                // turn (about the vertical) to face the way it goes
    engine::Event onReachedEnd;             // once, when the last point is reached (not looping)

    static void describe(engine::TypeBuilder<PathFollower>& t);

    void onFrame() override;

    // Back to the first point and on again from there.
    void Restart();
    // 0 at the first point, 1 at the last; how far along the path, by distance.
    float progress() const;
    bool finished() const { return finished_; }
    int nextPoint() const { return next_; }

  private:
    std::vector<engine::Vec3> pointPositions() const;

    int next_ = 0;  // the point being approached
    bool finished_ = false;
};

}  // namespace game
