#include "engine/ui/thumbstick.h"

#include <algorithm>
#include <cmath>

#include "engine/core/world.h"
#include "engine/input/input.h"
#include "engine/ui/layout.h"

namespace engine {

void Thumbstick::describe(TypeBuilder<Thumbstick>& t) {
    t.field("base", &Thumbstick::base);
    t.field("knob", &Thumbstick::knob);
    t.field("screenShare", &Thumbstick::screenShare);
    t.field("deadZone", &Thumbstick::deadZone);
}

bool Thumbstick::takes(const Pointer& pointer) const {
    if (!pointer.touch || !isActiveAndEnabled()) return false;
    const Input* input = world().service<Input>();
    const UiLayout* layout = world().service<UiLayout>();
    if (!input || !layout) return false;
    if (pointer.pressedAt.x >= screenShare * float(input->screenWidth())) return false;
    return !layout->topmostButtonAt(pointer.pressedAt) &&
           !layout->topmostPressReleaseAt(pointer.pressedAt);
}

std::optional<Vec2> Thumbstick::local(Vec2 screenPoint) const {
    const UiLayout* layout = world().service<UiLayout>();
    if (!layout) return std::nullopt;
    const std::optional<ScreenRect> rect = layout->rectOf(gameObject());
    if (!rect) return std::nullopt;
    return rect->toScreen.inverse().apply(screenPoint) - rect->localMin;
}

void Thumbstick::onFrame() {
    Input* input = world().service<Input>();
    if (!input) return;
    const Pointer* finger = held() ? input->pointer(finger_) : nullptr;
    if (held() && (!finger || !finger->held)) {
        letGo();
        finger = nullptr;
    }
    if (!held()) {
        for (const Pointer& p : input->pointers()) {
            if (!p.down || !p.held || !takes(p)) continue;
            const std::optional<Vec2> at = local(p.pressedAt);
            if (!at) continue;
            finger_ = p.id;
            finger = &p;
            centre_ = *at;
            break;
        }
    }
    if (!finger) {
        hide();
        return;
    }

    UiRect* ring = base ? base->get<UiRect>() : nullptr;
    const float reach = ring ? std::max(ring->sizeDelta.x * 0.5f, 1.0f) : 100.0f;
    const Vec2 offset = local(finger->position).value_or(centre_) - centre_;
    const float length = std::hypot(offset.x, offset.y);
    const Vec2 clamped = length > reach ? offset * (reach / length) : offset;
    tilt_ = clamped * (1.0f / reach);
    if (std::hypot(tilt_.x, tilt_.y) < deadZone) tilt_ = {};
    input->setStickAxis("Horizontal", tilt_.x);
    input->setStickAxis("Vertical", tilt_.y);

    if (ring) {
        ring->anchoredPosition = centre_;
        ring->gameObject().setActive(true);
    }
    if (UiRect* disc = knob ? knob->get<UiRect>() : nullptr) disc->anchoredPosition = clamped;
}

void Thumbstick::letGo() {
    const bool wasHeld = held();
    finger_ = -1;
    tilt_ = {};
    if (wasHeld) {
        if (Input* input = world().service<Input>()) {
            input->setStickAxis("Horizontal", 0);
            input->setStickAxis("Vertical", 0);
        }
    }
    hide();
}

void Thumbstick::hide() {
    if (GameObject* ring = base.get()) ring->setActive(false);
}

bool thumbstickTakes(const World& world, const Pointer& pointer) {
    for (const Thumbstick* stick : world.findObjectsOfType<Thumbstick>())
        if (stick->takes(pointer)) return true;
    return false;
}

}  // namespace engine
