/*
 * Computes sound clips from nothing but a name: keywords in the name choose a kind, that kind's
 * recipe fills a mono buffer sample by sample, and the result is scaled to a fixed peak. A hash of
 * the name seeds the noise and sets pitch and length for names without a keyword, so a name gives
 * the same samples each time. Recipes may overshoot the -1..1 range freely because scaling comes
 * last.
 */
#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdint>

#include "player/audio.h"

namespace player {
namespace {

constexpr float kTwoPi = 6.28318530718f;
constexpr float kRate = float(kAudioSampleRate);

std::uint32_t hashName(std::string_view name) {
    std::uint32_t h = 2166136261u;  // FNV-1a
    for (char c : name)
        h = (h ^ std::uint8_t(c)) * 16777619u;
    return h;
}

// Seeded noise so a name always yields the same waveform.
class Noise {
  public:
    // Xorshift would stay at zero forever if it started there, so the lowest bit is forced on.
    // Seeds 4 and 5 therefore give the same sequence.
    explicit Noise(std::uint32_t seed) : state_(seed | 1u) {}
    float next() {
        state_ ^= state_ << 13;
        state_ ^= state_ >> 17;
        state_ ^= state_ << 5;
        // The low 24 bits, 0 to 16777215, map to about -1..1.
        return float(state_ & 0xFFFFFF) / float(0x7FFFFF) - 1.0f;
    }

  private:
    std::uint32_t state_;
};

std::vector<float> silence(float seconds) {
    return std::vector<float>(std::size_t(seconds * kRate), 0.0f);
}

float seconds(std::size_t i) {
    return float(i) / kRate;
}

// Short attack so clips start without a click of their own, then exponential decay.
float envelope(float t, float attack, float decayRate) {
    // A zero attack skips the division and starts at full level. With an attack of 0.08, t = 0.04
    // gives a rise of 0.5.
    float rise = attack > 0 ? std::min(1.0f, t / attack) : 1.0f;
    return rise * std::exp(-t * decayRate);
}

// Scales the whole buffer so its loudest sample lands on `peak`: a loudest value of 2.0 and a peak
// of 0.8 multiply everything by 0.4. Empty or nearly silent buffers stay as they are, which also
// avoids dividing by zero.
void normalize(std::vector<float>& s, float peak) {
    float most = 0;
    for (float v : s)
        most = std::max(most, std::fabs(v));
    if (most > 1e-6f) {
        for (float& v : s)
            v *= peak / most;
    }
}

std::vector<float> click(Noise& noise) {
    auto s = silence(0.03f);
    for (std::size_t i = 0; i < s.size(); ++i) {
        float t = seconds(i);
        // At decay rate 180 the level is down to about 0.005 after 0.03 s, so the buffer can end
        // there without an audible step.
        s[i] = (0.5f * noise.next() + std::sin(kTwoPi * 2000.0f * t)) * envelope(t, 0.001f, 180);
    }
    return s;
}

std::vector<float> coin() {
    auto s = silence(0.28f);
    for (std::size_t i = 0; i < s.size(); ++i) {
        float t = seconds(i);
        bool second = t >= 0.08f;
        // Time restarts with the second note, so its sine begins at zero and its envelope gets a
        // fresh attack.
        float local = second ? t - 0.08f : t;
        float f = second ? 1318.5f : 987.8f;  // two rising notes
        float wave = std::sin(kTwoPi * f * local) + 0.3f * std::sin(kTwoPi * 2 * f * local);
        // The first note is cut at 0.075 s, leaving a 5 ms gap before the second.
        float env = second ? envelope(local, 0.002f, 14)
                           : envelope(local, 0.002f, 10) * (local < 0.075f ? 1.0f : 0.0f);
        s[i] = wave * env;
    }
    return s;
}

std::vector<float> growl(Noise& noise) {
    auto s = silence(0.9f);
    float phase = 0, low = 0;
    for (std::size_t i = 0; i < s.size(); ++i) {
        float t = seconds(i);
        float f = 140.0f - 70.0f * (t / 0.9f);  // falling sweep
        // Phase is summed step by step because the pitch moves. Using f * t instead would make the
        // heard pitch fall twice as fast, reaching 0 Hz at the end rather than 70.
        phase += f / kRate;
        float saw = 2.0f * (phase - std::floor(phase)) - 1.0f;
        low += 0.08f * (noise.next() - low);  // one-pole low-pass for rumble
        // Swings the loudness between 0.2 and 1.0, 23 times a second.
        float rough = 0.6f + 0.4f * std::sin(kTwoPi * 23.0f * t);
        s[i] = (0.6f * saw + 2.5f * low) * rough * envelope(t, 0.08f, 2.2f);
    }
    return s;
}

std::vector<float> animal(std::string_view name) {
    // The search is case-sensitive, so the caller passes a lower-case name. "moo" gets the long,
    // low voice; other animal names get the short, high one.
    bool low = name.find("moo") != std::string_view::npos;
    float length = low ? 1.0f : 0.6f;
    auto s = silence(length);
    float phase = 0;
    for (std::size_t i = 0; i < s.size(); ++i) {
        float t = seconds(i);
        float base = low ? 115.0f - 20.0f * (t / length) : 380.0f;
        float vibrato = low ? 0.01f : 0.06f;
        float f = base * (1.0f + vibrato * std::sin(kTwoPi * (low ? 5.0f : 9.0f) * t));
        phase += f / kRate;
        // The harmonics below are whole multiples, so wrapping the phase at 1 leaves no jump in
        // the wave.
        float p = phase - std::floor(phase);
        // Nasal voice: a few odd and even harmonics.
        float wave = std::sin(kTwoPi * p) + 0.5f * std::sin(kTwoPi * 2 * p) +
                     0.35f * std::sin(kTwoPi * 3 * p) + 0.2f * std::sin(kTwoPi * 5 * p);
        // Fades in over 60 ms and out over the last 150 ms, so the clip ends close to zero.
        float env = std::min(1.0f, t / 0.06f) * std::min(1.0f, (length - t) / 0.15f);
        s[i] = wave * env;
    }
    return s;
}

std::vector<float> thump(Noise& noise) {
    auto s = silence(0.22f);
    float phase = 0;
    for (std::size_t i = 0; i < s.size(); ++i) {
        float t = seconds(i);
        // Pitch starts at 135 Hz and is near 49.5 Hz after 0.1 s, settling towards 45.
        phase += (45.0f + 90.0f * std::exp(-t * 30.0f)) / kRate;
        s[i] = std::sin(kTwoPi * phase) * envelope(t, 0.002f, 18) +
               0.3f * noise.next() * envelope(t, 0.0f, 90);
    }
    return s;
}

std::vector<float> explosion(Noise& noise) {
    auto s = silence(1.3f);
    float low = 0;
    for (std::size_t i = 0; i < s.size(); ++i) {
        float t = seconds(i);
        // The filter coefficient falls from 0.53 to about 0.04. It has to stay between 0 and 1 for
        // the low-pass to follow the noise smoothly.
        float cutoff = 0.5f * std::exp(-t * 3.0f) + 0.03f;  // darkens as it fades
        low += cutoff * (noise.next() - low);
        s[i] = low * envelope(t, 0.005f, 3.2f);
    }
    return s;
}

std::vector<float> tick(Noise& noise) {
    auto s = silence(0.012f);
    for (std::size_t i = 0; i < s.size(); ++i)
        s[i] = noise.next() * envelope(seconds(i), 0, 400);
    return s;
}

// Four seconds of a soft major chord breathing in and out; every partial completes whole
// cycles in the loop so it repeats without a seam.
std::vector<float> musicLoop() {
    constexpr float kLength = 4.0f;
    // Each frequency is a multiple of 0.25 Hz, so it fits whole cycles into 4 seconds: 130.75 Hz
    // makes 523. Changing kLength or a partial has to keep that.
    const float partials[] = {130.75f, 261.5f, 329.75f, 392.0f, 523.0f};
    const float weights[] = {0.5f, 0.4f, 0.3f, 0.3f, 0.12f};
    auto s = silence(kLength);
    for (std::size_t i = 0; i < s.size(); ++i) {
        float t = seconds(i);
        float v = 0;
        for (int k = 0; k < 5; ++k) {
            // Even partials swell once per loop and odd ones twice, so the swell also joins up at
            // the seam. It ranges from 0.4 to 1.0.
            float swell = 0.7f + 0.3f * std::sin(kTwoPi * t / kLength * float(k % 2 + 1));
            v += weights[k] * swell * std::sin(kTwoPi * partials[k] * t);
        }
        s[i] = v;
    }
    return s;
}

// Pitch is 300 to 899 Hz and length 0.15 to 0.349 s, taken from different parts of the hash. A
// hash of 1234567 gives 667 Hz, and shifted by 10 it is 1205, giving 0.155 s.
std::vector<float> tone(std::uint32_t hash) {
    float f = 300.0f + float(hash % 600u);
    float length = 0.15f + float((hash >> 10) % 200u) / 1000.0f;
    auto s = silence(length);
    for (std::size_t i = 0; i < s.size(); ++i) {
        float t = seconds(i);
        // Dividing the decay by the length brings every tone to about 2% at its end, and the last
        // 10 ms fade the rest to zero.
        s[i] = std::sin(kTwoPi * f * t) * envelope(t, 0.005f, 4.0f / length) *
               std::min(1.0f, (length - t) / 0.01f);
    }
    return s;
}

bool contains(const std::string& haystack, std::initializer_list<const char*> needles) {
    return std::any_of(needles.begin(), needles.end(),
                       [&](const char* n) { return haystack.find(n) != std::string::npos; });
}

}  // namespace

// Keywords match anywhere in the name and the first hit wins, so the order of tests matters:
// "coin_loop" is a Coin, not Music, and "white" is a Thump because it contains "hit".
ClipKind classifyClip(std::string_view name) {
    std::string lower(name);
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return char(std::tolower(c)); });
    if (contains(lower, {"click"})) return ClipKind::Click;
    if (contains(lower, {"coin"})) return ClipKind::Coin;
    if (contains(lower, {"roar", "growl"})) return ClipKind::Growl;
    if (contains(lower, {"moo", "bleat", "baa"})) return ClipKind::Animal;
    if (contains(lower, {"punch", "hit"})) return ClipKind::Thump;
    if (contains(lower, {"explosion"})) return ClipKind::Explosion;
    if (contains(lower, {"type"})) return ClipKind::Tick;
    if (contains(lower, {"music", "ambient", "loop"})) return ClipKind::Music;
    return ClipKind::Tone;
}

Clip synthesizeClip(std::string_view name) {
    Clip clip;
    clip.kind = classifyClip(name);
    // Hashes the name as given, not lower-cased: "Click" and "click" are the same kind but are
    // seeded from different hashes.
    std::uint32_t hash = hashName(name);
    Noise noise(hash);
    switch (clip.kind) {
        case ClipKind::Click:
            clip.samples = click(noise);
            break;
        case ClipKind::Coin:
            clip.samples = coin();
            break;
        case ClipKind::Growl:
            clip.samples = growl(noise);
            break;
        case ClipKind::Animal: {
            std::string lower(name);
            std::transform(lower.begin(), lower.end(), lower.begin(),
                           [](unsigned char c) { return char(std::tolower(c)); });
            clip.samples = animal(lower);
            break;
        }
        case ClipKind::Thump:
            clip.samples = thump(noise);
            break;
        case ClipKind::Explosion:
            clip.samples = explosion(noise);
            break;
        case ClipKind::Tick:
            clip.samples = tick(noise);
            break;
        case ClipKind::Music:
            clip.samples = musicLoop();
            clip.loopsSeamlessly = true;
            break;
        case ClipKind::Tone:
            clip.samples = tone(hash);
            break;
    }
    // Music peaks at less than half the level of the other kinds.
    normalize(clip.samples, clip.kind == ClipKind::Music ? 0.35f : 0.8f);
    return clip;
}

}  // namespace player
