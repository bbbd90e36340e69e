// Timed calls and sequences: when they run, and what deactivation and destruction do to them.
#include <gtest/gtest.h>

#include "engine/core/reflection.h"
#include "engine/core/world.h"

using namespace engine;

namespace {

// Ticks a world at sixty frames a second and checks timed calls and coroutine sequences through
// counts, recorded game times and a log. Counter registers Hit under the name that invoke is
// given, and its sequence logs a line after each kind of wait. The fixture's run turns seconds
// into ticks and so measures real time; game time follows only as far as the time scale lets it.
// Several tests also ask the scheduler what is still pending or running.
class Counter : public Behaviour {
    MENAGERIE_BEHAVIOUR(Counter)
    int calls = 0;
    std::vector<double> times;
    void Hit() {
        ++calls;
        times.push_back(world().time().time);
    }
    static void describe(TypeBuilder<Counter>& t) { t.operation("Hit", &Counter::Hit); }

    // The coroutine keeps only the pointer, so the caller's log must outlive every wait in it.
    Sequence steps(std::vector<std::string>* log) {
        log->push_back("start");
        co_await wait(1.0);
        log->push_back("after 1s");
        co_await waitRealtime(0.5);
        log->push_back("after 0.5 real");
        co_await nextFrame();
        log->push_back("next frame");
    }
};

struct SchedulingTest : ::testing::Test {
    World world;
    void run(double seconds) {
        // Adding 0.5 rounds to the nearest frame: 0.49 s gives 29.9, cut to 29, and 0.02 s gives
        // 1.7, cut to 1.
        int frames = static_cast<int>(seconds * 60 + 0.5);
        for (int i = 0; i < frames; ++i)
            world.tick();
    }
};

}  // namespace

TEST_F(SchedulingTest, ATimedCallRunsInTheFrameItIsDue) {
    auto& c = world.createObject("c").add<Counter>();
    c.invoke("Hit", 0.5);
    run(0.49);
    EXPECT_EQ(c.calls, 0);
    // One more tick makes 30, which is 0.5 s, the moment the call is due.
    run(0.02);
    ASSERT_EQ(c.calls, 1);
    EXPECT_NEAR(c.times[0], 0.5, 1.0 / 60);
}

TEST_F(SchedulingTest, RepeatingCallsKeepTheirPeriodAndStopWhenCancelled) {
    auto& c = world.createObject("c").add<Counter>();
    c.invokeRepeating("Hit", 4, 7);
    // Due at 4, 11 and 18 s. The run is 1081 ticks, one past the 1080 that make 18 s.
    run(18.01);
    ASSERT_EQ(c.calls, 3);
    EXPECT_NEAR(c.times[1] - c.times[0], 7, 1e-4);
    c.cancelInvoke("Hit");
    run(10);
    EXPECT_EQ(c.calls, 3);
}

TEST_F(SchedulingTest, TimedCallsOfADisabledBehaviourOrInactiveObjectStillRun) {
    auto& o = world.createObject("c");
    auto& c = o.add<Counter>();
    c.invoke("Hit", 0.2);
    c.setEnabled(false);
    o.setActive(false);
    run(0.5);
    EXPECT_EQ(c.calls, 1);
}

TEST_F(SchedulingTest, TimedCallsEndWithTheirBehaviour) {
    auto& o = world.createObject("c");
    o.add<Counter>().invoke("Hit", 0.2);
    world.destroy(o);
    run(0.5);
    // An empty queue shows that the call was dropped, not left to come due for a behaviour that is
    // gone.
    EXPECT_EQ(world.scheduler().pendingCalls(), 0u);
}

TEST_F(SchedulingTest, GameTimeCallsWaitWhileTimeIsStoppedAndRealTimeCallsDoNot) {
    auto& c = world.createObject("c").add<Counter>();
    int real = 0;
    c.invoke("Hit", 0.5);
    c.invokeRealtime("r", 0.5, [&] { ++real; });
    world.time().timeScale = 0;
    run(1);
    EXPECT_EQ(c.calls, 0);
    EXPECT_EQ(real, 1);
    world.time().timeScale = 1;
    // Game time stood still at 0, so the call still needs its full 0.5 s; 0.6 s is 36 ticks,
    // enough to reach it.
    run(0.6);
    EXPECT_EQ(c.calls, 1);
}

TEST_F(SchedulingTest, ASequenceWaitsInGameTimeThenRealTimeThenAFrame) {
    auto& c = world.createObject("c").add<Counter>();
    std::vector<std::string> log;
    c.startSequence(c.steps(&log));
    // The body runs up to its first wait inside startSequence, before any tick.
    EXPECT_EQ(log, std::vector<std::string>{"start"});
    // At half speed one game second takes two real seconds.
    world.time().timeScale = 0.5f;
    std::vector<double> realTimes;
    while (log.size() < 2)
        world.tick();
    EXPECT_NEAR(world.time().realTime, 2.0, 1.0 / 60 + 1e-6);
    // The real-time wait is not slowed, even with game time stopped.
    world.time().timeScale = 0;
    double resumedAt = world.time().realTime;
    while (log.size() < 3)
        world.tick();
    // The log is looked at between ticks, hence the slack of one frame.
    EXPECT_NEAR(world.time().realTime - resumedAt, 0.5, 1.0 / 60 + 1e-6);
    // A single tick ends the nextFrame wait even at time scale 0, and the finished sequence then
    // leaves the scheduler.
    world.tick();
    EXPECT_EQ(log.size(), 4u);
    EXPECT_EQ(world.scheduler().runningSequences(), 0u);
}

TEST_F(SchedulingTest, DeactivatingTheObjectStopsItsSequencesButDisablingTheBehaviourDoesNot) {
    auto& o = world.createObject("c");
    auto& c = o.add<Counter>();
    std::vector<std::string> log;
    c.startSequence(c.steps(&log));
    c.setEnabled(false);
    // 1.1 s passes the one-second wait but not the half second after it, so the sequence is still
    // waiting when the object is deactivated.
    run(1.1);
    EXPECT_EQ(log.size(), 2u);
    o.setActive(false);
    EXPECT_EQ(world.scheduler().runningSequences(), 0u);
    o.setActive(true);
    // Long enough for the rest of the sequence, so a log still at two lines shows that
    // reactivating does not resume it.
    run(2);
    EXPECT_EQ(log.size(), 2u);
}

TEST_F(SchedulingTest, ASequenceStartedOnAnInactiveObjectIsRefused) {
    auto& o = world.createObject("c");
    auto& c = o.add<Counter>();
    o.setActive(false);
    std::vector<std::string> log;
    EXPECT_EQ(c.startSequence(c.steps(&log)), 0u);
    // Not even "start" is logged: calling steps only makes the coroutine, and the refused start
    // never runs its body.
    EXPECT_TRUE(log.empty());
}

TEST_F(SchedulingTest, ASequenceThatDeactivatesItsOwnObjectEndsCleanly) {
    struct SelfOff : Behaviour {
        MENAGERIE_BEHAVIOUR(SelfOff)
        int after = 0;
        Sequence run() {
            co_await wait(0.1);
            // This stops the object's sequences while one of them is executing, so its coroutine
            // frame has to stay alive until the next co_await.
            gameObject().setActive(false);
            ++after;  // the step finishes before the sequence is dropped
            co_await wait(0.1);
            ++after;
        }
    };
    auto& s = world.createObject("s").add<SelfOff>();
    s.startSequence(s.run());
    run(0.5);
    EXPECT_EQ(s.after, 1);
    EXPECT_EQ(world.scheduler().runningSequences(), 0u);
}

TEST_F(SchedulingTest, ManyPendingCallsRunInDueOrder) {
    auto& c = world.createObject("c").add<Counter>();
    std::vector<int> order;
    // Queued latest first, from 0.95 s down to 0.05 s, so running in insertion order would give 9
    // to 0.
    for (int i = 9; i >= 0; --i)
        c.invoke("n", 0.1 * i + 0.05, [&order, i] { order.push_back(i); });
    run(1.1);
    EXPECT_EQ(order, (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9}));
}
