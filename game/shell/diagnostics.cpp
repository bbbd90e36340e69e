/*
 * Quits the application on the back key and reports frame rates in two ways. One behaviour writes
 * the rate of the latest frame into a label; the other smooths the frame time and draws it through
 * a callback registered on enable and removed on disable. Both use unscaled time, so slowing or
 * pausing the game does not distort the figures.
 */
#include "game/shell/diagnostics.h"

#include <cmath>

#include <fmt/format.h>

#include "engine/input/input.h"
#include "engine/ui/immediate.h"
#include "engine/ui/layout.h"
#include "game/common/services.h"

namespace game {

engine::Ref<ram_checker> ram_checker::instanceeed;

void ram_checker::describe(engine::TypeBuilder<ram_checker>& t) {
    t.staticField("instanceeed", &ram_checker::instanceeed);
    t.field("ram_index", &ram_checker::ram_index);
    t.field("Obbjects_on", &ram_checker::Obbjects_on);
    t.field("Obbjects_off", &ram_checker::Obbjects_off);
    t.field("Trees_Parent", &ram_checker::Trees_Parent);
    t.field("Trees_desert", &ram_checker::Trees_desert);
}

void Quit::onFrame() {
    auto* input = world().service<engine::Input>();
    if (input && input->keyDown("escape"))
        if (auto* p = platformService()) p->quit();
}

void frameRates::onFrame() {
    if (engine::Label* label = fpsText.get()) {
        float dt = time().unscaledDeltaTime;
        // A frame of 0.02 s gives "FPS: 50 "; a zero frame time shows 0 instead of dividing by it.
        label->text = fmt::format("FPS: {:.0f} ", dt > 0 ? 1.0f / dt : 0.0f);
    }
}

void fpsDisplay::onEnable() {
    auto* gui = world().service<engine::ImmediateGui>();
    if (!gui) return;
    // The callback keeps a reference it can test, so it draws nothing once the object is gone.
    engine::Ref<fpsDisplay> self(this);
    gui->add(*this, [self](engine::ImmediateGui& g) {
        fpsDisplay* me = self.get();
        if (!me) return;
        engine::Vec2 screen{1280, 720};
        if (auto* layout = me->world().service<engine::UiLayout>()) screen = layout->screenSize();
        int w = static_cast<int>(screen.x), h = static_cast<int>(screen.y);
        float ms = me->deltaTime * 1000.0f;
        float fps = me->deltaTime > 0 ? 1.0f / me->deltaTime : 0.0f;
        // Whole-number division: a height of 720 gives 1440 / 100 = 14, so the strip starts at y =
        // 706.
        int rectHeight = h * 2 / 100;
        // At the screen's top-left corner (our UI coordinates start at the bottom).
        g.label({0, static_cast<float>(h - rectHeight), static_cast<float>(w),
                 static_cast<float>(rectHeight)},
                fmt::format("{:.1f} ms ({:.0f} fps)", ms, fps), static_cast<float>(h * 2 / 20),
                engine::Color::white(),
                engine::TextAlignment{engine::VerticalAlign::Top, engine::HorizontalAlign::Left});
    });
}

void fpsDisplay::onDisable() {
    if (auto* gui = world().service<engine::ImmediateGui>()) gui->remove(*this);
}

void fpsDisplay::onFrame() {
    // Closes a tenth of the gap to the latest frame: from 0, steady 0.02 s frames give 0.002, then
    // 0.0038, so the reading starts near 500 fps and settles towards 50.
    deltaTime += (time().unscaledDeltaTime - deltaTime) * 0.1f;
    if (auto* p = platformService()) p->setTargetFrameRate(300);
}

}  // namespace game
