/*
 * Eases a camera towards a resting point that is carried round with the target's heading, then
 * aims it at the target. Each frame finds that point, moves there by spring or by jump, and aims
 * last, because the aim depends on where the camera now stands. The spring's velocity is kept
 * between frames, so a jump clears it to stop old speed carrying the camera off the resting point.
 */
#include "game/packages/camera_rig.h"

#include <cmath>

namespace game {

namespace {

// A critically damped spring towards `goal`: no overshoot, and `smoothTime` sets how quickly
// it closes. Returns the new value and updates `velocity`.
engine::Vec3 springTowards(engine::Vec3 current, engine::Vec3 goal, engine::Vec3& velocity,
                           float smoothTime, float dt) {
    // Divides by smoothTime, so it must be above 0; onAfterFrame takes its jump branch otherwise.
    // With smoothTime 0.2 and dt 0.1, omega is 10, x is 1 and decay is 1 / 2.715, about 0.37;
    // starting from rest, 2 * 0.37 of the gap, about 74%, remains.
    const float omega = 2.0f / smoothTime;
    const float x = omega * dt;
    const float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    const engine::Vec3 change = current - goal;
    const engine::Vec3 temp = (velocity + change * omega) * dt;
    velocity = (velocity - temp * omega) * decay;
    return goal + (change + temp) * decay;
}

}  // namespace

void CameraRig::describe(engine::TypeBuilder<CameraRig>& t) {
    t.field("target", &CameraRig::target);
    t.field("offset", &CameraRig::offset);
    t.field("lookOffset", &CameraRig::lookOffset);
    t.field("smoothTime", &CameraRig::smoothTime);
    t.operation("SnapNow", &CameraRig::SnapNow);
}

engine::Vec3 CameraRig::restingPosition() const {
    const engine::GameObject* followed = target.get();
    if (!followed) return gameObject().position();
    engine::Vec3 heading = followed->forward();
    heading.y = 0;
    // A target facing straight up or down has no level heading to normalise, so the offset then
    // applies along the world axes.
    const engine::Quat yaw = heading.lengthSquared() > 1e-8f
                                 ? engine::Quat::lookRotation(heading.normalized())
                                 : engine::Quat::identity();
    return followed->position() + yaw * offset;
}

void CameraRig::onFirstFrame() {
    SnapNow();
}

void CameraRig::onAfterFrame() {
    if (!target) return;
    const float dt = time().deltaTime;
    if (dt <= 0) return;  // paused: hold still
    const engine::Vec3 goal = restingPosition();
    if (smoothTime <= 0) {
        gameObject().setPosition(goal);
        velocity_ = {};
    } else {
        gameObject().setPosition(
            springTowards(gameObject().position(), goal, velocity_, smoothTime, dt));
    }
    lookAtTarget();
}

void CameraRig::SnapNow() {
    if (!target) return;
    gameObject().setPosition(restingPosition());
    velocity_ = {};
    lookAtTarget();
}

void CameraRig::lookAtTarget() {
    if (const engine::GameObject* followed = target.get())
        gameObject().lookAt(followed->position() + lookOffset);
}

}  // namespace game
