// The whole content check, as --check-content and every start of the game run it: each scene
// of the build list and each template is loaded dry, with every field read by its codec, so
// every reference (objects, templates, materials, scenes, sound clips, wired calls) is followed
// to what it names; scene files no build list entry names and names listed twice are refused
// too. Each problem is named once, with file, object and field.
#pragma once

#include <string>
#include <vector>

#include "engine/content/scene_manager.h"

namespace engine {

std::vector<std::string> checkAllContent(World& world, ContentLibrary& content,
                                         const SceneManager& scenes);

// The problems as one message: one a line, at most `shown` of them and a count of the rest.
std::string describeProblems(const std::vector<std::string>& problems, std::size_t shown = 40);

}  // namespace engine
