#include "engine/input/input.h"

#include <algorithm>
#include <cctype>

#include "engine/base/log.h"
#include "engine/input/key_names.h"

namespace engine {

std::string Input::normalized(std::string_view name) {
    std::string out(name);
    // The cast to unsigned char is needed because std::tolower is undefined for negative values,
    // which a plain char can hold.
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
    // A repeated press while the key is held inserts nothing, so auto-repeat does not raise the
    // down flag again.
    if (held_.insert(k).second) down_.insert(std::move(k));
}

void Input::releaseKey(std::string_view name) {
    std::string k = normalized(name);
    if (held_.erase(k) > 0) up_.insert(std::move(k));
}

float Input::keyAxis(std::string_view negative1, std::string_view negative2,
                     std::string_view positive1, std::string_view positive2) const {
    float v = 0;
    // Names passed here must be lower case, as held_ stores normalized names. Two keys for one
    // side count once, and opposite sides cancel: "a" with "left" gives -1, "a" with "d" gives 0.
    if (held_.contains(negative1) || held_.contains(negative2)) v -= 1;
    if (held_.contains(positive1) || held_.contains(positive2)) v += 1;
    return v;
}

float Input::axis(std::string_view name) const {
    if (auto it = overrides_.find(name); it != overrides_.end()) return it->second;
    float keys = 0;
    if (name == "Horizontal")
        keys = keyAxis("a", "left", "d", "right");
    else if (name == "Vertical")
        keys = keyAxis("s", "down", "w", "up");
    if (name == "Horizontal" || name == "Vertical") {
        const auto stick = stick_.find(name);
        return std::clamp(keys + (stick == stick_.end() ? 0.0f : stick->second), -1.0f, 1.0f);
    }
    if (warnedAxes_.insert(std::string(name)).second)
        logWarning("input has no axis named \"{}\" (there are Horizontal and Vertical)", name);
    return 0;
}

void Input::setAxisOverride(std::string_view name, float value) {
    overrides_[std::string(name)] = std::clamp(value, -1.0f, 1.0f);
}

void Input::setStickAxis(std::string_view name, float value) {
    stick_[std::string(name)] = std::clamp(value, -1.0f, 1.0f);
}

void Input::clearAxisOverride(std::string_view name) {
    if (auto it = overrides_.find(name); it != overrides_.end()) overrides_.erase(it);
}

const Pointer* Input::pointer(int id) const {
    for (const Pointer& p : pointers_)
        if (p.id == id) return &p;
    return nullptr;
}

Pointer* Input::find(int id) {
    for (Pointer& p : pointers_)
        if (p.id == id) return &p;
    return nullptr;
}

void Input::pointerPress(int id, Vec2 position, bool touch) {
    Pointer* p = find(id);
    if (p && p->held) {
        pointerMove(id, position);
        return;
    }
    if (!p) {
        pointers_.push_back({});
        p = &pointers_.back();
        p->id = id;
    }
    // A new press starts where it lands: no jump in delta, whoever held this id before.
    p->touch = touch;
    p->down = true;
    p->held = true;
    p->position = position;
    p->pressedAt = position;
    edges_.push_back({id, true, position});
    if (primary_ < 0) {
        primary_ = id;
        pointerDown_ = true;
        pointerHeld_ = true;
        pointerPosition_ = position;
    }
}

void Input::pointerMove(int id, Vec2 position) {
    Pointer* p = find(id);
    if (p && p->held) {
        p->delta = p->delta + (position - p->position);
        p->position = position;
    } else if (id != kMousePointer) {
        return;
    }
    // The primary follows its own pointer, and the mouse while nothing is held.
    if (primary_ == id || (primary_ < 0 && id == kMousePointer)) {
        pointerDelta_ = pointerDelta_ + (position - pointerPosition_);
        pointerPosition_ = position;
    }
}

void Input::pointerRelease(int id) {
    Pointer* p = find(id);
    if (!p || !p->held) return;
    p->held = false;
    p->up = true;
    edges_.push_back({id, false, p->position});
    if (primary_ == id) {
        primary_ = -1;
        pointerHeld_ = false;
        pointerUp_ = true;
    }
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
    edges_.clear();
    std::erase_if(pointers_, [](const Pointer& p) { return !p.held; });
    for (Pointer& p : pointers_) {
        p.down = false;
        p.up = false;
        p.delta = {};
    }
}

}  // namespace engine
