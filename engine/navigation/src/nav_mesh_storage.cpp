// Cache bytes of a built mesh: a small header, the settings, the tile grid, each tile's Detour
// data as built, and a checksum at the end. Byte order is the machine's; the cache is local.
#include <DetourAlloc.h>
#include <DetourNavMesh.h>

#include <fmt/format.h>
#include <cstring>
#include <optional>

#include "nav_hash.h"
#include "nav_mesh_impl.h"

namespace engine {
namespace {

// Stored as a native integer, so a little-endian machine writes the bytes 4d 4e 41 56. A cache
// from a machine of the other byte order reads back as a different number and is refused.
constexpr std::uint32_t kMagic = 0x56414e4d;  // "MNAV"
// deserialize accepts exactly this value. Raise it whenever the order, width or meaning of a
// stored field changes, or an old cache with a valid checksum would be read into the wrong fields.
constexpr std::uint32_t kFormatVersion = 1;

class ByteWriter {
  public:
    // Copies the object's raw bytes, so T must be trivially copyable and hold no pointers or
    // padding. The argument's type sets the stored width, which is why callers cast to fixed-size
    // integers first.
    template <class T>
    void put(const T& value) {
        const auto* p = reinterpret_cast<const std::uint8_t*>(&value);
        bytes_.insert(bytes_.end(), p, p + sizeof(T));
    }
    void putBytes(const unsigned char* data, std::size_t size) {
        bytes_.insert(bytes_.end(), data, data + size);
    }
    std::vector<std::uint8_t>& bytes() { return bytes_; }

  private:
    std::vector<std::uint8_t> bytes_;
};

class ByteReader {
  public:
    explicit ByteReader(std::span<const std::uint8_t> bytes) : bytes_(bytes) {}
    // On too little data this returns false and leaves both the value and the offset as they were.
    template <class T>
    bool get(T& value) {
        if (remaining() < sizeof(T)) return false;
        // Copied rather than cast because fields are packed without alignment: 8 bytes of magic
        // and version, 44 of settings, 20 of grid floats and 12 of counts put the first 64-bit
        // tile reference at offset 84.
        std::memcpy(&value, bytes_.data() + offset_, sizeof(T));
        offset_ += sizeof(T);
        return true;
    }
    // Does no bounds check: the caller must first compare size with remaining(). The result is a
    // view into the input, not a copy.
    std::span<const std::uint8_t> take(std::size_t size) {
        auto part = bytes_.subspan(offset_, size);
        offset_ += size;
        return part;
    }
    std::size_t remaining() const { return bytes_.size() - offset_; }

  private:
    std::span<const std::uint8_t> bytes_;
    std::size_t offset_ = 0;
};

// Eight floats, then three 32-bit integers, in the order readSettings expects; change the two
// functions together.
void writeSettings(ByteWriter& w, const NavBuildSettings& s) {
    for (float v : {s.cellSize, s.cellHeight, s.agentHeight, s.agentRadius, s.agentMaxClimb,
                    s.agentMaxSlope, s.edgeMaxLength, s.edgeMaxError})
        w.put(v);
    for (std::int32_t v : {s.regionMinSize, s.regionMergeSize, s.tileSizeCells})
        w.put(v);
}

// The && chain reads in stored order and stops at the first field that is missing. It reads
// straight into the members, so each must be as wide as what writeSettings put there.
bool readSettings(ByteReader& r, NavBuildSettings& s) {
    return r.get(s.cellSize) && r.get(s.cellHeight) && r.get(s.agentHeight) &&
           r.get(s.agentRadius) && r.get(s.agentMaxClimb) && r.get(s.agentMaxSlope) &&
           r.get(s.edgeMaxLength) && r.get(s.edgeMaxError) && r.get(s.regionMinSize) &&
           r.get(s.regionMergeSize) && r.get(s.tileSizeCells);
}

// Rounds up to a multiple of four: 5 becomes 8, and 8 stays 8.
constexpr std::size_t align4(std::size_t n) {
    return (n + 3) & ~std::size_t{3};
}

// The size Detour will assume from the tile's own counts when it lays out the data; anything
// else means the counts cannot be trusted.
std::size_t expectedTileSize(const dtMeshHeader& h) {
    // Widened before multiplying so that a large count doesn't overflow int. A negative count
    // would turn into a huge one, so findTileProblem rejects those before asking for the size.
    auto count = [](int n) { return static_cast<std::size_t>(n); };
    return align4(sizeof(dtMeshHeader)) + align4(sizeof(float) * 3 * count(h.vertCount)) +
           align4(sizeof(dtPoly) * count(h.polyCount)) +
           align4(sizeof(dtLink) * count(h.maxLinkCount)) +
           align4(sizeof(dtPolyDetail) * count(h.detailMeshCount)) +
           align4(sizeof(float) * 3 * count(h.detailVertCount)) +
           align4(sizeof(unsigned char) * 4 * count(h.detailTriCount)) +
           align4(sizeof(dtBVNode) * count(h.bvNodeCount)) +
           align4(sizeof(dtOffMeshConnection) * count(h.offMeshConCount));
}

// Returns the end of a sentence that deserialize starts with "tile 2 of 9", or nullopt if the tile
// passes. The order matters: the length is checked before the header is copied, and the signs
// before the counts are multiplied.
std::optional<std::string> findTileProblem(std::span<const std::uint8_t> data, int maxPolygons) {
    if (data.size() < sizeof(dtMeshHeader)) return std::string("is shorter than its header");
    dtMeshHeader h;
    std::memcpy(&h, data.data(), sizeof h);
    if (h.magic != DT_NAVMESH_MAGIC || h.version != DT_NAVMESH_VERSION)
        return std::string("is not tile data of this version");
    for (int n : {h.vertCount, h.polyCount, h.maxLinkCount, h.detailMeshCount, h.detailVertCount,
                  h.detailTriCount, h.bvNodeCount, h.offMeshConCount})
        if (n < 0) return std::string("has a negative count");
    // With 32-bit references Detour derives the bits for a polygon's index from maxPolys, so a
    // larger count could spill into the bits that name the tile.
    if (h.polyCount > maxPolygons)
        return fmt::format("has {} polygons, more than the grid allows ({})", h.polyCount,
                           maxPolygons);
    if (expectedTileSize(h) != data.size())
        return fmt::format("is {} bytes but its counts say {}", data.size(), expectedTileSize(h));
    return std::nullopt;
}

Status storedMeshFault(std::string message) {
    return Status::failure("stored navigation mesh: " + std::move(message));
}

}  // namespace

std::vector<std::uint8_t> NavMesh::serialize() const {
    const dtNavMesh& mesh = *impl_->mesh;
    ByteWriter w;
    w.put(kMagic);
    w.put(kFormatVersion);
    writeSettings(w, impl_->settings);
    const dtNavMeshParams& params = *mesh.getParams();
    for (float v : params.orig)
        w.put(v);
    w.put(params.tileWidth);
    w.put(params.tileHeight);
    w.put(static_cast<std::int32_t>(params.maxTiles));
    w.put(static_cast<std::int32_t>(params.maxPolys));
    // The reader loops exactly this many times, so it has to equal the number of tiles the loop
    // below doesn't skip.
    w.put(static_cast<std::uint32_t>(tileCount()));
    for (int i = 0; i < mesh.getMaxTiles(); ++i) {
        const dtMeshTile* tile = mesh.getTile(i);
        // getTile walks slots, not tiles; a slot without a header holds nothing.
        if (!tile || !tile->header || tile->dataSize <= 0) continue;
        // Widened to 64 bits so the layout is the same for either size of dtTileRef. The reference
        // names the slot and its salt, which lets addTile put the tile back under the same
        // reference.
        w.put(static_cast<std::uint64_t>(mesh.getTileRef(tile)));
        w.put(static_cast<std::uint32_t>(tile->dataSize));
        w.putBytes(tile->data, static_cast<std::size_t>(tile->dataSize));
    }
    Fnv1a checksum;
    // Covers everything written so far, so it must be taken before the checksum itself is
    // appended.
    checksum.bytes(w.bytes().data(), w.bytes().size());
    w.put(checksum.value());
    // bytes() returns a reference, so without the move the whole buffer would be copied.
    return std::move(w.bytes());
}

Result<std::unique_ptr<NavMesh>> NavMesh::deserialize(std::span<const std::uint8_t> bytes) {
    constexpr std::size_t kChecksumSize = sizeof(std::uint64_t);
    // The minimum is 4 + 4 + 8 = 16 bytes. Below 8 the subtraction in the next step would wrap
    // around, and from 16 on the two unchecked reads of magic and version must succeed.
    if (bytes.size() < 2 * sizeof(std::uint32_t) + kChecksumSize) {
        return storedMeshFault(fmt::format("only {} bytes, too short to be one", bytes.size()));
    }
    // The reader stops short of the checksum, so remaining() reaches zero right after the last
    // tile.
    ByteReader r(bytes.first(bytes.size() - kChecksumSize));
    std::uint32_t magic = 0, version = 0;
    r.get(magic);
    r.get(version);
    if (magic != kMagic)
        return storedMeshFault("the data does not start like a stored navigation mesh");
    // Tested before the checksum, so a cache in another format is reported as such and not as
    // damaged.
    if (version != kFormatVersion) {
        return storedMeshFault(
            fmt::format("format version {}, this build reads {}", version, kFormatVersion));
    }
    std::uint64_t storedChecksum = 0;
    std::memcpy(&storedChecksum, bytes.data() + bytes.size() - kChecksumSize, kChecksumSize);
    Fnv1a checksum;
    checksum.bytes(bytes.data(), bytes.size() - kChecksumSize);
    if (checksum.value() != storedChecksum)
        return storedMeshFault("checksum mismatch, the data is damaged");

    auto impl = std::make_unique<Impl>();
    dtNavMeshParams params{};
    std::int32_t maxTiles = 0, maxPolys = 0;
    std::uint32_t tileTotal = 0;
    if (!readSettings(r, impl->settings) || !r.get(params.orig[0]) || !r.get(params.orig[1]) ||
        !r.get(params.orig[2]) || !r.get(params.tileWidth) || !r.get(params.tileHeight) ||
        !r.get(maxTiles) || !r.get(maxPolys) || !r.get(tileTotal))
        return storedMeshFault("the header is cut short");
    params.maxTiles = maxTiles;
    params.maxPolys = maxPolys;
    impl->mesh.reset(dtAllocNavMesh());
    // The sign test has to come before the cast: a maxTiles of -1 would become 4294967295 and let
    // any tile count through.
    if (maxTiles <= 0 || maxPolys <= 0 || tileTotal > static_cast<std::uint32_t>(maxTiles) ||
        !impl->mesh || dtStatusFailed(impl->mesh->init(&params))) {
        return storedMeshFault(fmt::format(
            "the tile grid ({} tiles of up to {} polygons) is not valid", maxTiles, maxPolys));
    }

    for (std::uint32_t t = 0; t < tileTotal; ++t) {
        std::uint64_t tileRef = 0;
        std::uint32_t size = 0;
        // The size is compared after both reads, when remaining() no longer counts them; this is
        // the check that take relies on.
        if (!r.get(tileRef) || !r.get(size) || size > r.remaining()) {
            return storedMeshFault(fmt::format("tile {} of {} is cut short", t + 1, tileTotal));
        }
        auto tileBytes = r.take(size);
        if (auto problem = findTileProblem(tileBytes, maxPolys)) {
            return storedMeshFault(fmt::format("tile {} of {} {}", t + 1, tileTotal, *problem));
        }
        // Must come from dtAlloc, because DT_TILE_FREE_DATA makes the mesh release the buffer with
        // dtFree.
        auto* data = static_cast<unsigned char*>(dtAlloc(size, DT_ALLOC_PERM));
        if (!data) return storedMeshFault("out of memory");
        std::memcpy(data, tileBytes.data(), size);
        // The mesh owns the buffer only once addTile succeeds; on failure it is still ours to
        // free. Passing the stored reference asks for the tile's old slot, so the call also fails
        // if that slot is taken or outside the grid.
        if (dtStatusFailed(impl->mesh->addTile(data, static_cast<int>(size), DT_TILE_FREE_DATA,
                                               static_cast<dtTileRef>(tileRef), nullptr))) {
            dtFree(data);
            return storedMeshFault(
                fmt::format("tile {} of {} does not fit the grid", t + 1, tileTotal));
        }
    }
    if (r.remaining() != 0) {
        return storedMeshFault(
            fmt::format("{} unexpected bytes after the last tile", r.remaining()));
    }
    if (!impl->prepareQuery()) return storedMeshFault("could not set up queries");
    return std::make_unique<NavMesh>(std::move(impl));
}

}  // namespace engine
