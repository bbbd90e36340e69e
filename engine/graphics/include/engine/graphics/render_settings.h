// Scene-wide looks: the sky material, the ambient light colour and fog. Reset from each scene's
// content when it loads (applySceneSettings); the player reads them every frame.
#pragma once

#include <string>

#include "engine/base/math.h"
#include "engine/core/reflection.h"
#include "engine/core/world.h"
#include "engine/graphics/material.h"

namespace engine {

enum class FogMode { Linear, Exponential };

struct Fog {
    bool enabled = false;
    FogMode mode = FogMode::Linear;
    Color color{0.5f, 0.5f, 0.5f, 1};
    float density = 0.01f;  // exponential fog
    float start = 0;        // linear fog
    float end = 300;
};

class RenderSettings : public Service {
  public:
    const MaterialRef& skybox() const { return state_.skybox; }
    void setSkybox(MaterialRef material) { state_.skybox = std::move(material); }
    Color ambientColor() const { return state_.ambient; }
    void setAmbientColor(Color c) { state_.ambient = c; }
    const Fog& fog() const { return state_.fog; }
    void setFog(const Fog& fog) { state_.fog = fog; }

    // Back to the defaults, then what the scene says:
    //     {"skybox": "SkyDay", "ambientColor": "#9aa5b1",
    //      "fog": {"enabled": true, "mode": "linear", "color": [..], "start": 20, "end": 200}}
    // All or nothing: on a bad value the settings stay as they were and the failure says which.
    Status applySceneSettings(const Json& settings);
    void reset() { state_ = State(); }

  private:
    struct State {
        MaterialRef skybox;
        Color ambient{0.21f, 0.23f, 0.26f, 1};
        Fog fog;
    };
    State state_;
};

}  // namespace engine
