// The peer comparison's workloads, built into a fresh world: each sets up the scene objects and
// behaviours of one workload, which then run by the world's own frame loop. What every side
// counts is kept in Counters so both sides can be seen doing the same work.
#pragma once

#include <cstdint>
#include <string>

#include "engine/core/world.h"

namespace peer {

struct Counters {
    std::int64_t navQueries = 0;
    std::int64_t navPathPoints = 0;
    std::int64_t inRange = 0;
    std::int64_t shots = 0;
    std::int64_t targetHits = 0;
    std::int64_t bulletAreaHits = 0;
    std::int64_t bulletsAliveSum = 0;
    std::int64_t bulletsAliveMax = 0;
    std::int64_t ticks = 0;
};

// The counters of the running workload (one per process).
Counters& counters();

struct HuntingOptions {
    int animals = 50;
    bool navMesh = true;
    // Animals as loose bodies whose velocity is set each step (how they walked before the
    // character mover), for comparison.
    bool looseBodies = false;
};

void buildHunting(engine::World& world, const HuntingOptions& options);
// Returns the object whose children are the bullets in flight.
engine::GameObject& buildBullets(engine::World& world);
void buildTimers(engine::World& world, int count);
void buildTimersWithSequences(engine::World& world, int count);

}  // namespace peer
