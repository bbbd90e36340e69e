// Sound output: clips synthesised from their names at first use (no sound files), a small
// voice mixer, and the SDL device that plays it. The mixer itself never touches SDL, so it can
// be checked without a sound card. Synthesis is deterministic: one name, one waveform.
#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "player/status.h"

namespace player {

constexpr int kAudioSampleRate = 44100;

enum class ClipKind { Click, Coin, Growl, Animal, Thump, Explosion, Tick, Music, Tone };

// Mono samples in -1..1 at kAudioSampleRate.
struct Clip {
    ClipKind kind = ClipKind::Tone;
    std::vector<float> samples;
    bool loopsSeamlessly = false;
};

// Which rule a name falls under (case-insensitive substring match, first rule wins).
ClipKind classifyClip(std::string_view name);
Clip synthesizeClip(std::string_view name);

class Mixer {
  public:
    static constexpr int kVoices = 16;

    // Synthesises the clip for this name once and keeps it.
    const Clip& ensureClip(const std::string& name);
    // Starts (or restarts) a voice. Volume 0..1, pitch as a playback-rate factor. Voices out of
    // range are ignored.
    void play(int voice, const std::string& clip, float volume, float pitch, bool loop);
    void stop(int voice);
    void stopAll();
    bool isPlaying(int voice) const;
    void setMasterVolume(float volume);
    float masterVolume() const { return master_; }

    // Adds nothing of its own: overwrites `out` with the mix of the next `frames` mono samples.
    void mix(float* out, int frames);

  private:
    struct Voice {
        std::shared_ptr<const Clip> clip;
        double position = 0;
        float volume = 1, pitch = 1;
        bool loop = false;
    };
    std::map<std::string, std::shared_ptr<const Clip>> clips_;
    std::array<Voice, kVoices> voices_{};
    float master_ = 1.0f;
};

// The sound device. If none can be opened everything still works, silently, and the reason
// is logged once.
class AudioOut {
  public:
    AudioOut();
    ~AudioOut();
    AudioOut(const AudioOut&) = delete;
    AudioOut& operator=(const AudioOut&) = delete;

    Status open();
    bool isOpen() const { return device_ != 0; }
    void close();

    void ensureClip(const std::string& name) { mixer_.ensureClip(name); }
    void play(int voice, const std::string& clip, float volume = 1, float pitch = 1,
              bool loop = false);
    void stop(int voice);
    void stopAll();
    bool isPlaying(int voice) const;
    void setMasterVolume(float volume);

  private:
    static void callback(void* self, std::uint8_t* stream, int bytes);
    Mixer mixer_;
    std::uint32_t device_ = 0;  // SDL device id, 0 when silent
    bool failureReported_ = false;
};

}  // namespace player
