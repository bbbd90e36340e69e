// Checks the forms of the deployment settings (content/config/deployment.json) before the game
// uses them: ad units, the SDK account key, the mediation platform name and the page addresses.
// Reads only the JSON it is given; never prints the account key, only what is wrong with it.
#pragma once

#include "engine/base/status.h"
#include "engine/core/reflection.h"

namespace game {

// A failure naming the first malformed or missing key; success when every form is right.
engine::Status checkDeploymentSettings(const engine::Json& settings);

}  // namespace game
