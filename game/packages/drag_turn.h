// DragTurn: a finger (or the mouse) dragged sideways across the free part of the screen turns
// the animal, as a thumb does on a phone. A drag that starts on a button belongs to the button,
// and a finger the on-screen stick takes walks instead; one finger turns at a time. Nothing
// turns while the animal's controller is off (cutscenes, panels, the end of a level).
#pragma once

#include "engine/core/reflection.h"

namespace game {

class DragTurn : public engine::Behaviour {
    MENAGERIE_BEHAVIOUR(DragTurn)

    float degreesPerScreenWidth = 180;  // a drag across the whole screen turns this far

    static void describe(engine::TypeBuilder<DragTurn>& t);

    void onFrame() override;

  private:
    int dragging_ = -1;  // the input's id of the turning pointer, -1 when none
};

}  // namespace game
