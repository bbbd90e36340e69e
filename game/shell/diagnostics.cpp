#include "game/shell/diagnostics.h"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

#include "engine/input/input.h"
#include "engine/input/key_names.h"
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
    if (input && input->keyDown(engine::keys::kEscape))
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
    engine::Ref<fpsDisplay> self(this);
    gui->add(*this, [self](engine::ImmediateGui& g) {
        fpsDisplay* me = self.get();
        if (!me) return;
        engine::Vec2 screen{1280, 720};
        if (auto* layout = me->world().service<engine::UiLayout>()) screen = layout->screenSize();
        const float w = screen.x, h = screen.y;
        float ms = me->deltaTime * 1000.0f;
        float fps = me->deltaTime > 0 ? 1.0f / me->deltaTime : 0.0f;
        // Small, in a thin strip along the top-left corner that no scene puts a button in
        // (our UI coordinates start at the bottom); the same size in portrait and landscape.
        const float rectHeight = std::max(12.0f, std::min(w, h) / 45.0f);
        g.label({4, h - rectHeight, std::min(w * 0.3f, rectHeight * 12), rectHeight},
                fmt::format("{:.1f} ms ({:.0f} fps)", ms, fps), rectHeight * 0.85f,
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
