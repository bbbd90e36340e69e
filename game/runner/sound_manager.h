// SoundManager: the runner's sound player, one shared copy from the first runner scene on. Looks
// sounds up by name in its table (Sounds) and plays them on sources of its own; repeated
// "collect_cube" plays less than a second apart rise in pitch (each play opens the window anew,
// a timed call closes it).
#pragma once

#include <string>
#include <vector>

#include "engine/audio/audio.h"
#include "engine/core/reflection.h"

namespace game {

// One entry of the sound table.
struct Sounds {
    std::string name;
    float volume = 1;
    std::string clip;
    float pitch = 1;
    engine::Ref<engine::AudioSource> audio;  // made when the manager is created
};

class SoundManager : public engine::Behaviour {
    MENAGERIE_BEHAVIOUR(SoundManager)

    static constexpr float kPitchStep = 0.01f;
    static constexpr double kPitchWindow = 1.0;  // seconds after the last "collect_cube"

    static engine::Ref<SoundManager> instance;
    std::vector<Sounds> sounds;
    bool still_pitch = false;  // within the window of a rising "collect_cube"

    static void describe(engine::TypeBuilder<SoundManager>& t);
    void onCreate() override;

    void Play(std::string name);
    // Play on the shared manager, when there is one.
    static void PlayIfPresent(const std::string& name);
};

}  // namespace game

namespace engine {
template <>
struct FieldCodec<game::Sounds> {
    static bool read(game::Sounds& v, const Json& j, FieldReader& r);
    static Json write(const game::Sounds& v);
};
}  // namespace engine
