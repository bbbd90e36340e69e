#include "game/packages/drag_turn.h"

#include "engine/input/input.h"
#include "engine/ui/layout.h"
#include "engine/ui/thumbstick.h"
#include "game/packages/animal_controller.h"

namespace game {

void DragTurn::describe(engine::TypeBuilder<DragTurn>& t) {
    t.field("degreesPerScreenWidth", &DragTurn::degreesPerScreenWidth);
}

void DragTurn::onFrame() {
    auto* input = world().service<engine::Input>();
    if (!input) return;
    const engine::Pointer* drag = dragging_ >= 0 ? input->pointer(dragging_) : nullptr;
    if (!drag || !drag->held) {
        dragging_ = -1;
        drag = nullptr;
        auto* layout = world().service<engine::UiLayout>();
        for (const engine::Pointer& p : input->pointers()) {
            if (!p.down || !p.held) continue;
            if (layout && layout->topmostButtonAt(p.pressedAt)) continue;
            if (engine::thumbstickTakes(world(), p)) continue;
            dragging_ = p.id;
            drag = &p;
            break;
        }
    }
    if (!drag) return;
    auto* controller = gameObject().get<AnimalController>();
    if (controller && !controller->isActiveAndEnabled()) return;
    const float dx = drag->delta.x;
    if (dx == 0) return;
    const float degrees =
        dx / static_cast<float>(std::max(1, input->screenWidth())) * degreesPerScreenWidth;
    gameObject().setRotation(engine::Quat::angleAxis(degrees, engine::Vec3::up()) *
                             gameObject().rotation());
}

}  // namespace game
