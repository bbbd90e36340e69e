// The timer wheel against a plain sorted list, the small-buffer call, and a steady round of timed
// calls that must not touch the heap.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <memory>
#include <random>

#include "engine/core/reflection.h"
#include "engine/core/timed_call.h"
#include "engine/core/timer_wheel.h"
#include "engine/core/world.h"
#include "support/allocation_count.h"

using namespace engine;

namespace {

bool before(const TimerEntry& a, const TimerEntry& b) {
    if (a.due != b.due) return a.due < b.due;
    return a.order < b.order;
}

struct WheelCase {
    const char* name;
    double spread;    // dues fall within now + [-spread/8, spread)
    double maxStep;   // each take moves time by up to this
    double tieGrain;  // dues rounded to this, so many share a time (0: no rounding)
};

}  // namespace

TEST(TimerWheel, TakesExactlyWhatASortedListWouldInTheSameOrder) {
    const WheelCase cases[] = {
        {"frames of a sixtieth, dues within a second", 1.0, 1.0 / 60, 0},
        {"many ties on whole frames", 2.0, 1.0 / 60, 1.0 / 60},
        {"dues many turns ahead", 60.0, 0.25, 0},
        {"time leaping more than a turn at once", 30.0, 9.0, 0.5},
        {"overdue items filed late", 0.01, 1.0 / 30, 0},
    };
    for (const WheelCase& c : cases) {
        SCOPED_TRACE(c.name);
        std::mt19937 random(7);
        std::uniform_real_distribution<double> unit(0.0, 1.0);
        TimerWheel wheel;
        std::vector<TimerEntry> reference, taken;
        double now = 3.0;
        std::uint64_t order = 0;
        for (int pass = 0; pass < 400; ++pass) {
            const int filed = static_cast<int>(unit(random) * 12);
            for (int i = 0; i < filed; ++i) {
                double due = now + (unit(random) * 1.125 - 0.125) * c.spread;
                if (c.tieGrain > 0) due = std::round(due / c.tieGrain) * c.tieGrain;
                const TimerEntry e{due, order++, static_cast<std::uint32_t>(order), 0};
                wheel.insert(e);
                reference.push_back(e);
            }
            now += unit(random) * c.maxStep;
            taken.clear();
            wheel.takeDue(now, taken);

            std::sort(reference.begin(), reference.end(), before);
            auto split = std::find_if(reference.begin(), reference.end(), [&](const TimerEntry& e) {
                return e.due > now + TimerWheel::kEpsilon;
            });
            ASSERT_EQ(taken.size(), static_cast<std::size_t>(split - reference.begin()))
                << "pass " << pass;
            for (std::size_t i = 0; i < taken.size(); ++i)
                ASSERT_EQ(taken[i].order, reference[i].order) << "pass " << pass << " item " << i;
            reference.erase(reference.begin(), split);
            ASSERT_EQ(wheel.size(), reference.size());
        }
    }
}

TEST(TimerWheel, AnEmptiedWheelStartsAgainAtItsNextItem) {
    TimerWheel wheel;
    std::vector<TimerEntry> taken;
    wheel.insert({100.0, 0, 0, 0});
    wheel.takeDue(100.0, taken);
    ASSERT_EQ(taken.size(), 1u);
    wheel.takeDue(100.5, taken);  // empty: forgets where it was
    wheel.insert({100.75, 1, 0, 0});
    wheel.insert({100.5, 2, 0, 0});  // already due when filed after the later one
    taken.clear();
    wheel.takeDue(100.6, taken);
    ASSERT_EQ(taken.size(), 1u);
    EXPECT_EQ(taken[0].order, 2u);
    taken.clear();
    wheel.takeDue(100.75, taken);
    ASSERT_EQ(taken.size(), 1u);
    EXPECT_EQ(taken[0].order, 1u);
}

TEST(TimedCall, SmallCallablesLiveInsideAndEveryCallableEndsOnce) {
    auto tracker = std::make_shared<int>(0);
    int runs = 0;
    {
        TimedCall small([tracker, &runs] { ++runs; });
        EXPECT_TRUE(small.storedInline());
        TimedCall moved(std::move(small));
        EXPECT_FALSE(small);
        moved();
        std::array<char, 200> big{};
        TimedCall large([tracker, big, &runs] { runs += big[0] + 1; });
        EXPECT_FALSE(large.storedInline());
        moved = std::move(large);
        moved();
        EXPECT_EQ(tracker.use_count(), 2);  // the first lambda ended when it was replaced
    }
    EXPECT_EQ(runs, 2);
    EXPECT_EQ(tracker.use_count(), 1);

    std::function<void()> empty;
    void (*none)() = nullptr;
    EXPECT_FALSE(TimedCall(empty));
    EXPECT_FALSE(TimedCall(none));
    EXPECT_TRUE(TimedCall(std::function<void()>([] {})).storedInline());
}

namespace {
class Ticker : public Behaviour {
    MENAGERIE_BEHAVIOUR(Ticker)
    int ticks = 0;
    static void describe(TypeBuilder<Ticker>& t) { t.operation("Tick", &Ticker::Tick); }
    void Tick() { ++ticks; }
};
}  // namespace

TEST(TimedCall, ASteadyRoundOfTimedCallsAllocatesNothing) {
    World world;
    std::vector<Ticker*> tickers;
    for (int i = 0; i < 200; ++i) {
        auto& t = world.createObject("t").add<Ticker>();
        t.invokeRepeating("Tick", 0.01 * (i % 50), 0.5);
        tickers.push_back(&t);
    }
    int oneShots = 0;
    // Each frame, besides the repeating calls, a one-shot call of a small lambda and one of a
    // named operation.
    auto frame = [&](int i) {
        tickers[i % 200]->invoke("Once", 0.1, [&oneShots, i] { oneShots += i > -1; });
        tickers[(i + 1) % 200]->invoke("Tick", 0.2);
        world.tick();
    };
    // Two turns of the wheel: every list and bucket reaches its working size.
    for (int i = 0; i < 480; ++i)
        frame(i);
    const long before = menagerie::testing::allocationCount();
    for (int i = 480; i < 720; ++i)
        frame(i);
    EXPECT_EQ(menagerie::testing::allocationCount() - before, 0);
    EXPECT_GT(tickers[0]->ticks, 20);
    EXPECT_GT(oneShots, 700);
}
