// One frame: the 3D view, then the 2D passes over it in the order the player sees them.
#include <cstdio>

#include "engine/runtime/ad_platform.h"
#include "frame_parts.h"
#include "player_app.h"
#include "quit_prompt.h"

namespace app {

struct FrameRenderer::State {
    player::Renderer3D r3d;
    player::ModelDrawer models;
    player::Renderer2D r2d;
    std::unique_ptr<view::SceneDrawer> scene;
};

// Constructor and destructor are defined here because State is a complete type only in this file.
FrameRenderer::FrameRenderer() = default;
FrameRenderer::~FrameRenderer() = default;

player::Status FrameRenderer::init() {
    auto state = std::make_unique<State>();
    if (player::Status s = state->r3d.init(); !s) return s;
    if (player::Status s = state->models.init(); !s) return s;
    // Missing fonts still leave shapes; the reason is worth a line but not a stop.
    if (player::Status s = state->r2d.init(); !s)
        std::fprintf(stderr, "menagerie: %s\n", s.message().c_str());
    state->scene = std::make_unique<view::SceneDrawer>(state->r3d, state->models);
    state_ = std::move(state);
    return player::Status::success();
}

void FrameRenderer::render(engine::World& world, int width, int height, float mouseX,
                           float mouseY) {
    if (!state_ || width <= 0 || height <= 0) return;
    // The 3D pass comes first because it also yields the projected labels that the 2D pass draws.
    const view::ViewResult seen = state_->scene->draw(world, width, height);
    player::Renderer2D& r2d = state_->r2d;
    r2d.begin(width, height);
    view::drawWorldLabels(r2d, seen.labels);
    view::drawMinimaps(r2d, world, width, height);
    view::drawCanvases(r2d, world, width, height, {mouseX, mouseY});
    view::drawImmediateLabels(r2d, world, height);
    if (auto* ads = world.service<engine::AdPlatform>())
        view::drawAds(r2d, view::layoutAds(ads->network().screen(), width, height));
    view::drawHelpLine(r2d, world, width, height);
    r2d.end();
}

// Opens a 2D pass of its own, so it has to follow render for the question to lie over the finished
// frame.
void FrameRenderer::drawQuitPrompt(const QuitPrompt& prompt, int width, int height) {
    if (!state_ || !prompt.shown() || width <= 0 || height <= 0) return;
    state_->r2d.begin(width, height);
    prompt.draw(state_->r2d, width, height);
    state_->r2d.end();
}

void FrameRenderer::drawProblem(const std::string& line, int width, int height) {
    if (!state_ || width <= 0 || height <= 0) return;
    player::Renderer2D& r2d = state_->r2d;
    r2d.begin(width, height);
    r2d.rect({0, 0, float(width), float(height)}, engine::Color{0.13f, 0.19f, 0.26f, 1});
    r2d.text(line, {float(width) * 0.1f, 0, float(width) * 0.8f, float(height)}, 26,
             engine::Color::white(), player::HAlign::Center, player::VAlign::Middle);
    r2d.end();
}

}  // namespace app
