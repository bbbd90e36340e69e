// Keyframed clips: tracks that move this object or objects below it, and timed events that run
// wired calls (a cutscene's camera path and the call at its end). The player owns the clip
// time and moves transforms; it never touches physics, and its events are ordinary wiring.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/base/math.h"
#include "engine/core/event.h"
#include "engine/core/reflection.h"

namespace engine {

struct PositionKey {
    float time = 0;
    Vec3 value;
};
struct RotationKey {
    float time = 0;
    Vec3 eulerDegrees;
    Quat value;
};

// Keys as [[t, x, y, z], ...]; rotations in Euler degrees. Times must not go backwards.
struct ClipTrack {
    std::string path;  // below the player's object ("Child/Grandchild"); "" is the object itself
    std::vector<PositionKey> position;
    std::vector<RotationKey> rotation;
};

struct ClipEvent {
    float time = 0;
    Event calls;
};

struct AnimationClip {
    std::string name;
    float length = 0;  // seconds
    bool loop = false;
    std::vector<ClipTrack> tracks;
    std::vector<ClipEvent> events;  // each within 0..length
};

template <>
struct FieldCodec<AnimationClip> {
    static bool read(AnimationClip& v, const Json& j, FieldReader& r);
    static Json write(const AnimationClip& v);
};

// Values of a track at time t: linear between keys (spherical for rotations), held before the
// first key and after the last. Callers skip empty key lists (they leave the value alone).
Vec3 samplePosition(const std::vector<PositionKey>& keys, float t);
Quat sampleRotation(const std::vector<RotationKey>& keys, float t);

// A clip's time is the game time (or real time) since play(). Every frame the tracked objects
// are placed for that time, then each event whose time has been reached runs, once per loop.
// An event at the clip's length runs before a one-shot clip ends.
// A disabled player (or inactive object) holds its clip where it is; playOnEnable restarts the
// clip at every enable. time() here is the clip's time (world().time() is the frame's).
class ClipPlayer : public Behaviour {
    MENAGERIE_BEHAVIOUR(ClipPlayer)

    std::vector<AnimationClip> clips;
    std::string playOnEnable;  // a clip name, or empty
    bool realtime = false;     // real time instead of game time (runs while the game is paused)

    void play(const std::string& clip);  // restarts it; unknown names warn once
    void stop();
    bool isPlaying() const { return playing_; }
    double time() const;  // seconds into the current loop of the clip
    const std::string& currentClip() const;

    void onEnable() override;
    void onAfterFrame() override;

    static void describe(TypeBuilder<ClipPlayer>& t) {
        t.field("clips", &ClipPlayer::clips);
        t.field("playOnEnable", &ClipPlayer::playOnEnable);
        t.field("realtime", &ClipPlayer::realtime);
        t.operation("Play", &ClipPlayer::play);
        t.operation("Stop", &ClipPlayer::stop);
    }

  private:
    void advance();
    void place(const AnimationClip& clip, double t);
    // Runs events of the current loop up to time t; false if an event restarted or stopped us.
    bool fireUpTo(const AnimationClip& clip, double t);
    GameObject* target(std::size_t track);

    int clip_ = -1;
    bool playing_ = false;
    double elapsed_ = 0;  // since play(), across loops
    std::int64_t loop_ = 0;
    std::size_t nextEvent_ = 0;            // into eventOrder_
    std::vector<std::size_t> eventOrder_;  // the clip's events by time
    std::vector<ObjectRef> targets_;       // per track
    std::vector<bool> targetWarned_;
    std::uint64_t startFrame_ = 0;
    std::uint64_t serial_ = 0;  // bumped by play() and stop()
    std::vector<std::string> warnedClips_;
};

}  // namespace engine
