// A baked file: "MNBK", the format version, the input hash, then the mesh as the cache stores
// it (with its own checksum). Byte order is little-endian, as on every machine the game ships to.
#include "nav_baked.h"

#include <fmt/format.h>

#include <cstring>
#include <fstream>
#include <iterator>
#include <system_error>

#include "engine/base/log.h"

namespace engine {
namespace {

constexpr std::uint32_t kBakedMagic = 0x4b424e4d;  // "MNBK"
constexpr std::uint32_t kBakedVersion = 1;
constexpr std::size_t kHeaderSize = 2 * sizeof(std::uint32_t) + sizeof(std::uint64_t);

struct Header {
    std::uint32_t magic = 0;
    std::uint32_t version = 0;
    std::uint64_t inputHash = 0;
};

std::optional<Header> readHeader(std::span<const std::uint8_t> bytes) {
    if (bytes.size() < kHeaderSize) return std::nullopt;
    Header h;
    std::memcpy(&h.magic, bytes.data(), sizeof h.magic);
    std::memcpy(&h.version, bytes.data() + 4, sizeof h.version);
    std::memcpy(&h.inputHash, bytes.data() + 8, sizeof h.inputHash);
    if (h.magic != kBakedMagic) return std::nullopt;
    return h;
}

std::optional<std::vector<std::uint8_t>> readFile(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return std::nullopt;
    return std::vector<std::uint8_t>((std::istreambuf_iterator<char>(in)),
                                     std::istreambuf_iterator<char>());
}

}  // namespace

std::filesystem::path bakedNavMeshFile(const std::filesystem::path& contentDir,
                                       const std::filesystem::path& sceneFile) {
    std::filesystem::path name = sceneFile.filename();
    name.replace_extension(".navmesh");
    return contentDir / "navigation" / name;
}

std::vector<std::uint8_t> bakedNavMeshBytes(std::uint64_t inputHash, const NavMesh& mesh) {
    std::vector<std::uint8_t> bytes(kHeaderSize);
    std::memcpy(bytes.data(), &kBakedMagic, sizeof kBakedMagic);
    std::memcpy(bytes.data() + 4, &kBakedVersion, sizeof kBakedVersion);
    std::memcpy(bytes.data() + 8, &inputHash, sizeof inputHash);
    std::vector<std::uint8_t> body = mesh.serialize();
    bytes.insert(bytes.end(), body.begin(), body.end());
    return bytes;
}

std::optional<std::uint64_t> bakedNavMeshHash(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::uint8_t head[kHeaderSize];
    if (!in || !in.read(reinterpret_cast<char*>(head), sizeof head)) return std::nullopt;
    std::optional<Header> h = readHeader(head);
    if (!h || h->version != kBakedVersion) return std::nullopt;
    return h->inputHash;
}

std::unique_ptr<NavMesh> loadBakedNavMesh(const std::filesystem::path& file,
                                          std::uint64_t inputHash) {
    std::error_code ec;
    if (!std::filesystem::is_regular_file(file, ec)) return nullptr;
    auto fault = [&file](const std::string& what) {
        logWarning("baked navigation mesh {}: {}; building the mesh instead (bake again with {})",
                   file.string(), what, kRebakeCommand);
        return nullptr;
    };
    std::optional<std::vector<std::uint8_t>> bytes = readFile(file);
    if (!bytes) return fault("could not open it");
    std::optional<Header> h = readHeader(*bytes);
    if (!h) return fault("it does not start like a baked navigation mesh");
    if (h->version != kBakedVersion)
        return fault(
            fmt::format("format version {}, this build reads {}", h->version, kBakedVersion));
    if (h->inputHash != inputHash)
        return fault(
            fmt::format("it was baked for other ground or obstacles (input {:016x}, "
                        "the scene's is {:016x})",
                        h->inputHash, inputHash));
    Result<std::unique_ptr<NavMesh>> mesh =
        NavMesh::deserialize(std::span<const std::uint8_t>(*bytes).subspan(kHeaderSize));
    if (!mesh) return fault(mesh.message());
    return std::move(*mesh);
}

Status storeBakedNavMesh(const std::filesystem::path& file, std::uint64_t inputHash,
                         const NavMesh& mesh) {
    std::error_code ec;
    std::filesystem::create_directories(file.parent_path(), ec);
    if (ec) return Status::failure(file.parent_path().string() + ": " + ec.message());
    std::filesystem::path partial = file;
    partial += ".partial";
    std::vector<std::uint8_t> bytes = bakedNavMeshBytes(inputHash, mesh);
    {
        std::ofstream out(partial, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(bytes.data()),
                  static_cast<std::streamsize>(bytes.size()));
        if (!out) {
            out.close();
            std::filesystem::remove(partial, ec);
            return Status::failure(file.string() + ": could not write it");
        }
    }
    std::filesystem::rename(partial, file, ec);
    if (ec) {
        std::filesystem::remove(partial, ec);
        return Status::failure(file.string() + ": could not put it in place");
    }
    return Status::success();
}

}  // namespace engine
