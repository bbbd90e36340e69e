// Built navigation meshes kept on disk, one file per build input, named by the input's hash.
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>

#include "engine/navigation/nav_mesh.h"

namespace engine {

std::filesystem::path navCacheFile(const std::filesystem::path& directory, std::uint64_t inputHash);

// Null when there is no such file; a file that cannot be read back is reported and left to be
// overwritten by the next store.
std::unique_ptr<NavMesh> loadCachedNavMesh(const std::filesystem::path& file);

// Writes through a temporary file so that an interrupted write never leaves a half file under
// the real name. Reports and returns false when the folder cannot be written.
bool storeCachedNavMesh(const std::filesystem::path& file, const NavMesh& mesh);

}  // namespace engine
