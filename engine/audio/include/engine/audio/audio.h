// Sound as game logic sees it: a library of named clips (each with its length), the sources
// on scene objects that play them, and the voices now playing. It keeps the full logical state
// in every run, so a headless scenario can ask whether something is playing; it never opens a
// device or decodes a file (the desktop player reads voices() and makes the actual sound).
#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/math.h"
#include "engine/base/status.h"
#include "engine/core/name_ref.h"
#include "engine/core/reflection.h"
#include "engine/core/world.h"

namespace engine {

class AudioSource;

// A sound clip named by a field or a wired call; once a clip library is loaded, content naming
// a clip it lacks is refused when it loads.
struct ClipNames {
    static Status check(const std::string& name);
};
using ClipName = NameRef<ClipNames>;

using VoiceId = std::uint64_t;  // 0 is no voice

// A voice as the desktop player sees it, with the source's current settings applied.
struct Voice {
    VoiceId id = 0;
    Handle source;  // the AudioSource that plays it
    std::string clip;
    float volume = 1;  // source volume x one-shot scale x master volume
    float pitch = 1;
    bool loop = false;
    double position = 0;  // seconds into the clip
    bool spatial = false;
    Vec3 worldPosition;  // of the source's object, for spatial voices
};

// A failed status names the first problem; the clips that were fine are loaded anyway.
struct ClipLoad {
    Status status;
    int loaded = 0;
};

class AudioSystem : public Service {
  public:
    static constexpr double kDefaultClipSeconds = 1.0;

    // {"clipName": {"seconds": 1.2}, ...}; later loads replace clips of the same name.
    ClipLoad loadClips(const Json& clips);
    ClipLoad loadClipsFile(const std::filesystem::path& file);
    void setClipSeconds(const std::string& clip, double seconds);
    bool hasClip(std::string_view clip) const { return clips_.contains(clip); }
    bool hasClipLibrary() const { return !clips_.empty(); }
    // Unknown clips last kDefaultClipSeconds (with one warning per name).
    double clipSeconds(std::string_view clip);

    float masterVolume() const { return masterVolume_; }
    void setMasterVolume(float volume) { masterVolume_ = clamp01(volume); }

    std::vector<Voice> voices() const;
    std::size_t voiceCount() const { return voices_.size(); }

    // ---- For AudioSource ----------------------------------------------------------------------
    VoiceId start(const AudioSource& source, std::string clip, float volumeScale, bool loop);
    void stopVoice(VoiceId id);
    void stopAllOf(Handle source);
    bool isPlaying(VoiceId id) const;

    // Playback advances in real time: a paused game still finishes its sounds.
    void frameUpdate(World& world) override;

  private:
    struct Playing {
        VoiceId id;
        Handle source;
        std::string clip;
        double seconds;  // clip length
        float volumeScale;
        bool loop;
        double position = 0;
    };
    std::map<std::string, double, std::less<>> clips_;
    std::set<std::string, std::less<>> warnedClips_;
    std::vector<Playing> voices_;
    float masterVolume_ = 1;
    VoiceId nextId_ = 1;
};

class AudioSource : public Behaviour {
    MENAGERIE_BEHAVIOUR(AudioSource)

    ClipName clipName;  // field "clip"
    float volume = 1;
    float pitch = 1;
    bool loop = false;
    bool playOnAwake = false;
    bool spatial = false;

    // Restarts the main voice. Does nothing while disabled or inactive, or with no clip.
    void play();
    // An extra voice on top of the main one; it finishes by itself.
    void playOneShot(const std::string& clip, float volumeScale = 1);
    // Stops the main voice; one-shots finish.
    void stop();
    bool isPlaying() const;  // the main voice
    void setClip(std::string clip) { clipName = std::move(clip); }
    const std::string& clip() const { return clipName; }

    void onEnable() override;
    void onDisable() override;
    void onDestroy() override;

    static void describe(TypeBuilder<AudioSource>& t) {
        t.field("clip", &AudioSource::clipName);
        t.field("volume", &AudioSource::volume);
        t.field("pitch", &AudioSource::pitch);
        t.field("loop", &AudioSource::loop);
        t.field("playOnAwake", &AudioSource::playOnAwake);
        t.field("spatial", &AudioSource::spatial);
        t.operation("Play", &AudioSource::play);
        t.operation("Stop", &AudioSource::stop);
    }

  private:
    AudioSystem* system() const;
    VoiceId main_ = 0;
};

}  // namespace engine
