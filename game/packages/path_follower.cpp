#include "game/packages/path_follower.h"

#include <algorithm>
#include <cmath>

namespace game {

namespace {
// Frame distances are sums of float steps; a point this close counts as reached, so a path
// takes length / speed seconds rather than one frame more.
constexpr float kArrivalSlack = 1e-4f;
}  // namespace

void PathFollower::describe(engine::TypeBuilder<PathFollower>& t) {
    t.field("path", &PathFollower::path);
    t.field("points", &PathFollower::points);
    t.field("speed", &PathFollower::speed);
    t.field("loop", &PathFollower::loop);
    t.field("faceForward", &PathFollower::faceForward);
    t.field("onReachedEnd", &PathFollower::onReachedEnd);
    t.operation("Restart", &PathFollower::Restart);
}

std::vector<engine::Vec3> PathFollower::pointPositions() const {
    std::vector<engine::Vec3> out;
    if (!points.empty()) {
        // A point destroyed since the scene was made is skipped rather than aimed at.
        for (const engine::ObjectRef& p : points)
            if (p) out.push_back(p->position());
    } else if (engine::GameObject* holder = path.get()) {
        for (engine::GameObject* child : holder->children())
            out.push_back(child->position());
    }
    return out;
}

void PathFollower::onFrame() {
    if (finished_) return;
    const std::vector<engine::Vec3> at = pointPositions();
    const int count = static_cast<int>(at.size());
    if (count == 0) return;
    if (next_ >= count) next_ = loop ? 0 : count - 1;

    engine::GameObject& body = gameObject();
    engine::Vec3 position = body.position();
    // Distance left to cover this frame; what is left over at a point carries on to the next one,
    // so the time to the end does not depend on where the frames fall.
    float budget = speed * time().deltaTime;
    engine::Vec3 heading;
    // One lap at most per frame keeps a looping follower with coincident points from spinning.
    for (int visited = 0; visited <= count && budget > 0; ++visited) {
        const engine::Vec3 toPoint = at[next_] - position;
        const float gap = toPoint.length();
        if (gap > 1e-6f) heading = toPoint;
        if (gap > budget + kArrivalSlack) {
            position += toPoint * (budget / gap);
            budget = 0;
            break;
        }
        position = at[next_];
        budget = std::max(0.0f, budget - gap);
        if (next_ + 1 < count) {
            ++next_;
        } else if (loop) {
            next_ = 0;
        } else {
            finished_ = true;
            break;
        }
    }
    body.setPosition(position);

    heading.y = 0;
    if (faceForward && heading.lengthSquared() > 1e-8f)
        body.setRotation(engine::Quat::lookRotation(heading.normalized()));
    if (finished_) onReachedEnd.invoke();
}

void PathFollower::Restart() {
    finished_ = false;
    next_ = 0;
    const std::vector<engine::Vec3> at = pointPositions();
    if (at.empty()) return;
    gameObject().setPosition(at.front());
    next_ = at.size() > 1 ? 1 : 0;
}

float PathFollower::progress() const {
    const std::vector<engine::Vec3> at = pointPositions();
    const int count = static_cast<int>(at.size());
    if (count < 2) return finished_ ? 1.0f : 0.0f;
    if (finished_) return 1.0f;
    float total = 0, done = 0;
    for (int i = 1; i < count; ++i) {
        const float segment = engine::distance(at[i - 1], at[i]);
        total += segment;
        if (i < next_) {
            done += segment;
        } else if (i == next_) {
            const float left = engine::distance(gameObject().position(), at[i]);
            done += std::max(0.0f, segment - left);
        }
    }
    return total > 0 ? std::min(1.0f, done / total) : 0.0f;
}

}  // namespace game
