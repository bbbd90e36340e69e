// The engine's own cost per frame: many behaviours, many pending timed calls and sequences.
#include <benchmark/benchmark.h>

#include "engine/core/reflection.h"
#include "engine/core/world.h"

using namespace engine;

namespace {

class Ticker : public Behaviour {
    MENAGERIE_BEHAVIOUR(Ticker)
    int frames = 0;
    void onFrame() override { ++frames; }
};

class Idle : public Behaviour {
    MENAGERIE_BEHAVIOUR(Idle)
};

class Waiter : public Behaviour {
    MENAGERIE_BEHAVIOUR(Waiter)
    int woke = 0;
    Sequence loop(double period) {
        for (;;) {
            co_await wait(period);
            ++woke;
        }
    }
};

// One frame with N behaviours that have an every-frame call: the time per behaviour is the
// engine's overhead (the call itself does almost nothing).
void FrameWithActiveBehaviours(benchmark::State& state) {
    World world;
    const int n = static_cast<int>(state.range(0));
    for (int i = 0; i < n; ++i)
        world.createObject("o").add<Ticker>();
    world.tick();
    for (auto _ : state)
        world.tick();
    state.SetItemsProcessed(state.iterations() * n);
    state.counters["ns_per_behaviour"] =
        benchmark::Counter(static_cast<double>(state.iterations()) * n,
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(FrameWithActiveBehaviours)->Arg(1000)->Arg(10000)->Arg(100000);

// Idle behaviours (no frame hooks) cost nothing per frame.
void FrameWithIdleBehaviours(benchmark::State& state) {
    World world;
    for (int i = 0; i < state.range(0); ++i)
        world.createObject("o").add<Idle>();
    world.tick();
    for (auto _ : state)
        world.tick();
}
BENCHMARK(FrameWithIdleBehaviours)->Arg(1000)->Arg(10000)->Arg(100000);

// A frame while N timed calls wait far in the future: the scheduler only looks at the heap top.
void FrameWithPendingTimedCalls(benchmark::State& state) {
    World world;
    auto& owner = world.createObject("o").add<Idle>();
    int fired = 0;
    for (int i = 0; i < state.range(0); ++i)
        owner.invoke("late", 1e7 + i * 0.001, [&fired] { ++fired; });
    for (auto _ : state)
        world.tick();
    benchmark::DoNotOptimize(fired);
}
BENCHMARK(FrameWithPendingTimedCalls)->Arg(1000)->Arg(10000)->Arg(100000);

// Scheduling and running N timed calls that all come due: cost per call grows with log N.
void ScheduleAndRunTimedCalls(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    for (auto _ : state) {
        state.PauseTiming();
        World world;
        auto& owner = world.createObject("o").add<Idle>();
        int fired = 0;
        state.ResumeTiming();
        for (int i = 0; i < n; ++i)
            owner.invoke("t", (i % 977) * 0.0001, [&fired] { ++fired; });
        world.tick();
        benchmark::DoNotOptimize(fired);
    }
    state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(ScheduleAndRunTimedCalls)->Arg(1000)->Arg(10000)->Arg(100000);

// N sequences each waking every 0.5 s of game time (about 1/30 of them per frame at 60 fps).
void FrameWithWaitingSequences(benchmark::State& state) {
    World world;
    std::vector<Waiter*> waiters;
    for (int i = 0; i < state.range(0); ++i) {
        auto& w = world.createObject("o").add<Waiter>();
        w.startSequence(w.loop(0.5 + (i % 100) * 0.001));
        waiters.push_back(&w);
    }
    for (auto _ : state)
        world.tick();
}
BENCHMARK(FrameWithWaitingSequences)->Arg(1000)->Arg(10000)->Arg(100000);

}  // namespace
