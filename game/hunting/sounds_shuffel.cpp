/*
 * Loops through a list of clips by polling: whenever the source is found silent, playNext loads
 * the clip at index, starts it and moves index on.
 */
#include "game/hunting/sounds_shuffel.h"

#include "engine/audio/audio.h"
#include "engine/base/log.h"

namespace game {

void Sounds_shuffel::describe(engine::TypeBuilder<Sounds_shuffel>& t) {
    t.field("clips", &Sounds_shuffel::clips);
    t.field("au", &Sounds_shuffel::au);
    t.field("index", &Sounds_shuffel::index);
}

void Sounds_shuffel::onFirstFrame() {
    au = gameObject().get<engine::AudioSource>();
    playNext();
}

void Sounds_shuffel::onFrame() {
    engine::AudioSource* source = au.get();
    if (source && !source->isPlaying()) playNext();
}

void Sounds_shuffel::playNext() {
    engine::AudioSource* source = au.get();
    if (!source) return;
    const int n = static_cast<int>(clips.size());
    if (n == 0) {
        // With an empty list a silent source brings onFrame back here on each frame, so the flag
        // holds the log to one warning.
        if (!warnedEmpty_)
            engine::logWarning("hunting: {} has no clips to play", gameObject().path());
        warnedEmpty_ = true;
        return;
    }
    // An index set beyond the list wraps instead of reading past it.
    index = ((index % n) + n) % n;
    source->setClip(clips[static_cast<std::size_t>(index)]);
    source->play();
    // Points at the following clip while this one plays; with three clips, 2 becomes (2 + 1) % 3 =
    // 0.
    index = (index + 1) % n;
}

}  // namespace game
