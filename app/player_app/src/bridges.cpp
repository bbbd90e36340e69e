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

void feedInput(engine::World& world, const player::InputFrame& frame, int width, int height) {
    const player::MouseState& mouse = frame.mouse;
    WindowInput in{frame.keysDown,
                   frame.keysUp,
                   mouse.x,
                   mouse.y,
                   mouse.pressed(player::MouseButton::Left),
                   mouse.released(player::MouseButton::Left)};
    auto* ads = world.service<engine::AdPlatform>();
    if (in.leftPressed && ads) {
        const view::AdLayout layout = view::layoutAds(ads->network().screen(), width, height);
        const view::AdLayout::View* hitView = nullptr;
        switch (view::adHitAt(layout, {float(mouse.x), float(mouse.y)}, &hitView)) {
            case view::AdHit::Close:
                ads->network().closeFullscreen();
                in.pointerTaken = true;
                break;
            case view::AdHit::Fullscreen:
                ads->network().clickFullscreen();
                in.pointerTaken = true;
                break;
            case view::AdHit::View:
                ads->network().clickView(hitView->format, hitView->unit);
                in.pointerTaken = true;
                break;
            case view::AdHit::None:
                break;
        }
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
        if (slots_.contains(voice.id)) continue;
        int slot = -1;
        for (int s = 0; s < player::Mixer::kVoices && slot < 0; ++s) {
            const bool taken = std::any_of(slots_.begin(), slots_.end(),
                                           [s](const auto& entry) { return entry.second == s; });
            if (!taken) slot = s;
        }
        if (slot < 0) continue;  // every device voice busy: this one stays silent
        // The engine's volume already holds the master volume; the device applies it instead,
        // so a change of master reaches voices that are already playing.
        const float volume = master > 0 ? std::clamp(voice.volume / master, 0.0f, 1.0f) : 0.0f;
        out_.play(slot, voice.clip, volume, voice.pitch, voice.loop);
        slots_[voice.id] = slot;
    }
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
    slots_.clear();
}

}  // namespace app
