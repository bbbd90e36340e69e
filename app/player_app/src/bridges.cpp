#include "bridges.h"

#include <algorithm>
#include <set>

#include "engine/audio/audio.h"
#include "engine/input/input.h"
#include "engine/runtime/ad_platform.h"
#include "engine/ui/layout.h"
#include "frame_parts.h"
#include "window_input.h"

namespace app {

namespace {

// What a click or a finger landing here does to an ad drawn over the game; true when the ad
// took it, so the game never sees it.
bool adTakes(engine::AdPlatform& ads, int x, int y, int width, int height) {
    const view::AdLayout layout = view::layoutAds(ads.network().screen(), width, height);
    const view::AdLayout::View* hitView = nullptr;
    switch (view::adHitAt(layout, {float(x), float(y)}, &hitView)) {
        case view::AdHit::Close:
            ads.network().closeFullscreen();
            return true;
        case view::AdHit::Fullscreen:
            ads.network().clickFullscreen();
            return true;
        case view::AdHit::View:
            ads.network().clickView(hitView->format, hitView->unit);
            return true;
        case view::AdHit::None:
            break;
    }
    return false;
}

WindowTouch::Kind touchKind(player::TouchEvent::Kind kind) {
    switch (kind) {
        case player::TouchEvent::Kind::Down:
            return WindowTouch::Kind::Down;
        case player::TouchEvent::Kind::Move:
            return WindowTouch::Kind::Move;
        case player::TouchEvent::Kind::Up:
            break;
    }
    return WindowTouch::Kind::Up;
}

}  // namespace

void feedInput(engine::World& world, const player::InputFrame& frame, int width, int height) {
    const player::MouseState& mouse = frame.mouse;
    WindowInput in;
    in.keysDown = frame.keysDown;
    in.keysUp = frame.keysUp;
    in.mouseX = mouse.x;
    in.mouseY = mouse.y;
    in.leftPressed = mouse.pressed(player::MouseButton::Left);
    in.leftReleased = mouse.released(player::MouseButton::Left);
    auto* ads = world.service<engine::AdPlatform>();
    if (in.leftPressed && ads) in.pointerTaken = adTakes(*ads, mouse.x, mouse.y, width, height);
    for (const player::TouchEvent& t : frame.touches) {
        // A finger the ad took never reaches the game: its later moves and lift find no press.
        if (t.kind == player::TouchEvent::Kind::Down && ads &&
            adTakes(*ads, t.x, t.y, width, height))
            continue;
        in.touches.push_back({t.finger, touchKind(t.kind), t.x, t.y});
    }
    feedWindowInput(world, in, width, height);
}

void SoundBridge::update(engine::World& world) {
    auto* audio = world.service<engine::AudioSystem>();
    if (!audio) return;
    const float master = audio->masterVolume();
    out_.setMasterVolume(master);
    std::set<std::uint64_t> live;
    for (const engine::Voice& voice : audio->voices()) {
        live.insert(voice.id);
        // A known voice is left playing; its volume and pitch are not sent again.
        if (slots_.contains(voice.id)) continue;
        int slot = -1;
        // Takes the lowest device voice not in the map: with 0 and 2 taken, the new one gets 1.
        for (int s = 0; s < player::Mixer::kVoices && slot < 0; ++s) {
            const bool taken = std::any_of(slots_.begin(), slots_.end(),
                                           [s](const auto& entry) { return entry.second == s; });
            if (!taken) slot = s;
        }
        if (slot < 0) continue;  // every device voice busy: this one stays silent
        // The engine's volume already holds the master volume; the device applies it instead,
        // so a change of master reaches voices that are already playing.
        const float volume = master > 0 ? std::clamp(voice.volume / master, 0.0f, 1.0f) : 0.0f;
        // A voice at 0.3 under a master of 0.5 goes out as 0.6, which the device's master brings
        // back to 0.3.
        out_.play(slot, voice.clip, volume, voice.pitch, voice.loop);
        slots_[voice.id] = slot;
    }
    // Ended voices are stopped after the new ones start, so a slot freed here can be used from the
    // next update on.
    for (auto it = slots_.begin(); it != slots_.end();) {
        if (live.contains(it->first)) {
            ++it;
        } else {
            out_.stop(it->second);
            it = slots_.erase(it);
        }
    }
}

void SoundBridge::stopAll() {
    out_.stopAll();
    // The map is emptied with the device, or a later update would take silenced voices for playing
    // ones.
    slots_.clear();
}

}  // namespace app
