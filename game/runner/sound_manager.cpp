#include "game/runner/sound_manager.h"

namespace game {

engine::Ref<SoundManager> SoundManager::instance;

void SoundManager::describe(engine::TypeBuilder<SoundManager>& t) {
    t.field("sounds", &SoundManager::sounds);
    t.field("still_pitch", &SoundManager::still_pitch);
    t.operation("Play", &SoundManager::Play);
}

void SoundManager::onCreate() {
    // A second manager removes its own object and leaves before adding sources, so instance keeps
    // pointing at the first one.
    if (instance && instance.get() != this) {
        world().destroy(gameObject());
        return;
    }
    instance = this;
    world().keepAcrossScenes(gameObject());
    for (Sounds& s : sounds) {
        auto& source = gameObject().add<engine::AudioSource>();
        source.setClip(s.clip);
        source.volume = s.volume;
        source.pitch = s.pitch;
        source.playOnAwake = false;
        s.audio = &source;
    }
}

void SoundManager::Play(std::string name) {
    Sounds* entry = nullptr;
    for (Sounds& s : sounds)
        if (s.name == name) {
            entry = &s;
            break;
        }
    if (!entry) return;
    engine::AudioSource* source = entry->audio.get();
    if (!source) return;
    if (name == "collect_cube") {
        if (still_pitch) {
            source->pitch += kPitchStep;
        } else {
            source->pitch = 1;
            still_pitch = true;
        }
        cancelInvoke("PitchWindow");
        invoke("PitchWindow", kPitchWindow, [this] { still_pitch = false; });
    }
    source->play();
}

void SoundManager::PlayIfPresent(const std::string& name) {
    if (SoundManager* s = instance.get()) s->Play(name);
}

}  // namespace game

namespace engine {

bool FieldCodec<game::Sounds>::read(game::Sounds& v, const Json& j, FieldReader& r) {
    if (!j.is_object() || !j.contains("name") || !j["name"].is_string()) {
        r.error("a sound is {\"name\": text, \"clip\": text, \"volume\": n, \"pitch\": n}");
        return false;
    }
    v.name = j["name"].get<std::string>();
    // An entry with only a name uses that name as its clip, at volume 1 and pitch 1.
    v.clip = j.value("clip", v.name);
    v.volume = j.value("volume", 1.0f);
    v.pitch = j.value("pitch", 1.0f);
    return true;
}

Json FieldCodec<game::Sounds>::write(const game::Sounds& v) {
    return Json{{"name", v.name}, {"clip", v.clip}, {"volume", v.volume}, {"pitch", v.pitch}};
}

}  // namespace engine
