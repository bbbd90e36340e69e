/*
 * Turns a build-input hash into a file path and moves serialized meshes to and from that file. The
 * rebuild takes its path from navCacheFile, tries loadCachedNavMesh and, on null, builds the mesh
 * and passes it to storeCachedNavMesh under the same path. Read and write failures come back as
 * null or false, so a cache problem costs a build, not the mesh.
 */
#include "nav_cache.h"

#include <fmt/format.h>

#include <fstream>
#include <iterator>
#include <string>
#include <system_error>
#include <vector>

#include "engine/base/log.h"

namespace engine {

std::filesystem::path navCacheFile(const std::filesystem::path& directory,
                                   std::uint64_t inputHash) {
    // Zero-padded to 16 hex digits, enough for any 64-bit hash: 255 gives
    // 00000000000000ff.navmesh.
    return directory / fmt::format("{:016x}.navmesh", inputHash);
}

std::unique_ptr<NavMesh> loadCachedNavMesh(const std::filesystem::path& file) {
    std::error_code ec;
    // A missing file is the ordinary first run, so it gets no warning.
    if (!std::filesystem::is_regular_file(file, ec)) return nullptr;
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        logWarning("navigation cache {}: could not open it; building the mesh instead",
                   file.string());
        return nullptr;
    }
    std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)),
                                    std::istreambuf_iterator<char>());
    Result<std::unique_ptr<NavMesh>> mesh = NavMesh::deserialize(bytes);
    if (!mesh) {
        logWarning("navigation cache {}: {}; building the mesh instead", file.string(),
                   mesh.message());
        return nullptr;
    }
    return std::move(*mesh);
}

bool storeCachedNavMesh(const std::filesystem::path& file, const NavMesh& mesh) {
    std::error_code ec;
    std::filesystem::create_directories(file.parent_path(), ec);
    if (ec) {
        logWarning("navigation cache {}: could not make the folder: {}",
                   file.parent_path().string(), ec.message());
        return false;
    }
    std::filesystem::path partial = file;
    // Appended to the whole name, so the temporary file shares the target's folder and the rename
    // stays within one file system.
    partial += ".partial";
    std::vector<std::uint8_t> bytes = mesh.serialize();
    {
        std::ofstream out(partial, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(bytes.data()),
                  static_cast<std::streamsize>(bytes.size()));
        if (!out) {
            logWarning("navigation cache {}: could not write it", partial.string());
            // Closed first because Windows refuses to delete a file that is still open.
            out.close();
            std::filesystem::remove(partial, ec);
            return false;
        }
    }
    std::filesystem::rename(partial, file, ec);
    if (ec) {
        logWarning("navigation cache {}: could not put it in place: {}", file.string(),
                   ec.message());
        std::filesystem::remove(partial, ec);
        return false;
    }
    return true;
}

}  // namespace engine
