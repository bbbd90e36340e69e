/*
 * Walks the world's objects of one type and returns plain values: the overlays that active sources
 * agree to supply, or the text of the first active help object.
 */
#include "engine/ui/overlays.h"

namespace engine {

std::vector<MapOverlay> mapOverlays(const World& world) {
    std::vector<MapOverlay> out;
    for (const MapOverlaySource* source : world.findObjectsOfType<MapOverlaySource>()) {
        MapOverlay map;
        if (source->isActiveAndEnabled() && source->mapOverlay(map)) out.push_back(std::move(map));
    }
    return out;
}

std::string controlHelpText(const World& world) {
    for (const ControlHelp* help : world.findObjectsOfType<ControlHelp>())
        if (help->isActiveAndEnabled()) return help->text;
    return {};
}

}  // namespace engine
