// Sounds_shuffel: the ambient playlist. Plays its clips one after another in list order and wraps
// around; silent while its object is inactive, and on again with the next clip.
#pragma once

#include <string>
#include <vector>

#include "engine/core/reflection.h"

namespace engine {
class AudioSource;
}

namespace game {

class Sounds_shuffel : public engine::Behaviour {
    MENAGERIE_BEHAVIOUR(Sounds_shuffel)
    std::vector<std::string> clips;
    engine::Ref<engine::AudioSource> au;  // its own source, taken on the first frame
    int index = 0;                        // the next clip

    static void describe(engine::TypeBuilder<Sounds_shuffel>& t);
    void onFirstFrame() override;
    void onFrame() override;

  private:
    void playNext();
    bool warnedEmpty_ = false;
};

}  // namespace game
