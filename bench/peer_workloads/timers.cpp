// Ten thousand objects each ticking every 0.5 s of game time, first ticks spread over the first
// half second: by a repeating timed call, or by a sequence that waits in a loop.
#include "engine/core/reflection.h"
#include "workloads.h"

namespace peer {

namespace {

constexpr double kPeriod = 0.5;

class Ticker : public engine::Behaviour {
    MENAGERIE_BEHAVIOUR(Ticker)
    int count = 0;
    static void describe(engine::TypeBuilder<Ticker>& t) { t.operation("Tick", &Ticker::Tick); }
    void Tick() {
        ++count;
        ++counters().ticks;
    }
};

class SequenceTicker : public engine::Behaviour {
    MENAGERIE_BEHAVIOUR(SequenceTicker)
    int count = 0;
    engine::Sequence loop(double phase) {
        co_await engine::wait(phase);
        for (;;) {
            ++count;
            ++counters().ticks;
            co_await engine::wait(kPeriod);
        }
    }
};

}  // namespace

void buildTimers(engine::World& world, int count) {
    engine::GameObject& holder = world.createObject("Tickers");
    for (int i = 0; i < count; ++i) {
        const double phase = world.random().range(0.0f, float(kPeriod));
        auto& ticker = world.createObject("Ticker", &holder).add<Ticker>();
        ticker.invokeRepeating("Tick", kPeriod + phase, kPeriod);
    }
}

void buildTimersWithSequences(engine::World& world, int count) {
    engine::GameObject& holder = world.createObject("Tickers");
    for (int i = 0; i < count; ++i) {
        const double phase = world.random().range(0.0f, float(kPeriod));
        auto& ticker = world.createObject("Ticker", &holder).add<SequenceTicker>();
        ticker.startSequence(ticker.loop(phase));
    }
}

}  // namespace peer
