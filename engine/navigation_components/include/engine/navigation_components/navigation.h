// Navigation in the scene: the navigation system builds the walkable mesh of a loaded scene from
// its terrain objects and static box colliders (or loads the one baked with the content, or one
// it cached on disk after an earlier build), answers point
// queries on it, and runs the agents that move every NavMeshAgent's object over it: a crowd for
// those that avoid one another, path followers for the rest. It owns the mesh, the agents and
// the cache files; it never touches physics bodies, and it moves and turns
// only the objects that carry an agent.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "engine/core/reflection.h"
#include "engine/navigation/nav_mesh.h"

namespace engine {

class NavigationSystem;

// Walks its object over the navigation mesh. While enabled on an active object it is one agent
// of the crowd, placed at the nearest mesh point (or, with no mesh yet, as soon as one is built).
// With autoPlace off it waits for warp() instead. Moving the object by code moves the agent
// there too. With avoidOthers off it walks its path alone instead, passing through other
// agents, at a small fraction of a crowd agent's cost.
class NavMeshAgent : public Behaviour {
    MENAGERIE_BEHAVIOUR(NavMeshAgent)
    float speed = 3.5f;
    float angularSpeed = 120;  // degrees per second
    float acceleration = 8;
    float stoppingDistance = 0;
    float radius = 0.5f;
    float height = 2;
    bool updateRotation = true;  // turn the object towards where it walks
    bool autoPlace = true;
    bool avoidOthers = true;

    static void describe(TypeBuilder<NavMeshAgent>& t);
    void onEnable() override;
    void onDisable() override;
    void onDestroy() override;

    // False (and the path stays as it was) when not on the mesh or no mesh point is near.
    bool setDestination(Vec3 target);
    void resetPath();
    void setSpeed(float metresPerSecond);
    // Places the agent at the mesh point at `position` at once (joining the crowd if needed);
    // false when no mesh point is near it.
    bool warp(Vec3 position);

    bool isOnNavMesh() const;
    bool hasPath() const;
    float remainingDistance() const;
    bool arrived() const;
    Vec3 velocity() const;
    Vec3 destination() const { return destination_; }  // as last asked

  private:
    friend class NavigationSystem;
    NavigationSystem* system() const;

    NavAgents* group_ = nullptr;   // the crowd or the path followers, while it is one of them
    AgentId id_;                   // in group_
    bool hasDestination_ = false;  // asked again when the agent rejoins a rebuilt crowd
    Vec3 destination_;
    Vec3 lastWritten_;                 // where we last put the object, to notice moves made by code
    float appliedSpeed_ = 0;           // what the crowd was last told
    std::uint64_t lastJoinStamp_ = 0;  // transform when joining last failed, to retry on a move
    bool placed_ = false;              // belongs in the crowd: autoPlace on, or warped there
    bool warnedOffMesh_ = false;
    bool warnedNoSystem_ = false;
};

class NavigationSystem : public Service {
  public:
    NavigationSystem();
    ~NavigationSystem() override;

    // Where built meshes are kept between runs; empty (the default) keeps nothing.
    void setCacheDirectory(std::filesystem::path directory) {
        cacheDirectory_ = std::move(directory);
    }
    const std::filesystem::path& cacheDirectory() const { return cacheDirectory_; }
    // Meshes baked with the content: `fileForScene` names the baked file of the scene being
    // loaded (an empty path: none). A baked mesh is used only when it was made from the scene's
    // ground and obstacles as they are; otherwise one warning names the file and the mesh is
    // built (or taken from the cache) as without one.
    void setBakedMeshes(std::function<std::filesystem::path()> fileForScene) {
        bakedFileForScene_ = std::move(fileForScene);
    }
    void setBuildSettings(const NavBuildSettings& settings) { buildSettings_ = settings; }
    const NavBuildSettings& buildSettings() const { return buildSettings_; }

    bool hasMesh() const { return mesh_ != nullptr; }
    const NavMesh* mesh() const { return mesh_.get(); }
    // Makes the mesh again from the scene as it is now; agents rejoin where they stand and keep
    // their destinations. False when the scene has nothing walkable.
    bool rebuild();

    // Over all areas; NotFound when there is no mesh or no mesh point within `radius`.
    NavPoint findNearest(Vec3 point, float radius) const;
    // A mesh point within `radius` of `center`, drawn from the world's random source.
    NavPoint randomPointAround(Vec3 center, float radius);

    // How the current and earlier meshes came about, for the cache's callers and tests.
    int meshesBuilt() const { return meshesBuilt_; }
    int meshesLoadedFromCache() const { return meshesLoaded_; }
    int meshesLoadedBaked() const { return meshesBaked_; }
    // The hash of the ground and obstacles the current mesh was made from (0 with no mesh).
    std::uint64_t meshInputHash() const { return meshInputHash_; }
    // Writes the current mesh as the baked mesh `file`; a failure names the file.
    Status bakeMesh(const std::filesystem::path& file) const;
    int agentsInCrowd() const { return crowd_ ? crowd_->agentCount() : 0; }
    int agentsFollowingAlone() const { return followers_ ? followers_->agentCount() : 0; }

    void sceneLoaded(World& world) override;
    void sceneUnloading(World& world) override;
    void frameUpdate(World& world) override;

  private:
    friend class NavMeshAgent;
    void enlist(NavMeshAgent& agent);
    void dismiss(NavMeshAgent& agent);
    // Puts the agent into its group (the crowd, or the path followers when it does not avoid
    // others) at the mesh point nearest `position`.
    bool join(NavMeshAgent& agent, Vec3 position);
    void leave(NavMeshAgent& agent);
    NavAgents* groupFor(const NavMeshAgent& agent) const;
    // Moves every agent into a crowd with room for more.
    void growCrowd();
    void dropMesh();
    void steer(NavMeshAgent& agent, float dt);
    World* worldOrCurrent() const;
    std::vector<NavMeshAgent*> liveAgents() const;

    std::filesystem::path cacheDirectory_;
    NavBuildSettings buildSettings_;
    std::unique_ptr<NavMesh> mesh_;
    std::unique_ptr<NavCrowd> crowd_;
    std::unique_ptr<NavPathFollowers> followers_;
    std::vector<Handle> agents_;  // every enabled agent, in the order they were enabled
    World* world_ = nullptr;
    int meshesBuilt_ = 0;
    int meshesLoaded_ = 0;
    int meshesBaked_ = 0;
    std::function<std::filesystem::path()> bakedFileForScene_;
    std::uint64_t meshInputHash_ = 0;
};

// The baked mesh file of the scene stored at `sceneFile` (a path inside the content folder, such
// as "scenes/hunting_world.json"): "navigation/hunting_world.navmesh" in the content folder.
std::filesystem::path bakedNavMeshFile(const std::filesystem::path& contentDir,
                                       const std::filesystem::path& sceneFile);
// The input hash a baked file says its mesh was made from; nothing when the file is missing or
// is not a baked mesh of this format.
std::optional<std::uint64_t> bakedNavMeshHash(const std::filesystem::path& file);

// Describes the module's component types so that content can name them.
void registerNavigationTypes();

}  // namespace engine
