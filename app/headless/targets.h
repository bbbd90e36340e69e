// Scenario targets: how a script names an object or a behaviour.
//   Type               the first live behaviour of that class (active objects first)
//   Type.field         the object or behaviour that field references
//   Type.field[i]      entry i of a list field of references
//   /path/from/root    an object by its path from the scene root
//   #name              the first object with that name, active or not
#pragma once

#include <string>

#include "engine/base/status.h"
#include "engine/core/world.h"

namespace app {

struct Target {
    engine::GameObject* object = nullptr;
    engine::Behaviour* behaviour = nullptr;  // set when the target names a behaviour
    explicit operator bool() const { return object != nullptr; }
};

// Resolves a target; a failure says why (found targets always name an object).
engine::Result<Target> resolveTarget(engine::World& world, const std::string& text);
// The first live behaviour of a type, by class name (active objects first, then inactive).
engine::Behaviour* findBehaviourOfType(engine::World& world, const std::string& typeName);

}  // namespace app
