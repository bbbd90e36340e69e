// SavedProgressNotice: tells the player, on screen and once, that the saved progress could not
// be read at this start and where the damaged file was kept. Without it the player would only
// meet the first-launch screens and think the progress simply gone.
#pragma once

#include "engine/core/reflection.h"
#include "engine/ui/widgets.h"

namespace game {

class SavedProgressNotice : public engine::Behaviour {
    MENAGERIE_BEHAVIOUR(SavedProgressNotice)

    engine::ObjectRef notice;         // the panel shown, off by default
    engine::Ref<engine::Label> text;  // its line
    float seconds = 8;                // how long it stays up

    static void describe(engine::TypeBuilder<SavedProgressNotice>& t);

    void onFirstFrame() override;
    void Hide();
};

}  // namespace game
