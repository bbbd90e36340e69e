// Every component type of the engine's modules, described up front so that content can name
// them before any code has touched them.
#include "engine/core/reflection.h"
#include "engine/content/scene_switch.h"
#include "engine/ui/ui.h"

namespace engine {

void registerEngineComponentTypes() {
    TypeInfo::of<SceneSwitch>();
    TypeInfo::of<UiRect>();
    TypeInfo::of<Canvas>();
    TypeInfo::of<Label>();
    TypeInfo::of<Image>();
    TypeInfo::of<Button>();
    TypeInfo::of<Slider>();
    TypeInfo::of<WorldText>();
}

}  // namespace engine
