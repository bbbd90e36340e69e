/*
 * Plays one clip at a time by moving scene objects along its tracks and firing its timed calls.
 * play() picks the clip, resets the clock, loop count and event cursor, and sizes the event order
 * and target lists that the later steps index. Each frame, onAfterFrame() adds the elapsed time
 * and hands over to advance(), which places the tracks before it fires the events now due. A fired
 * call may itself use play() or stop(); both raise serial_, and fireUpTo() gives up when it sees
 * that change.
 */
#include "engine/animation/clip_player.h"

#include <algorithm>
#include <cmath>

#include "engine/base/log.h"

namespace engine {

namespace {
// Frame steps are floats summed in doubles; an event due at 1.0 s must not wait a frame for
// a rounding shortfall.
constexpr double kTimeTolerance = 1e-4;
// A clip far shorter than a frame would loop many times per frame; past this we skip loops.
constexpr std::int64_t kMaxLoopsPerFrame = 64;
const std::string kNoClip;
}  // namespace

void ClipPlayer::play(const std::string& name) {
    int found = -1;
    // There is no break, so the last of several clips with one name wins. An unknown name returns
    // below before playback state changes, and the current clip plays on.
    for (std::size_t i = 0; i < clips.size(); ++i)
        if (clips[i].name == name) found = static_cast<int>(i);
    if (found < 0) {
        if (std::find(warnedClips_.begin(), warnedClips_.end(), name) == warnedClips_.end()) {
            warnedClips_.push_back(name);
            logWarning("{}: ClipPlayer has no clip \"{}\"", gameObject().path(), name);
        }
        return;
    }
    ++serial_;
    clip_ = found;
    playing_ = true;
    elapsed_ = 0;
    loop_ = 0;
    nextEvent_ = 0;
    startFrame_ = world().time().frameCount;
    const AnimationClip& clip = clips[clip_];
    eventOrder_.resize(clip.events.size());
    for (std::size_t i = 0; i < eventOrder_.size(); ++i)
        eventOrder_[i] = i;
    std::stable_sort(eventOrder_.begin(), eventOrder_.end(), [&](std::size_t a, std::size_t b) {
        return clip.events[a].time < clip.events[b].time;
    });
    targets_.assign(clip.tracks.size(), ObjectRef());
    targetWarned_.assign(clip.tracks.size(), false);
}

void ClipPlayer::stop() {
    ++serial_;
    playing_ = false;
}

const std::string& ClipPlayer::currentClip() const {
    return clip_ >= 0 && clip_ < static_cast<int>(clips.size()) ? clips[clip_].name : kNoClip;
}

double ClipPlayer::time() const {
    if (clip_ < 0 || clip_ >= static_cast<int>(clips.size())) return 0;
    const AnimationClip& clip = clips[clip_];
    if (!clip.loop) return std::min(elapsed_, static_cast<double>(clip.length));
    return std::max(0.0, elapsed_ - static_cast<double>(loop_) * clip.length);
}

void ClipPlayer::onEnable() {
    if (!playOnEnable.empty()) play(playOnEnable);
}

GameObject* ClipPlayer::target(std::size_t track) {
    if (GameObject* o = targets_[track].get()) return o;
    const std::string& path = clips[clip_].tracks[track].path;
    GameObject* o = path.empty() ? &gameObject() : gameObject().findChild(path);
    if (!o && !targetWarned_[track]) {
        targetWarned_[track] = true;
        logWarning("{}: clip \"{}\" moves \"{}\", which is not below this object",
                   gameObject().path(), clips[clip_].name, path);
    }
    targets_[track] = o;
    return o;
}

void ClipPlayer::place(const AnimationClip& clip, double t) {
    const float at = static_cast<float>(t);
    for (std::size_t i = 0; i < clip.tracks.size(); ++i) {
        const ClipTrack& track = clip.tracks[i];
        // The samplers need at least one key, and a track with none should not cause a warning
        // about its target.
        if (track.position.empty() && track.rotation.empty()) continue;
        GameObject* o = target(i);
        if (!o) continue;
        if (!track.position.empty()) o->setLocalPosition(samplePosition(track.position, at));
        if (!track.rotation.empty()) o->setLocalRotation(sampleRotation(track.rotation, at));
    }
}

bool ClipPlayer::fireUpTo(const AnimationClip& clip, double t) {
    const std::uint64_t serial = serial_;
    while (nextEvent_ < eventOrder_.size()) {
        const ClipEvent& event = clip.events[eventOrder_[nextEvent_]];
        if (event.time > t + kTimeTolerance) break;
        // Advanced before the call, because play() inside it resets the cursor to 0 and a later
        // increment would skip the new clip's first event.
        ++nextEvent_;
        // Copied: a call may replace this player's clips (or restart it).
        Event calls = event.calls;
        calls.invoke();
        if (serial_ != serial) return false;
    }
    return true;
}

void ClipPlayer::onAfterFrame() {
    if (!playing_ || clip_ < 0 || clip_ >= static_cast<int>(clips.size())) return;
    // The frame in which play() ran shows the clip's start; later frames advance it.
    if (world().time().frameCount != startFrame_)
        elapsed_ += realtime ? world().time().unscaledDeltaTime : world().time().deltaTime;
    advance();
}

void ClipPlayer::advance() {
    const AnimationClip clip = clips[clip_];  // copied: events may change the list
    if (!clip.loop) {
        place(clip, std::min(elapsed_, static_cast<double>(clip.length)));
        if (!fireUpTo(clip, elapsed_)) return;
        // Follows the serial check in fireUpTo(), so that a clip started by one of the events is
        // not switched off here.
        if (elapsed_ + kTimeTolerance >= clip.length) playing_ = false;
        return;
    }
    const double length = clip.length;
    // With length 0.5 and 1.2 elapsed, reached is 2 and the pose is taken at 0.2. The tolerance
    // can count a loop slightly early, which makes the remainder negative, hence the max below.
    const auto reached =
        static_cast<std::int64_t>(std::floor((elapsed_ + kTimeTolerance) / length));
    place(clip, std::max(0.0, elapsed_ - static_cast<double>(reached) * length));
    // Going from loop_ 0 to reached 100, loop_ jumps to 36, and the events of the last 64 finished
    // loops fire.
    if (reached - loop_ > kMaxLoopsPerFrame) {
        loop_ = reached - kMaxLoopsPerFrame;
        nextEvent_ = 0;
    }
    while (loop_ < reached) {
        if (!fireUpTo(clip, length)) return;
        ++loop_;
        nextEvent_ = 0;
    }
    fireUpTo(clip, elapsed_ - static_cast<double>(loop_) * length);
}

}  // namespace engine
