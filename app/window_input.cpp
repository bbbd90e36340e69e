#include "window_input.h"

#include "engine/input/input.h"
#include "engine/ui/layout.h"

namespace app {

void feedWindowInput(engine::World& world, const WindowInput& in, int width, int height) {
    auto* input = world.service<engine::Input>();
    if (auto* layout = world.service<engine::UiLayout>())
        layout->setScreenSize({float(width), float(height)});
    if (!input) return;
    input->setScreenSize(width, height);
    for (const std::string& key : in.keysDown)
        input->pressKey(key);
    for (const std::string& key : in.keysUp)
        input->releaseKey(key);
    if (in.pointerTaken) return;

    // The engine counts pixels from the bottom-left.
    const engine::Vec2 point{float(in.mouseX), float(height - in.mouseY)};
    if (in.leftPressed)
        input->pointerPress(point);
    else
        input->pointerMove(point);
    if (in.leftReleased) input->pointerRelease();
}

}  // namespace app
