#include "game/runner/gun_cam_follow.h"

#include <algorithm>
#include <cmath>

#include "engine/graphics/camera.h"

namespace game {

void Gun_CamFollow::describe(engine::TypeBuilder<Gun_CamFollow>& t) {
    t.field("target", &Gun_CamFollow::target);
    t.field("ofsset", &Gun_CamFollow::ofsset);
    t.field("speed", &Gun_CamFollow::speed);
    t.field("is_active", &Gun_CamFollow::is_active);
    t.field("is_final", &Gun_CamFollow::is_final);
    t.field("final_pos", &Gun_CamFollow::final_pos);
    t.field("car", &Gun_CamFollow::car);
    t.operation("SetFinal", &Gun_CamFollow::SetFinal);
}

void Gun_CamFollow::onFirstFrame() {
    if (engine::GameObject* t = target.get()) ofsset = gameObject().position() - t->position();
}

// Keeps the two flags opposite. onAfterFrame tests them separately, so with both set the two moves
// would pull the camera in the same frame.
void Gun_CamFollow::SetFinal(bool final) {
    is_final = final;
    is_active = !final;
}

bool Gun_CamFollow::chaseView(engine::Vec3& at, float& pitch) const {
    const engine::GameObject* squad = target.get();
    const engine::GameObject* chased = car.get();
    if (!squad || !chased || !chased->activeInHierarchy()) return false;
    const auto* lens = gameObject().get<engine::Camera>();
    const float halfView = 0.5f * (lens ? lens->fieldOfView : 60.0f);
    const engine::Vec3 a = squad->position();
    at = a + engine::Vec3{0, kChaseHeight, -kChaseBack};
    at.x = 0;  // the chase stays on the track's middle line, as the run does
    // How far below the horizon each is seen from there; the view looks between the two, the
    // squad near the bottom of the picture, the car nearer the top.
    auto below = [&](engine::Vec3 p) {
        const float ahead = std::max(p.z - at.z, 0.1f);
        return std::atan2(at.y - (p.y + 1.0f), ahead) / engine::kDegToRad;
    };
    const float near = below(a), far = below(chased->position());
    const float reach = kChaseFill * halfView;
    pitch = std::clamp(0.5f * (near + far), near - reach, far + reach);
    return true;
}

void Gun_CamFollow::onAfterFrame() {
    engine::GameObject& cam = gameObject();
    const float dt = time().deltaTime;
    if (is_final) {
        if (!final_pos) final_pos = world().findWithTag("final_pos");
        const engine::Vec3 p = cam.position();
        const engine::Quat now = cam.rotation();
        float pitch = kFinalPitch, rate = kTurnRate;
        if (engine::Vec3 chase; chaseView(chase, pitch)) {
            cam.setPosition(p + (chase - p) * std::clamp(kChaseRate * dt, 0.0f, 1.0f));
            rate = 0;  // eased below, as the position is
        } else if (engine::GameObject* q = final_pos.get()) {
            cam.setPosition(p + (q->position() - p) * std::clamp(dt, 0.0f, 1.0f));
        }
        const engine::Quat goal = engine::Quat::euler({pitch, 0, 0});
        const float dot = std::min(
            1.0f, std::fabs(now.x * goal.x + now.y * goal.y + now.z * goal.z + now.w * goal.w));
        const float left = 2.0f * std::acos(dot) * 57.29578f;
        const float step = rate > 0 ? rate * dt : left * std::clamp(kChaseRate * dt, 0.0f, 1.0f);
        if (left <= step)
            cam.setRotation(goal);
        else
            cam.setRotation(engine::Quat::slerp(now, goal, step / left));
    }
    if (is_active) {
        if (engine::GameObject* t = target.get()) {
            const engine::Vec3 p = cam.position();
            const engine::Vec3 tp = t->position();
            const engine::Vec3 goal{0, tp.y + ofsset.y, tp.z + ofsset.z};
            const float f = std::clamp(speed * time().smoothDeltaTime, 0.0f, 1.0f);
            cam.setPosition(p + (goal - p) * f);
        }
    }
}

void Gun_FinalViewTrigger::describe(engine::TypeBuilder<Gun_FinalViewTrigger>& t) {
    t.field("onSquad", &Gun_FinalViewTrigger::onSquad);
}

void Gun_FinalViewTrigger::onTriggerEnter(const engine::Contact& contact) {
    engine::GameObject* other =
        contact.otherCollider ? &contact.otherCollider->gameObject() : contact.other;
    if (done_ || !other || !other->compareTag("Player")) return;
    done_ = true;
    onSquad.invoke();
}

}  // namespace game
