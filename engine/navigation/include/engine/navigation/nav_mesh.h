// Navigation: builds a walkable mesh from a triangle soup, answers point and path queries on it,
// and moves groups of agents over it: crowds that avoid each other, and path followers that
// walk alone. Owns the mesh data and the agents' movement state only.
// It never touches scene objects, transforms or physics: a glue layer hands it the walkable
// geometry and copies agent positions back to objects. Everything here is deterministic for the
// same input and the same sequence of calls; nothing reads a clock or an unseeded random source.
// Queries reuse internal scratch state, so one mesh or crowd is used from one thread at a time.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "engine/base/math.h"
#include "engine/base/status.h"

namespace engine {

// How the walkable surface is voxelised and which agent size it is carved for. Distances are
// metres, the slope is degrees.
struct NavBuildSettings {
    float cellSize = 0.3f;    // horizontal voxel size
    float cellHeight = 0.2f;  // vertical voxel size
    float agentHeight = 2.0f;
    float agentRadius = 0.5f;
    float agentMaxClimb = 0.9f;
    float agentMaxSlope = 45.0f;
    int regionMinSize = 8;     // islands smaller than this many cells squared are dropped
    int regionMergeSize = 20;  // regions smaller than this many cells squared merge into others
    float edgeMaxLength = 12.0f;
    float edgeMaxError = 1.3f;  // how far simplified outlines may stray, in cells
    int tileSizeCells = 64;     // the mesh is built in square tiles of this many cells
};

// A solid block, upright and turned only about y. Triangles alone describe surfaces, so the
// ground inside a box taller than an agent would stay walkable; a solid clears it (the top
// stays walkable when its faces are in the soup).
struct NavSolidBox {
    Vec3 center;
    Vec3 halfExtents;
    float yawDegrees = 0.0f;
};

struct NavGeometry {
    std::span<const Vec3> vertices;
    std::span<const int> indices;  // three per triangle
    std::span<const NavSolidBox> solids;
};

enum class NavStatus { Found, NotFound, Partial };

struct NavPoint {
    NavStatus status = NavStatus::NotFound;
    Vec3 position;
};

struct NavPath {
    NavStatus status = NavStatus::NotFound;
    std::vector<Vec3> corners;  // start point first, end point (or closest reachable) last
};

class NavMesh {
  public:
    // Path ends, crowd destinations and teleports snap to the mesh within this reach. Mesh
    // heights follow the walkable surface to within about half a cell height.
    static constexpr float kSnapHorizontalReach = 2.0f;
    static constexpr float kSnapVerticalReach = 4.0f;

    // Builds from a soup of triangles (three indices each). Fails when the input is malformed
    // or nothing in it is walkable.
    static Result<std::unique_ptr<NavMesh>> build(std::span<const Vec3> vertices,
                                                  std::span<const int> indices,
                                                  const NavBuildSettings& settings);
    static Result<std::unique_ptr<NavMesh>> build(const NavGeometry& geometry,
                                                  const NavBuildSettings& settings);

    // A stable hash of everything that shapes a build, for keying a cache of serialised meshes.
    static std::uint64_t inputHash(std::span<const Vec3> vertices, std::span<const int> indices,
                                   const NavBuildSettings& settings);
    static std::uint64_t inputHash(const NavGeometry& geometry, const NavBuildSettings& settings);

    // Bytes for a cache file, and back. deserialize fails for data that is truncated,
    // corrupted or from another format version.
    std::vector<std::uint8_t> serialize() const;
    static Result<std::unique_ptr<NavMesh>> deserialize(std::span<const std::uint8_t> bytes);

    ~NavMesh();
    NavMesh(const NavMesh&) = delete;
    NavMesh& operator=(const NavMesh&) = delete;

    // The closest mesh point within `searchRadius` of `point` (straight-line distance).
    NavPoint findNearest(Vec3 point, float searchRadius) const;
    // Found: corners reach `to`. Partial: `to` is on the mesh but not reachable, the corners end
    // at the closest reachable point. NotFound: either end is not near the mesh.
    NavPath findPath(Vec3 from, Vec3 to) const;
    // A mesh point within `radius` (horizontally) of `center`, drawn with `random01`, which
    // returns values in [0, 1]; the caller's seeded source keeps it repeatable. When `center` is
    // on the mesh, only points connected to it are drawn.
    NavPoint randomPointAround(Vec3 center, float radius,
                               const std::function<float()>& random01) const;

    const NavBuildSettings& settings() const;
    int tileCount() const;
    int polygonCount() const;

    struct Impl;
    explicit NavMesh(std::unique_ptr<Impl> impl);

  private:
    friend class NavCrowd;
    friend class NavPathFollowers;
    std::unique_ptr<Impl> impl_;
};

struct AgentParams {
    float radius = 0.5f;
    float height = 2.0f;
    float speed = 3.5f;
    float acceleration = 8.0f;
    float stoppingDistance = 0.0f;  // arrival is within this or 0.1 m, whichever is larger
};

// Identifies an agent in one group. Once the agent is removed its id matches nothing, even
// after the slot is reused (contains() tells).
struct AgentId {
    std::int32_t slot = -1;
    std::uint32_t generation = 0;
    bool valid() const { return slot >= 0; }
    friend bool operator==(AgentId, AgentId) = default;
};

// Agents walking over one mesh, whichever way they steer. The mesh must outlive the group.
// Calls with an unknown or removed id do nothing and report false or zero.
class NavAgents {
  public:
    virtual ~NavAgents() = default;

    // Invalid id when the group is full or `position` is not near the mesh.
    virtual AgentId addAgent(Vec3 position, const AgentParams& params) = 0;
    virtual void removeAgent(AgentId id) = 0;
    virtual bool contains(AgentId id) const = 0;
    virtual int agentCount() const = 0;

    // False (and nothing changes) when no mesh point is near `destination`.
    virtual bool setDestination(AgentId id, Vec3 destination) = 0;
    // Drops the destination; the agent stops where it stands, at once.
    virtual void resetPath(AgentId id) = 0;
    virtual void setSpeed(AgentId id, float speed) = 0;
    // Moves the agent to the mesh point at `position` at once, keeping its destination. False
    // when `position` is not near the mesh.
    virtual bool teleport(AgentId id, Vec3 position) = 0;

    virtual Vec3 position(AgentId id) const = 0;
    virtual Vec3 velocity(AgentId id) const = 0;
    // A destination is set and its path is found or being worked out; stays true on arrival.
    // An unreachable destination keeps its path: the agent goes as near as it can and never
    // arrives.
    virtual bool hasPath(AgentId id) const = 0;
    // Along the path to the destination; straight-line while the path is still being planned.
    virtual float remainingDistance(AgentId id) const = 0;
    virtual bool arrived(AgentId id) const = 0;

    virtual void update(float dt) = 0;
};

struct NavCrowdSettings {
    int maxAgents = 128;
    float maxAgentRadius = 2.0f;  // larger agents are treated as this size by the neighbour grid
};

// Agents steering along paths over one mesh, avoiding each other. Walls are kept at the mesh's
// build radius, so agents much wider than that graze them. Holds a fixed number of agents.
class NavCrowd final : public NavAgents {
  public:
    explicit NavCrowd(const NavMesh& mesh, NavCrowdSettings settings = {});
    ~NavCrowd() override;
    NavCrowd(const NavCrowd&) = delete;
    NavCrowd& operator=(const NavCrowd&) = delete;

    AgentId addAgent(Vec3 position, const AgentParams& params) override;
    void removeAgent(AgentId id) override;
    bool contains(AgentId id) const override;
    int agentCount() const override;
    // How many agents it can hold (0 when it could not be set up).
    int capacity() const;

    bool setDestination(AgentId id, Vec3 destination) override;
    void resetPath(AgentId id) override;
    void setSpeed(AgentId id, float speed) override;
    bool teleport(AgentId id, Vec3 position) override;

    Vec3 position(AgentId id) const override;
    Vec3 velocity(AgentId id) const override;
    bool hasPath(AgentId id) const override;
    float remainingDistance(AgentId id) const override;
    bool arrived(AgentId id) const override;

    void update(float dt) override;

    struct Impl;

  private:
    std::unique_ptr<Impl> impl_;
};

// Agents that each walk their own path and do not see one another: no avoidance, no
// separation. The path is planned when the destination is set and walked corner to corner
// along the mesh surface, so a follower costs a small fraction of a crowd agent; for open
// worlds with many animals that seldom meet. Holds any number of agents.
class NavPathFollowers final : public NavAgents {
  public:
    explicit NavPathFollowers(const NavMesh& mesh);
    ~NavPathFollowers() override;
    NavPathFollowers(const NavPathFollowers&) = delete;
    NavPathFollowers& operator=(const NavPathFollowers&) = delete;

    AgentId addAgent(Vec3 position, const AgentParams& params) override;
    void removeAgent(AgentId id) override;
    bool contains(AgentId id) const override;
    int agentCount() const override;

    bool setDestination(AgentId id, Vec3 destination) override;
    void resetPath(AgentId id) override;
    void setSpeed(AgentId id, float speed) override;
    bool teleport(AgentId id, Vec3 position) override;

    Vec3 position(AgentId id) const override;
    Vec3 velocity(AgentId id) const override;
    bool hasPath(AgentId id) const override;
    float remainingDistance(AgentId id) const override;
    bool arrived(AgentId id) const override;

    void update(float dt) override;

    struct Impl;

  private:
    std::unique_ptr<Impl> impl_;
};

}  // namespace engine
