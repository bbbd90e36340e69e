/*
 * Mixes a fixed set of voices into one mono float buffer. play points a voice at a cached clip and
 * mix advances it, adding its samples until the clip ends or the voice is stopped. A voice without
 * a clip is silent, so the clip pointer also serves as the playing flag.
 */
#include <algorithm>
#include <cmath>

#include "player/audio.h"

namespace player {

// Synthesizes a clip on first use; later calls with that name reuse it.
const Clip& Mixer::ensureClip(const std::string& name) {
    auto it = clips_.find(name);
    if (it == clips_.end()) {
        it = clips_.emplace(name, std::make_shared<const Clip>(synthesizeClip(name))).first;
    }
    return *it->second;
}

// Restarts the voice even if it was busy. An out-of-range voice is ignored before any clip is
// built.
void Mixer::play(int voice, const std::string& clip, float volume, float pitch, bool loop) {
    if (voice < 0 || voice >= kVoices) return;
    ensureClip(clip);
    Voice& v = voices_[std::size_t(voice)];
    v.clip = clips_.at(clip);
    v.position = 0;
    // Non-finite numbers from callers would poison the whole mix; treat them as defaults.
    v.volume = std::isfinite(volume) ? std::clamp(volume, 0.0f, 1.0f) : 0.0f;
    v.pitch = std::isfinite(pitch) ? std::clamp(pitch, 0.05f, 8.0f) : 1.0f;
    v.loop = loop;
}

void Mixer::stop(int voice) {
    if (voice >= 0 && voice < kVoices) voices_[std::size_t(voice)].clip.reset();
}

void Mixer::stopAll() {
    for (Voice& v : voices_)
        v.clip.reset();
}

bool Mixer::isPlaying(int voice) const {
    return voice >= 0 && voice < kVoices && voices_[std::size_t(voice)].clip != nullptr;
}

void Mixer::setMasterVolume(float volume) {
    master_ = std::clamp(volume, 0.0f, 1.0f);
}

void Mixer::mix(float* out, int frames) {
    std::fill(out, out + frames, 0.0f);
    for (Voice& v : voices_) {
        if (!v.clip || v.clip->samples.empty()) {
            v.clip.reset();
            continue;
        }
        const std::vector<float>& s = v.clip->samples;
        auto size = double(s.size());
        for (int i = 0; i < frames; ++i) {
            if (v.position >= size) {
                if (!v.loop) {
                    v.clip.reset();
                    break;
                }
                // Keeps the overshoot so loops don't drift: with 100 samples, 101.5 continues at
                // 1.5.
                v.position = std::fmod(v.position, size);
            }
            // Linear interpolation; a looping voice reads across the seam into the start.
            auto index = std::size_t(v.position);
            float frac = float(v.position - double(index));
            float a = s[index];
            // A one-shot clip fades towards silence after its last sample.
            float b = index + 1 < s.size() ? s[index + 1] : (v.loop ? s[0] : 0.0f);
            out[i] += (a + (b - a) * frac) * v.volume;
            v.position += v.pitch;
        }
    }
    for (int i = 0; i < frames; ++i)
        out[i] = std::clamp(out[i] * master_, -1.0f, 1.0f);
}

}  // namespace player
