/*
 * Reads a scene's render settings from JSON into a local state that replaces the current one only
 * after every key has passed. A failure therefore leaves the old settings whole. Keys left out
 * take the defaults, not the values of the previous scene.
 */
#include "engine/graphics/render_settings.h"

namespace engine {

Status RenderSettings::applySceneSettings(const Json& settings) {
    auto fail = [](std::string message) {
        return Status::failure("render settings: " + std::move(message));
    };
    State next;
    // A scene without settings resets everything to defaults, so nothing carries over from the
    // scene before.
    if (settings.is_null()) {
        state_ = next;
        return Status::success();
    }
    if (!settings.is_object()) return fail("expected an object, found " + settings.dump());
    for (const auto& [key, value] : settings.items()) {
        if (key == "skybox") {
            if (value.is_null()) continue;
            if (!value.is_string()) return fail("skybox must be a material name");
            const std::string name = value.get<std::string>();
            World* world = World::current();
            MaterialLibrary* library = world ? world->service<MaterialLibrary>() : nullptr;
            // Without a library the name is kept unchecked and looked up when the reference is
            // used. An empty name is accepted and means no skybox.
            if (library && !name.empty() && !library->material(name))
                return fail("skybox names an unknown material '" + name + "'");
            next.skybox = MaterialRef(name);
        } else if (key == "ambientColor") {
            if (!parseColor(value, next.ambient))
                return fail("ambientColor must be a colour, found " + value.dump());
        } else if (key == "fog") {
            if (!value.is_object()) return fail("fog must be an object");
            for (const auto& [fogKey, fogValue] : value.items()) {
                Fog& fog = next.fog;
                // Each branch tests key and value together, so a known key with a wrong type, such
                // as density given as "thick", falls through to the same error as an unknown key.
                // The color branch has an empty body because parseColor already stores the result
                // within its condition.
                if (fogKey == "enabled" && fogValue.is_boolean()) {
                    fog.enabled = fogValue.get<bool>();
                } else if (fogKey == "mode" && fogValue == "linear") {
                    fog.mode = FogMode::Linear;
                } else if (fogKey == "mode" && fogValue == "exponential") {
                    fog.mode = FogMode::Exponential;
                } else if (fogKey == "color" && parseColor(fogValue, fog.color)) {
                } else if (fogKey == "density" && fogValue.is_number()) {
                    fog.density = fogValue.get<float>();
                } else if (fogKey == "start" && fogValue.is_number()) {
                    fog.start = fogValue.get<float>();
                } else if (fogKey == "end" && fogValue.is_number()) {
                    fog.end = fogValue.get<float>();
                } else {
                    return fail("fog." + fogKey + " is unknown or has a bad value " +
                                fogValue.dump() +
                                " (enabled: bool, mode: linear|exponential, color, density, "
                                "start, end: numbers)");
                }
            }
        } else {
            return fail("unknown key '" + key + "' (known: skybox, ambientColor, fog)");
        }
    }
    // The single point where checked settings take effect; any return with a failure comes before
    // it.
    state_ = std::move(next);
    return Status::success();
}

}  // namespace engine
