/*
 * Plays and stops a source's sounds through the world's AudioSystem. Just the main voice's id is
 * kept, in main_, with 0 for none; play() replaces that voice, whereas one-shots run on unrecorded
 * until they end or the source is disabled.
 */
#include "engine/audio/audio.h"
#include "engine/base/log.h"

namespace engine {

AudioSystem* AudioSource::system() const {
    AudioSystem* s = world().service<AudioSystem>();
    static bool warned = false;
    if (!s && !warned) {
        warned = true;
        logWarning("no audio system in this world: audio sources stay silent");
    }
    return s;
}

void AudioSource::play() {
    if (!isActiveAndEnabled() || clipName.empty()) return;
    AudioSystem* s = system();
    if (!s) return;
    s->stopVoice(main_);
    main_ = s->start(*this, clipName, 1, loop);
}

void AudioSource::playOneShot(const std::string& clip, float volumeScale) {
    if (!isActiveAndEnabled() || clip.empty()) return;
    if (AudioSystem* s = system()) s->start(*this, clip, volumeScale, false);
}

void AudioSource::stop() {
    if (main_ == 0) return;
    if (AudioSystem* s = world().service<AudioSystem>()) s->stopVoice(main_);
    main_ = 0;
}

bool AudioSource::isPlaying() const {
    // The id of a voice that has finished stays in main_, so the system has to be asked.
    AudioSystem* s = main_ ? world().service<AudioSystem>() : nullptr;
    return s && s->isPlaying(main_);
}

void AudioSource::onEnable() {
    if (playOnAwake) play();
}

void AudioSource::onDisable() {
    // Ends the one-shots too, which stop() leaves running.
    if (AudioSystem* s = world().service<AudioSystem>()) s->stopAllOf(handle());
    main_ = 0;
}

void AudioSource::onDestroy() {
    onDisable();
}

}  // namespace engine
