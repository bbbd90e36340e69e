/*
 * Keeps the list of playing sounds and moves them along by elapsed time, working from a table of
 * clip lengths; no sample data is handled here. Lengths enter clips_ through the load functions or
 * setClipSeconds, and start() copies one into a new voice. frameUpdate() then advances the voices
 * and drops the finished ones, while voices() combines the list with the current state of the
 * sources. Voices hold their source as a handle, so both look it up again and cope when it is
 * gone.
 */
#include "engine/audio/audio.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <fstream>

#include "engine/base/json_text.h"
#include "engine/base/log.h"

namespace engine {

Status ClipNames::check(const std::string& name) {
    World* w = World::current();
    const AudioSystem* audio = w ? w->service<AudioSystem>() : nullptr;
    // A name can be judged only against a library, so without a world, an audio system or loaded
    // clips every name passes.
    if (!audio || !audio->hasClipLibrary() || audio->hasClip(name)) return Status::success();
    return Status::failure("no sound clip named \"" + clipForMessage(name) +
                           "\" in the clip library");
}

namespace {
constexpr double kEndTolerance = 1e-6;  // float steps must not leave a voice a hair short
}

ClipLoad AudioSystem::loadClips(const Json& clips) {
    ClipLoad result;
    auto problem = [&](std::string message) {
        // Only the first problem is kept; later ones leave the message as it is.
        if (result.status) result.status = Status::failure(std::move(message));
    };
    if (!clips.is_object()) {
        problem("audio clips: expected an object of {\"name\": {\"seconds\": n}}, found " +
                quoteJson(clips));
        return result;
    }
    for (const auto& [name, entry] : clips.items()) {
        const Json* seconds =
            entry.is_object() && entry.contains("seconds") ? &entry["seconds"] : nullptr;
        if (!seconds || !seconds->is_number() || seconds->get<double>() <= 0) {
            problem("audio clip \"" + clipForMessage(name) +
                    "\": \"seconds\" must be a number above 0, found " + quoteJson(entry));
            // A bad entry is skipped and the rest still load, so a failed status can come with
            // loaded above 0.
            continue;
        }
        clips_[name] = seconds->get<double>();
        ++result.loaded;
    }
    return result;
}

ClipLoad AudioSystem::loadClipsFile(const std::filesystem::path& file) {
    Result<std::string> text = readTextFile(file);
    if (!text) return {Status::failure("audio clips: " + text.message()), 0};
    Result<Json> j = parseJsonText(*text);
    if (!j) return {Status::failure("audio clips: " + file.string() + ": " + j.message()), 0};
    ClipLoad result = loadClips(*j);
    // The parsed text does not know its origin, so the path is put in front here.
    if (!result.status)
        result.status = Status::failure(file.string() + ": " + result.status.message());
    return result;
}

void AudioSystem::setClipSeconds(const std::string& clip, double seconds) {
    assert(seconds > 0);
    clips_[clip] = seconds;
}

double AudioSystem::clipSeconds(std::string_view clip) {
    if (auto it = clips_.find(clip); it != clips_.end()) return it->second;
    // insert() reports true only for a new name, so a missing clip is logged once and not at every
    // start.
    if (warnedClips_.insert(std::string(clip)).second)
        logWarning("audio clip \"{}\" is not in the clip library; it plays for {} s", clip,
                   kDefaultClipSeconds);
    return kDefaultClipSeconds;
}

VoiceId AudioSystem::start(const AudioSource& source, std::string clip, float volumeScale,
                           bool loop) {
    // Must run before clip is moved from below. The voice keeps this length, so a later
    // setClipSeconds does not change sounds already playing.
    const double seconds = clipSeconds(clip);
    VoiceId id = nextId_++;
    voices_.push_back({id, source.handle(), std::move(clip), seconds, volumeScale, loop});
    return id;
}

void AudioSystem::stopVoice(VoiceId id) {
    std::erase_if(voices_, [id](const Playing& v) { return v.id == id; });
}

void AudioSystem::stopAllOf(Handle source) {
    std::erase_if(voices_, [source](const Playing& v) { return v.source == source; });
}

bool AudioSystem::isPlaying(VoiceId id) const {
    return id != 0 && std::any_of(voices_.begin(), voices_.end(),
                                  [id](const Playing& v) { return v.id == id; });
}

void AudioSystem::frameUpdate(World& world) {
    const double dt = world.time().unscaledDeltaTime;
    std::erase_if(voices_, [dt](Playing& v) {
        auto* source = static_cast<AudioSource*>(objectTable().get(v.source));
        if (!source) return true;  // its source is gone, and the sound with it
        // A negative pitch counts as 0: the voice holds its position and does not run backwards.
        v.position += dt * std::max(source->pitch, 0.0f);
        if (v.position + kEndTolerance < v.seconds) return false;
        if (!v.loop) return true;
        // Keeps the overshoot, even over several rounds: a 2 s clip at 1.5 s, stepped by 5 s,
        // reaches 6.5 and continues at 0.5.
        v.position = std::fmod(v.position, v.seconds);
        return false;
    });
}

std::vector<Voice> AudioSystem::voices() const {
    std::vector<Voice> out;
    out.reserve(voices_.size());
    for (const Playing& v : voices_) {
        auto* source = static_cast<AudioSource*>(objectTable().get(v.source));
        // A source can vanish between updates, before frameUpdate() has dropped its voices.
        if (!source) continue;
        Voice voice;
        voice.id = v.id;
        voice.source = v.source;
        voice.clip = v.clip;
        // Clamped before the master volume applies: 0.8 * 1.5 gives 1.2, cut to 1, and a master of
        // 0.5 then yields 0.5.
        voice.volume = clamp01(source->volume * v.volumeScale) * masterVolume_;
        voice.pitch = source->pitch;
        voice.loop = v.loop;
        voice.position = v.position;
        voice.spatial = source->spatial;
        voice.worldPosition = source->gameObject().position();
        out.push_back(std::move(voice));
    }
    return out;
}

}  // namespace engine
