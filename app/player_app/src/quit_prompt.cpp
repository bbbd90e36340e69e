/*
 * Holds back a quit until the player confirms it, and draws the question. onGameQuit raises the
 * shown flag, handle turns later input into an answer, and draw paints only while the flag is set.
 * The card and button rectangles are computed from the window size on each call, so clicks and
 * drawing agree when both get the same size.
 */
#include "quit_prompt.h"

#include "frame_parts.h"

namespace app {

namespace {
const engine::Color kShade{0, 0, 0, 0.55f};
const engine::Color kCard{0.13f, 0.19f, 0.26f, 1};
const engine::Color kTitle{1, 0.82f, 0.35f, 1};
const engine::Color kYes{0.85f, 0.3f, 0.27f, 1};
const engine::Color kNo{0.3f, 0.62f, 0.36f, 1};
}  // namespace

bool QuitPrompt::onGameQuit(bool byBackKey) {
    if (!byBackKey) return true;
    shown_ = true;
    return false;
}

QuitPrompt::Answer QuitPrompt::handle(const player::InputFrame& input, int width, int height) {
    if (!shown_) return Answer::None;
    Answer answer = Answer::None;
    // Keys are tested before the mouse, and the quit keys before "n", so one poll yields a single
    // answer even if several arrive together.
    if (input.keyPressed("escape") || input.keyPressed("y") || input.keyPressed("return"))
        answer = Answer::Quit;
    else if (input.keyPressed("n"))
        answer = Answer::Stay;
    else if (input.mouse.pressed(player::MouseButton::Left)) {
        const view::Vec2 at{float(input.mouse.x), float(input.mouse.y)};
        if (view::rectContains(yesButton(width, height), at))
            answer = Answer::Quit;
        else if (view::rectContains(noButton(width, height), at))
            answer = Answer::Stay;
    }
    // Only Stay takes the question down; after Quit it remains shown, and leaving is up to the
    // caller.
    if (answer == Answer::Stay) shown_ = false;
    return answer;
}

player::Rect QuitPrompt::card(int width, int height) {
    const float w = 420, h = 200;
    // Centred: in 1280 by 720 the card starts at (430, 260).
    return {(width - w) / 2, (height - h) / 2, w, h};
}

player::Rect QuitPrompt::yesButton(int width, int height) {
    const player::Rect c = card(width, height);
    // For that card the Yes button starts at (470, 380) and ends at x = 620.
    return {c.x + c.w / 2 - 170, c.y + c.h - 80, 150, 56};
}

player::Rect QuitPrompt::noButton(int width, int height) {
    const player::Rect c = card(width, height);
    // No starts at x = 660, leaving 40 pixels between the buttons and 40 to the card's right edge.
    return {c.x + c.w / 2 + 20, c.y + c.h - 80, 150, 56};
}

void QuitPrompt::draw(player::Renderer2D& r2d, int width, int height) const {
    if (!shown_) return;
    // The translucent shade covers the window first, so the game stays visible but dimmed behind
    // the card.
    r2d.rect({0, 0, float(width), float(height)}, kShade);
    const player::Rect c = card(width, height);
    r2d.roundedRect(c, 16, kCard);
    r2d.text("Quit the game?", {c.x, c.y + 24, c.w, 60}, 34, kTitle, player::HAlign::Center,
             player::VAlign::Middle, true);
    const player::Rect yes = yesButton(width, height), no = noButton(width, height);
    r2d.roundedRect(yes, 12, kYes);
    r2d.text("Yes", yes, 26, engine::Color::white(), player::HAlign::Center, player::VAlign::Middle,
             true);
    r2d.roundedRect(no, 12, kNo);
    r2d.text("No", no, 26, engine::Color::white(), player::HAlign::Center, player::VAlign::Middle,
             true);
}

}  // namespace app
