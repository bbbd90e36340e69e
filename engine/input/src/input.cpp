#include "engine/input/input.h"

#include <algorithm>
#include <cctype>

#include "engine/base/log.h"
#include "engine/input/key_names.h"

namespace engine {

std::string Input::normalized(std::string_view name) {
    std::string out(name);
    for (char& c : out)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

// A name that is no key is never pressed, whatever a feeder sent under it; it is said once,
// so the typo is found.
bool Input::asked(const std::set<std::string, std::less<>>& keys, std::string_view name) const {
    const std::string k = normalized(name);
    if (isKeyName(k)) return keys.contains(k);
    if (warnedKeys_.insert(k).second) logWarning("{}", unknownKeyMessage(name));
    return false;
}

bool Input::keyDown(std::string_view name) const {
    return asked(down_, name);
}
bool Input::key(std::string_view name) const {
    return asked(held_, name);
}
bool Input::keyUp(std::string_view name) const {
    return asked(up_, name);
}

void Input::pressKey(std::string_view name) {
    std::string k = normalized(name);
    if (held_.insert(k).second) down_.insert(std::move(k));
}

void Input::releaseKey(std::string_view name) {
    std::string k = normalized(name);
    if (held_.erase(k) > 0) up_.insert(std::move(k));
}

float Input::keyAxis(std::string_view negative1, std::string_view negative2,
                     std::string_view positive1, std::string_view positive2) const {
    float v = 0;
    if (held_.contains(negative1) || held_.contains(negative2)) v -= 1;
    if (held_.contains(positive1) || held_.contains(positive2)) v += 1;
    return v;
}

float Input::axis(std::string_view name) const {
    if (auto it = overrides_.find(name); it != overrides_.end()) return it->second;
    if (name == "Horizontal") return keyAxis("a", "left", "d", "right");
    if (name == "Vertical") return keyAxis("s", "down", "w", "up");
    if (warnedAxes_.insert(std::string(name)).second)
        logWarning("input has no axis named \"{}\" (there are Horizontal and Vertical)", name);
    return 0;
}

void Input::setAxisOverride(std::string_view name, float value) {
    overrides_[std::string(name)] = std::clamp(value, -1.0f, 1.0f);
}

void Input::clearAxisOverride(std::string_view name) {
    if (auto it = overrides_.find(name); it != overrides_.end()) overrides_.erase(it);
}

void Input::pointerPress(Vec2 position) {
    if (!pointerHeld_) {
        pointerDown_ = true;
        pointerHeld_ = true;
        pointerPosition_ = position;  // a new touch starts where it lands: no jump in delta
        return;
    }
    pointerMove(position);
}

void Input::pointerMove(Vec2 position) {
    pointerDelta_ = pointerDelta_ + (position - pointerPosition_);
    pointerPosition_ = position;
}

void Input::pointerRelease() {
    if (!pointerHeld_) return;
    pointerHeld_ = false;
    pointerUp_ = true;
}

void Input::setScreenSize(int width, int height) {
    screenWidth_ = std::max(width, 1);
    screenHeight_ = std::max(height, 1);
}

void Input::frameEnd(World&) {
    down_.clear();
    up_.clear();
    pointerDown_ = false;
    pointerUp_ = false;
    pointerDelta_ = {};
}

}  // namespace engine
