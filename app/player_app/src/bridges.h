// The two ways the window reaches the engine and back: input events into engine::Input (with
// the simulated ads taking the clicks that land on them), and the engine's voices out to the
// sound device.
#pragma once

#include <cstdint>
#include <map>

#include "engine/core/world.h"
#include "player/audio.h"
#include "player/window.h"

namespace app {

// Feeds one poll of window input to the world's Input and UI layout. Clicks on a full-screen
// ad or a banner go to the ad network instead of the game.
void feedInput(engine::World& world, const player::InputFrame& frame, int width, int height);

// Mirrors the engine's logical voices on the device: new ones start, ended ones stop.
class SoundBridge {
  public:
    explicit SoundBridge(player::AudioOut& out) : out_(out) {}
    void update(engine::World& world);
    void stopAll();

  private:
    player::AudioOut& out_;
    std::map<std::uint64_t, int> slots_;  // engine voice id -> device voice
};

}  // namespace app
