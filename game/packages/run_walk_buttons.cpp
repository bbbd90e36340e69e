#include "game/packages/run_walk_buttons.h"

namespace game {

void RunWalkButtons::describe(engine::TypeBuilder<RunWalkButtons>& t) {
    t.field("controller", &RunWalkButtons::controller).required();
    t.field("runButton", &RunWalkButtons::runButton).required();
    t.field("walkButton", &RunWalkButtons::walkButton).required();
    t.field("onColor", &RunWalkButtons::onColor);
    t.field("offColor", &RunWalkButtons::offColor);
    t.field("showsRun", &RunWalkButtons::showsRun);
}

void RunWalkButtons::onFrame() {
    const AnimalController* animal = controller.get();
    if (!animal) return;
    const bool running = showsRun = animal->runningNow();
    if (engine::Image* run = runButton.get()) run->color = running ? onColor : offColor;
    if (engine::Image* walk = walkButton.get()) walk->color = running ? offColor : onColor;
}

}  // namespace game
