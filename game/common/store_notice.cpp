#include "game/common/store_notice.h"

#include <utility>

#include "engine/base/log.h"
#include "engine/ui/immediate.h"
#include "engine/ui/layout.h"
#include "game/common/services.h"

namespace game {

engine::Ref<StoreNotice> StoreNotice::instance;

void StoreNotice::describe(engine::TypeBuilder<StoreNotice>& t) {
    t.field("line", &StoreNotice::line);
    t.field("seconds", &StoreNotice::seconds);
    t.operation("Hide", &StoreNotice::Hide);
}

void StoreNotice::show(std::string text) {
    engine::World* world = engine::World::current();
    if (!world) return;
    engine::logWarning("on screen: {}", text);
    StoreNotice* notice = instance.get();
    if (!notice || &notice->world() != world) {
        engine::GameObject& object = world->createObject("StoreNotice");
        world->keepAcrossScenes(object);
        notice = &object.add<StoreNotice>();
        instance = engine::Ref<StoreNotice>(notice);
    }
    notice->line = std::move(text);
    notice->cancelInvoke("Hide");
    notice->gameObject().setActive(true);
    // Real time: a refusal in a paused menu must still go away.
    notice->invokeRealtime("Hide", notice->seconds, [self = engine::Ref<StoreNotice>(notice)] {
        if (StoreNotice* me = self.get()) me->Hide();
    });
}

std::string StoreNotice::shown() {
    StoreNotice* notice = instance.get();
    if (!notice || &notice->world() != engine::World::current() || !notice->isActiveAndEnabled())
        return {};
    return notice->line;
}

void StoreNotice::onEnable() {
    auto* gui = world().service<engine::ImmediateGui>();
    if (!gui) return;
    gui->add(*this, [self = engine::Ref<StoreNotice>(this)](engine::ImmediateGui& g) {
        StoreNotice* me = self.get();
        if (!me || me->line.empty()) return;
        engine::Vec2 screen{1280, 720};
        if (auto* layout = me->world().service<engine::UiLayout>()) screen = layout->screenSize();
        const float height = screen.y * 0.07f;
        // Across the top of the screen, under nothing the scenes put there.
        g.label(
            {0, screen.y - height * 2, screen.x, height}, me->line, height * 0.5f,
            engine::Color::white(),
            engine::TextAlignment{engine::VerticalAlign::Middle, engine::HorizontalAlign::Center});
    });
}

void StoreNotice::onDisable() {
    if (auto* gui = world().service<engine::ImmediateGui>()) gui->remove(*this);
}

void StoreNotice::Hide() {
    gameObject().setActive(false);
}

bool saveTogether(const std::function<void()>& writes, const std::string& refusal) {
    const engine::Status saved = settings().writeTogether(writes);
    if (saved) return true;
    StoreNotice::show(refusal);
    return false;
}

}  // namespace game
