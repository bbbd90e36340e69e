// SkinStageCamera: the eye of the skin shop's stage, where each skin's model turns behind its
// card. The stage is laid out for the canvas's reference size; on any other screen the canvas
// scales its cards by its own blend of width and height, so the eye widens or narrows its view
// to scale the stage by the same factor, keeping each model in its card's window.
#pragma once

#include "engine/core/reflection.h"
#include "engine/graphics/camera.h"
#include "engine/ui/rect.h"

namespace game {

class SkinStageCamera : public engine::Behaviour {
    MENAGERIE_BEHAVIOUR(SkinStageCamera)

    engine::Ref<engine::Canvas> canvas;  // the canvas the cards are laid out on
    float referenceFieldOfView = 20;     // degrees, at the canvas's reference size

    static void describe(engine::TypeBuilder<SkinStageCamera>& t) {
        t.field("canvas", &SkinStageCamera::canvas).required();
        t.field("referenceFieldOfView", &SkinStageCamera::referenceFieldOfView);
    }
    void onFrame() override;

    // The vertical view angle that shows the stage as the canvas shows its cards on a screen of
    // that size.
    static float fieldOfViewFor(const engine::Canvas& canvas, engine::Vec2 screen,
                                float referenceFieldOfView);
};

}  // namespace game
