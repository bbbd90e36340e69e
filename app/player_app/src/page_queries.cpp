#include "page_queries.h"

#ifdef __EMSCRIPTEN__
#include <emscripten/emscripten.h>
#endif

#include <fmt/format.h>
#include <string>

#include "engine/content/scene_manager.h"
#include "engine/runtime/ad_platform.h"
#include "engine/runtime/settings_service.h"
#include "engine/ui/layout.h"
#include "headless/targets.h"

namespace app {
namespace {
engine::Engine* answering = nullptr;
std::string answer;  // the last answer, alive until the next query
}  // namespace

void answerPageQueriesFrom(engine::Engine* engine) {
    answering = engine;
}

}  // namespace app

#ifdef __EMSCRIPTEN__
extern "C" {

// The element a scenario target names, as {"x","y","w","h"} in canvas pixels from the top-left,
// or "null" when it is missing or not shown.
EMSCRIPTEN_KEEPALIVE const char* menagerie_ui_rect(const char* target) {
    app::answer = "null";
    if (!app::answering) return app::answer.c_str();
    engine::World& world = app::answering->world();
    auto* layout = world.service<engine::UiLayout>();
    engine::Result<app::Target> found = app::resolveTarget(world, target);
    if (!layout || !found || !found->object->activeInHierarchy()) return app::answer.c_str();
    const auto rect = layout->rectOf(*found->object);
    if (!rect) return app::answer.c_str();
    const engine::Vec2 low = rect->min(), high = rect->max();
    const float height = layout->screenSize().y;
    app::answer = fmt::format(R"({{"x":{},"y":{},"w":{},"h":{}}})", low.x, height - high.y,
                              high.x - low.x, high.y - low.y);
    return app::answer.c_str();
}

EMSCRIPTEN_KEEPALIVE const char* menagerie_scene() {
    app::answer = app::answering ? app::answering->scenes().activeSceneName() : "";
    return app::answer.c_str();
}

// 1 while a full-screen ad covers the game (taps then go to the ad).
EMSCRIPTEN_KEEPALIVE int menagerie_ad_showing() {
    engine::AdNetwork* ads = app::answering ? engine::adNetwork() : nullptr;
    return ads && ads->screen().fullscreen ? 1 : 0;
}

// Where the object a scenario target names stands in the world, as {"x","y","z"}, or "null".
EMSCRIPTEN_KEEPALIVE const char* menagerie_position(const char* target) {
    app::answer = "null";
    if (!app::answering) return app::answer.c_str();
    engine::Result<app::Target> found = app::resolveTarget(app::answering->world(), target);
    if (!found) return app::answer.c_str();
    const engine::Vec3 p = found->object->position();
    app::answer = fmt::format(R"({{"x":{},"y":{},"z":{}}})", p.x, p.y, p.z);
    return app::answer.c_str();
}

EMSCRIPTEN_KEEPALIVE int menagerie_stored_int(const char* key) {
    return app::answering ? engine::settings().getInt(key) : 0;
}

}  // extern "C"
#endif
