// Game time and real time of a world. Game time advances by the frame step times the time
// scale (0 stops it); real time advances by the frame step whatever the scale. The frame step is
// fixed when the world is made, so runs repeat exactly.
#pragma once

#include <cstdint>

namespace engine {

struct Time {
    float deltaTime = 0;          // game seconds of this frame (scaled)
    float unscaledDeltaTime = 0;  // real seconds of this frame
    float smoothDeltaTime = 0;    // low-passed unscaled frame time
    double time = 0;              // game seconds since the world started
    double realTime = 0;          // real seconds since the world started
    float timeScale = 1;
    float fixedDeltaTime = 1.0f / 60.0f;
    float frameStep = 1.0f / 60.0f;  // the fixed frame step of this run
    std::uint64_t frameCount = 0;
    double sceneLoadTime = 0;  // game time when the current scene was loaded
};

}  // namespace engine
