// Timed calls and sequences of a world. Pending items sit in timer wheels by due time and run in
// due order (scheduling order for ties), so scheduling and running cost the same however many
// wait; a call's function and name live in its slot, so a steady round of calls allocates
// nothing. Items scheduled while the scheduler runs wait for its next pass (the next frame).
// Cancellation is lazy: a cancelled item stays in its wheel, marked dead, until it comes up.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/core/handle.h"
#include "engine/core/sequence.h"
#include "engine/core/timed_call.h"
#include "engine/core/timer_wheel.h"

namespace engine {

enum class Clock { Game, Real };

class Scheduler {
  public:
    Scheduler() = default;
    ~Scheduler();
    Scheduler(const Scheduler&) = delete;
    Scheduler& operator=(const Scheduler&) = delete;

    // Timed calls. `period` <= 0 means once.
    void schedule(Handle owner, std::string_view name, Clock clock, double due, double period,
                  TimedCall call);
    void cancel(Handle owner, std::string_view name);
    void cancelAll(Handle owner);
    bool isPending(Handle owner, std::string_view name) const;

    // Sequences. start() runs the sequence up to its first wait before returning.
    SequenceId start(Handle owner, Sequence sequence);
    void stop(SequenceId id);
    void stopAll(Handle owner);

    // The current times, used to file waits of sequences started or resumed now.
    void setNow(double gameNow, double realNow) {
        gameNow_ = gameNow;
        realNow_ = realNow;
    }
    // One pass: runs every timed call and resumes every sequence that is due at these times.
    void run(double gameNow, double realNow);

    std::size_t pendingCalls() const { return liveCalls_; }
    std::size_t runningSequences() const { return liveSequences_; }
    // Drops everything (world teardown).
    void clear();

  private:
    using Entry = TimerEntry;
    struct CallSlot {
        Handle owner;
        std::string name;
        Clock clock = Clock::Game;
        double period = 0;
        TimedCall call;
        std::uint32_t generation = 0;
        std::uint32_t ownerPosition = 0;  // index in callsByOwner_[owner], for O(1) removal
        bool live = false;
    };
    struct SequenceSlot {
        Handle owner;
        Sequence::Handle coroutine;
        SequenceId id = 0;
        std::uint32_t generation = 0;
        std::uint32_t ownerPosition = 0;
        bool live = false;
        bool running = false;
        bool stopRequested = false;
    };
    void runCalls(TimerWheel& wheel, double now);
    void resumeSequences(TimerWheel& wheel, double now);
    void resume(std::uint32_t slot);
    void file(std::uint32_t slot);  // puts a suspended sequence where its wait says
    void freeCall(std::uint32_t slot);
    void freeSequence(std::uint32_t slot);
    void flushDeferred();

    std::vector<CallSlot> calls_;
    std::vector<std::uint32_t> freeCalls_;
    std::vector<SequenceSlot> sequences_;
    std::vector<std::uint32_t> freeSequences_;
    std::unordered_map<std::uint32_t, std::vector<std::uint32_t>> callsByOwner_;
    std::unordered_map<std::uint32_t, std::vector<std::uint32_t>> sequencesByOwner_;
    std::unordered_map<SequenceId, std::uint32_t> sequenceById_;
    TimerWheel gameCalls_, realCalls_, gameWaits_, realWaits_;
    // Next-frame waits carry the pass count when they were filed: they resume in a later pass.
    std::vector<Entry> nextFrame_;  // `due` holds the pass count
    std::vector<Entry> untilWaits_;
    std::uint64_t passes_ = 0;
    // Items filed while run() is active; they join the heaps when the pass ends.
    std::vector<std::pair<TimerWheel*, Entry>> deferred_;
    std::vector<Entry> deferredUntil_;
    // The items one pass takes from a wheel or list, kept to reuse their storage. A taken list
    // trades storage with the list it empties, so both grow to their working size once.
    std::vector<Entry> dueNow_, frameTaken_, untilTaken_;
    bool running_ = false;
    double gameNow_ = 0, realNow_ = 0;
    std::uint64_t order_ = 0;
    SequenceId nextSequenceId_ = 1;
    std::size_t liveCalls_ = 0, liveSequences_ = 0;
};

}  // namespace engine
