// Baking the navigation meshes shipped with the content: every scene of the build list is loaded
// as the game loads it, and the mesh of its ground and obstacles is written beside the content
// (navigation/<scene>.navmesh), or, when checking, compared with what is there.
#pragma once

#include "options.h"

namespace app {

// --bake-navigation: writes a mesh for every scene that has walkable ground. Exit code 0, or 1
// with one line per scene that could not be baked.
int bakeNavigation(const AppOptions& options);
// --check-navigation: one line per scene whose baked mesh is missing or was made from other
// ground or obstacles, saying how to bake again; exit code 1 if there is any.
int checkNavigation(const AppOptions& options);

}  // namespace app
