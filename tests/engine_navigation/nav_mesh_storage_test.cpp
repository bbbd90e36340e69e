/*
 * Checks that a mesh survives being written to bytes and read back, and that damaged bytes are
 * refused. The round trip compares counts, a setting, paths and nearest points between the
 * original and the loaded mesh, then serializes again. The damage test alters copies of good data
 * and matches the error message.
 */
#include "nav_test_scene.h"

namespace engine {
namespace {

TEST(NavMeshStorage, RoundTripAnswersQueriesTheSameAndStoresTheSameBytes) {
    const NavMesh& original = nav_test::sharedGroundWithWall();
    std::vector<std::uint8_t> bytes = original.serialize();
    auto result = NavMesh::deserialize(bytes);
    ASSERT_TRUE(result) << result.message();
    const std::unique_ptr<NavMesh>& loaded = *result;

    EXPECT_EQ(loaded->tileCount(), original.tileCount());
    EXPECT_EQ(loaded->polygonCount(), original.polygonCount());
    EXPECT_EQ(loaded->settings().agentRadius, original.settings().agentRadius);

    // The last trip ends on top of the wall, so a partial path is compared as well as complete
    // ones.
    const std::pair<Vec3, Vec3> trips[] = {
        {{-10, 0, 0}, {10, 0, 0}}, {{-20, 0, -20}, {20, 0, 20}}, {{-10, 0, 0}, {0, 3, 0}}};
    for (const auto& [from, to] : trips) {
        NavPath a = original.findPath(from, to), b = loaded->findPath(from, to);
        EXPECT_EQ(a.status, b.status);
        EXPECT_EQ(a.corners, b.corners);
    }
    // These points cover the ground, a spot past the edge where nothing is found, and the wall's
    // top.
    for (Vec3 p : {Vec3{3, 1, 3}, Vec3{25.6f, 1.9f, 0}, Vec3{0, 3.5f, 0}}) {
        NavPoint a = original.findNearest(p, 2.0f), b = loaded->findNearest(p, 2.0f);
        EXPECT_EQ(a.status, b.status);
        EXPECT_EQ(a.position, b.position);
    }
    // Writing the loaded mesh again must lose and reorder nothing.
    EXPECT_EQ(loaded->serialize(), bytes);
}

TEST(NavMeshStorage, DamagedDataIsRefusedWithAMessage) {
    const std::vector<std::uint8_t> good = nav_test::sharedGroundWithWall().serialize();
    struct Case {
        const char* name;
        std::vector<std::uint8_t> bytes;
        const char* expectedFragment;
    };
    auto changed = [&](std::size_t at) {
        auto bytes = good;
        // XOR with a nonzero value changes the byte whatever it held, so the copy is sure to
        // differ from the good data.
        bytes[at] ^= 0x5a;
        return bytes;
    };
    // Bytes 0 and 4 get messages of their own instead of the checksum one, so the leading bytes
    // and the version must be looked at before the checksum.
    const Case cases[] = {
        {"empty", {}, "too short"},
        {"cut in half", {good.begin(), good.begin() + good.size() / 2}, "checksum"},
        {"a byte flipped in a tile", changed(good.size() / 2), "checksum"},
        {"wrong leading bytes", changed(0), "does not start like"},
        {"other format version", changed(4), "format version"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto loaded = NavMesh::deserialize(c.bytes);
        EXPECT_FALSE(loaded);
        // Finding the prefix at position 0 means that the message starts with it.
        EXPECT_EQ(loaded.message().rfind("stored navigation mesh: ", 0), 0u) << loaded.message();
        EXPECT_NE(loaded.message().find(c.expectedFragment), std::string::npos) << loaded.message();
    }
}

}  // namespace
}  // namespace engine
