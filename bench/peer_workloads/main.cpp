// Runs one peer-comparison workload and prints its RESULT line. The environment says which:
// BENCH_WORKLOAD (idle, hunting, bullets, timers, timers_yield), BENCH_N, BENCH_NAV (hunting:
// 1 walks a navigation mesh, 0 straight lines), BENCH_WARMUP and BENCH_FRAMES (frames), and
// BENCH_SEED; PEER_LOOSE_ANIMALS=1 walks the hunting animals as loose bodies instead of
// character movers. A frame is one world tick of 1/60 s with one physics step, run back to back
// with no waiting; its time is the wall time from one frame's end to the next, as the peer
// measures.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <numeric>
#include <string>
#include <vector>

#include "engine/navigation_components/navigation.h"
#include "engine/physics_components/physics_components.h"
#include "workloads.h"

namespace {

std::string env(const char* name, const char* fallback) {
    const char* v = std::getenv(name);
    return v && *v ? v : fallback;
}

double nowMs() {
    using namespace std::chrono;
    return duration<double, std::milli>(steady_clock::now().time_since_epoch()).count();
}

struct PhysicsStepCounter : engine::Service {
    std::int64_t steps = 0;
    void physicsStep(engine::World&, float) override { ++steps; }
};

}  // namespace

int main() {
    const std::string workload = env("BENCH_WORKLOAD", "idle");
    const int n = std::atoi(env("BENCH_N", "0").c_str());
    const bool useNav = env("BENCH_NAV", "1") != "0";
    const int warmup = std::atoi(env("BENCH_WARMUP", "120").c_str());
    const int frames = std::max(1, std::atoi(env("BENCH_FRAMES", "1200").c_str()));
    const auto seed = std::strtoull(env("BENCH_SEED", "1").c_str(), nullptr, 10);

    engine::WorldOptions options;
    options.seed = seed;
    auto world = std::make_unique<engine::World>(options);
    world->addService(std::make_unique<engine::PhysicsSystem>());
    world->addService(std::make_unique<engine::NavigationSystem>());
    auto& stepCounter = world->addService(std::make_unique<PhysicsStepCounter>());

    const double buildStart = nowMs();
    engine::GameObject* bullets = nullptr;
    if (workload == "hunting")
        peer::buildHunting(*world, {n, useNav, env("PEER_LOOSE_ANIMALS", "0") == "1"});
    else if (workload == "bullets")
        bullets = &peer::buildBullets(*world);
    else if (workload == "timers")
        peer::buildTimers(*world, n > 0 ? n : 10000);
    else if (workload == "timers_yield")
        peer::buildTimersWithSequences(*world, n > 0 ? n : 10000);
    else if (workload != "idle") {
        std::fprintf(stderr, "unknown workload %s\n", workload.c_str());
        return 2;
    }
    std::printf("BUILD workload=%s n=%d nav=%s build_ms=%.1f\n", workload.c_str(), n,
                useNav ? "True" : "False", nowMs() - buildStart);

    peer::Counters& counters = peer::counters();
    std::vector<double> samples;
    samples.reserve(std::size_t(frames));
    std::int64_t physicsSteps = 0;
    double last = nowMs();
    for (int frame = 0; int(samples.size()) < frames; ++frame) {
        world->tick();
        const double now = nowMs();
        if (frame > warmup) samples.push_back(now - last);
        if (frame > warmup && bullets) {
            const std::int64_t alive = bullets->childCount();
            counters.bulletsAliveSum += alive;
            counters.bulletsAliveMax = std::max(counters.bulletsAliveMax, alive);
        }
        if (frame == warmup) physicsSteps = stepCounter.steps;
        last = now;
    }
    physicsSteps = stepCounter.steps - physicsSteps;

    std::vector<double> sorted = samples;
    std::sort(sorted.begin(), sorted.end());
    const std::size_t m = sorted.size();
    const double mean = std::accumulate(sorted.begin(), sorted.end(), 0.0) / double(m);
    const double median = m % 2 ? sorted[m / 2] : (sorted[m / 2 - 1] + sorted[m / 2]) / 2;
    std::string extra;
    if (bullets) {
        char text[64];
        std::snprintf(text, sizeof text, " bullets_alive_mean=%.1f",
                      double(counters.bulletsAliveSum) / double(m));
        extra = text;
    }
    std::printf(
        "RESULT engine=menagerie workload=%s n=%d nav=%s frames=%zu physics_steps=%lld "
        "mean_ms=%.4f median_ms=%.4f p95_ms=%.4f max_ms=%.4f%s counters={\"nav_queries\": %lld, "
        "\"nav_path_points\": %lld, \"in_range\": %lld, \"shots\": %lld, \"target_hits\": %lld, "
        "\"bullet_area_hits\": %lld, \"bullets_alive_sum\": %lld, \"bullets_alive_max\": %lld, "
        "\"ticks\": %lld}\n",
        workload.c_str(), n, useNav ? "True" : "False", m, (long long)physicsSteps, mean, median,
        sorted[std::size_t(double(m) * 0.95)], sorted[m - 1], extra.c_str(),
        (long long)counters.navQueries, (long long)counters.navPathPoints,
        (long long)counters.inRange, (long long)counters.shots, (long long)counters.targetHits,
        (long long)counters.bulletAreaHits, (long long)counters.bulletsAliveSum,
        (long long)counters.bulletsAliveMax, (long long)counters.ticks);
    std::fflush(stdout);
    // Tearing the world down is not part of the workload.
    std::quick_exit(0);
}
