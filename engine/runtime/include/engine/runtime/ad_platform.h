// The simulated ad network and its fake UTC clock as a service of the world: advanced by real
// time at the start of every frame, so its events reach the game on the main thread.
#pragma once

#include "engine/ads/ad_network.h"
#include "engine/core/world.h"

namespace engine {

class AdPlatform : public Service {
  public:
    explicit AdPlatform(AdNetworkConfig config = {}) : network_(std::move(config)) {}
    AdNetwork& network() { return network_; }
    UtcClock& clock() { return clock_; }
    void frameStart(World& world) override {
        const double dt = world.time().unscaledDeltaTime;
        clock_.advance(dt);
        network_.advance(dt);
    }

  private:
    AdNetwork network_;
    UtcClock clock_;
};

// The ad network of the current world, or null.
AdNetwork* adNetwork();
UtcClock* utcClock();

}  // namespace engine
