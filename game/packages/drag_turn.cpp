/*
 * Converts a sideways pointer drag into a turn of the object about the world's vertical, deciding
 * at the press whether the drag counts and holding that answer until release.
 */
#include "game/packages/drag_turn.h"

#include "engine/input/input.h"
#include "engine/ui/layout.h"
#include "game/packages/animal_controller.h"

namespace game {

void DragTurn::describe(engine::TypeBuilder<DragTurn>& t) {
    t.field("degreesPerScreenWidth", &DragTurn::degreesPerScreenWidth);
}

void DragTurn::onFrame() {
    auto* input = world().service<engine::Input>();
    if (!input) return;
    if (input->pointerDown()) {
        auto* layout = world().service<engine::UiLayout>();
        dragging_ = !layout || !layout->topmostButtonAt(input->pointerPosition());
    }
    if (!input->pointerHeld()) dragging_ = false;
    if (!dragging_) return;
    auto* controller = gameObject().get<AnimalController>();
    // An object without a controller still turns.
    if (controller && !controller->isActiveAndEnabled()) return;
    const float dx = input->pointerDelta().x;
    if (dx == 0) return;
    // On a screen 1920 wide, a move of 192 at 180 degrees per width turns 18 degrees; the max
    // keeps a zero width from dividing.
    const float degrees =
        dx / static_cast<float>(std::max(1, input->screenWidth())) * degreesPerScreenWidth;
    gameObject().setRotation(engine::Quat::angleAxis(degrees, engine::Vec3::up()) *
                             gameObject().rotation());
}

}  // namespace game
