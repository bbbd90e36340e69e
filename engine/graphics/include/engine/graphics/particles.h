// Particle effects, shown by the player as a simple coloured burst. Tracks only whether the
// effect is playing and for how long (in game time); the look is the player's.
#pragma once

#include "engine/base/math.h"
#include "engine/core/reflection.h"

namespace engine {

class ParticleEffect : public Behaviour {
    MENAGERIE_BEHAVIOUR(ParticleEffect)

    Color color = Color::white();
    float size = 1;
    float duration = 1;  // seconds of one burst
    bool loop = false;
    bool playOnEnable = true;

    void play();  // from the beginning, also when already playing
    void stop();
    bool isPlaying() const { return playing_; }
    float elapsed() const { return elapsed_; }  // seconds into the current burst
    float progress() const { return duration > 0 ? clamp01(elapsed_ / duration) : 1; }

    void onEnable() override;
    void onDisable() override { stop(); }
    void onFrame() override;

    static void describe(TypeBuilder<ParticleEffect>& t) {
        t.field("color", &ParticleEffect::color);
        t.field("size", &ParticleEffect::size);
        t.field("duration", &ParticleEffect::duration);
        t.field("loop", &ParticleEffect::loop);
        t.field("playOnEnable", &ParticleEffect::playOnEnable);
        t.operation("Play", &ParticleEffect::play);
        t.operation("Stop", &ParticleEffect::stop);
    }

  private:
    bool playing_ = false;
    float elapsed_ = 0;
};

}  // namespace engine
