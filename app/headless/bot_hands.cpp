// A bot's hands: keys by their caps through the window's key map, the mouse and fingers in
// window pixels, all handed to the game by the window's own input function.
#include <algorithm>

#include "engine/input/input.h"
#include "headless/bot.h"
#include "player/key_map.h"

namespace app {

using namespace engine;

Result<std::string> BotHands::nameOf(std::string_view label) {
    const std::optional<SDL_Keycode> key = player::keyLabelled(std::string(label));
    if (!key) return Status::failure("no key is labelled \"" + std::string(label) + "\"");
    std::string name = player::keyName(*key);
    if (name.empty())
        return Status::failure("the window gives the key \"" + std::string(label) +
                               "\" no name: the game cannot see it");
    return name;
}

Status BotHands::hold(std::string_view label) {
    Result<std::string> name = nameOf(label);
    if (!name) return name.status();
    if (held_.emplace(std::string(label), *name).second) pending_.keysDown.push_back(*name);
    moved_ = true;
    return Status::success();
}

Status BotHands::release(std::string_view label) {
    Result<std::string> name = nameOf(label);
    if (!name) return name.status();
    if (held_.erase(std::string(label)) > 0) pending_.keysUp.push_back(*name);
    moved_ = true;
    return Status::success();
}

Status BotHands::tapKey(std::string_view label) {
    if (Status s = hold(label); !s) return s;
    releaseNext_.emplace_back(label);
    return Status::success();
}

void BotHands::releaseAll() {
    for (const auto& [label, name] : held_)
        pending_.keysUp.push_back(name);
    held_.clear();
    releaseNext_.clear();
    moved_ = true;
    if (pointerHeld_) pointerUp();
    while (!fingers_.empty())
        fingerUp(fingers_.begin()->first);
}

bool BotHands::holding(std::string_view label) const {
    return held_.contains(std::string(label));
}

void BotHands::pointerDown(Vec2 at) {
    moved_ = true;
    pending_.mouseX = int(at.x);
    pending_.mouseY = int(at.y);
    pending_.leftPressed = true;
    pointerHeld_ = true;
}

void BotHands::pointerMove(Vec2 at) {
    moved_ = true;
    pending_.mouseX = int(at.x);
    pending_.mouseY = int(at.y);
}

void BotHands::pointerUp() {
    moved_ = true;
    pending_.leftReleased = true;
    pointerHeld_ = false;
}

void BotHands::tap(Vec2 at) {
    pointerDown(at);
    releasePointerNext_ = true;
}

void BotHands::fingerDown(int finger, Vec2 at) {
    if (fingers_.contains(finger)) {
        fingerMove(finger, at);
        return;
    }
    moved_ = true;
    fingers_[finger] = at;
    pending_.touches.push_back({finger, WindowTouch::Kind::Down, int(at.x), int(at.y)});
}

void BotHands::fingerMove(int finger, Vec2 at) {
    auto it = fingers_.find(finger);
    if (it == fingers_.end()) return;
    moved_ = true;
    it->second = at;
    pending_.touches.push_back({finger, WindowTouch::Kind::Move, int(at.x), int(at.y)});
}

void BotHands::fingerUp(int finger) {
    auto it = fingers_.find(finger);
    if (it == fingers_.end()) return;
    moved_ = true;
    const Vec2 at = it->second;
    fingers_.erase(it);
    pending_.touches.push_back({finger, WindowTouch::Kind::Up, int(at.x), int(at.y)});
}

void BotHands::feed(World& world) {
    if (!moved_) return;  // hands off: scripts' own input commands stay as they are
    const auto* input = world.service<Input>();
    const int w = input ? input->screenWidth() : 1280, h = input ? input->screenHeight() : 720;
    feedWindowInput(world, pending_, w, h);
    // What was tapped goes up before the next frame, so the game sees one frame of it held.
    WindowInput next;
    next.mouseX = pending_.mouseX;
    next.mouseY = pending_.mouseY;
    pending_ = next;
    for (const std::string& label : releaseNext_)
        if (auto it = held_.find(label); it != held_.end()) {
            pending_.keysUp.push_back(it->second);
            held_.erase(it);
        }
    releaseNext_.clear();
    if (releasePointerNext_) {
        pointerUp();
        releasePointerNext_ = false;
    }
    moved_ = !pending_.keysUp.empty() || pending_.leftReleased;
}

}  // namespace app
