/*
 * Advances an effect's playback time each frame while it plays, then wraps or stops at its
 * duration.
 */
#include <cmath>

#include "engine/graphics/particles.h"

#include "engine/core/time.h"

namespace engine {

void ParticleEffect::play() {
    playing_ = true;
    elapsed_ = 0;
}

void ParticleEffect::stop() {
    playing_ = false;
    elapsed_ = 0;
}

void ParticleEffect::onEnable() {
    if (playOnEnable) play();
}

void ParticleEffect::onFrame() {
    if (!playing_) return;
    elapsed_ += time().deltaTime;
    if (elapsed_ < duration) return;
    // Wrapping keeps the overshoot: 2.5 with duration 2 continues at 0.5. Zero duration stops,
    // avoiding fmod by zero.
    if (loop && duration > 0)
        elapsed_ = std::fmod(elapsed_, duration);
    else
        stop();
}

}  // namespace engine
