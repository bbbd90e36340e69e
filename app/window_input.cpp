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
    // The engine counts pixels from the bottom-left.
    const auto at = [height](int x, int y) { return engine::Vec2{float(x), float(height - y)}; };
    if (!in.pointerTaken) {
        const engine::Vec2 point = at(in.mouseX, in.mouseY);
        if (in.leftPressed)
            input->pointerPress(point);
        else
            input->pointerMove(point);
        if (in.leftReleased) input->pointerRelease();
    }
    for (const WindowTouch& t : in.touches) {
        switch (t.kind) {
            case WindowTouch::Kind::Down:
                input->pointerPress(t.finger, at(t.x, t.y), true);
                break;
            case WindowTouch::Kind::Move:
                input->pointerMove(t.finger, at(t.x, t.y));
                break;
            case WindowTouch::Kind::Up:
                input->pointerMove(t.finger, at(t.x, t.y));
                input->pointerRelease(t.finger);
                break;
        }
    }
}

}  // namespace app
