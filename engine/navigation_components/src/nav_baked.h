// Navigation meshes baked ahead of time and shipped with the content, one file per scene. The
// file holds the hash of the ground and obstacles the mesh was built from, so a scene whose
// colliders or terrain moved since the bake is noticed and built afresh instead.
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <vector>

#include "engine/navigation_components/navigation.h"

namespace engine {

std::vector<std::uint8_t> bakedNavMeshBytes(std::uint64_t inputHash, const NavMesh& mesh);

// The baked mesh when the file holds one built from `inputHash`. Null when there is no file
// (silently), or when it was built from other input or cannot be read back: then one warning
// names the file and says how to bake it again.
std::unique_ptr<NavMesh> loadBakedNavMesh(const std::filesystem::path& file,
                                          std::uint64_t inputHash);

// Writes through a temporary file; a failure names the file.
Status storeBakedNavMesh(const std::filesystem::path& file, std::uint64_t inputHash,
                         const NavMesh& mesh);

// How to make the baked meshes again, for the messages that find one out of date.
inline constexpr const char* kRebakeCommand =
    "build/app/menagerie --content content --bake-navigation";

}  // namespace engine
