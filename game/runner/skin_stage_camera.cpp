#include "game/runner/skin_stage_camera.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/ui/layout.h"

namespace game {

float SkinStageCamera::fieldOfViewFor(const engine::Canvas& canvas, engine::Vec2 screen,
                                      float referenceFieldOfView) {
    const float scale = canvas.scaleFactor(screen);
    if (scale <= 0 || screen.y <= 0 || canvas.referenceHeight <= 0) return referenceFieldOfView;
    // A metre of the stage covers (height / 2) / tan(view / 2) pixels per unit of depth; the
    // cards cover `scale` pixels a canvas unit. Matching the two at the reference size and here:
    // tan(view / 2) = tan(reference / 2) * (height / reference height) / scale.
    constexpr float kDegrees = 180.0f / std::numbers::pi_v<float>;
    const float half =
        std::tan(referenceFieldOfView / 2 / kDegrees) * (screen.y / canvas.referenceHeight) / scale;
    return std::clamp(2 * std::atan(half) * kDegrees, 1.0f, 170.0f);
}

void SkinStageCamera::onFrame() {
    auto* camera = gameObject().get<engine::Camera>();
    auto* layout = world().service<engine::UiLayout>();
    const engine::Canvas* shown = canvas.get();
    if (!camera || !layout || !shown) return;
    camera->fieldOfView = fieldOfViewFor(*shown, layout->screenSize(), referenceFieldOfView);
}

}  // namespace game
