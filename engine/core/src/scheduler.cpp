#include "engine/core/scheduler.h"

#include <algorithm>

namespace engine {

Scheduler::~Scheduler() {
    clear();
}

void Scheduler::schedule(Handle owner, std::string_view name, Clock clock, double dueAt,
                         double period, TimedCall call) {
    std::uint32_t slot;
    if (!freeCalls_.empty()) {
        slot = freeCalls_.back();
        freeCalls_.pop_back();
    } else {
        slot = static_cast<std::uint32_t>(calls_.size());
        calls_.emplace_back();
    }
    CallSlot& c = calls_[slot];
    c.owner = owner;
    c.name.assign(name);  // a reused slot keeps its string's storage
    c.clock = clock;
    c.period = period;
    c.call = std::move(call);
    c.live = true;
    ++liveCalls_;
    auto& mine = callsByOwner_[owner.index];
    c.ownerPosition = static_cast<std::uint32_t>(mine.size());
    mine.push_back(slot);
    Entry e{dueAt, order_++, slot, c.generation};
    TimerWheel& wheel = clock == Clock::Game ? gameCalls_ : realCalls_;
    if (running_)
        deferred_.push_back({&wheel, e});
    else
        wheel.insert(e);
}

void Scheduler::freeCall(std::uint32_t slot) {
    CallSlot& c = calls_[slot];
    if (!c.live) return;
    c.live = false;
    c.call = nullptr;
    ++c.generation;
    --liveCalls_;
    auto it = callsByOwner_.find(c.owner.index);
    if (it != callsByOwner_.end()) {
        auto& v = it->second;
        std::uint32_t at = c.ownerPosition;
        if (at < v.size() && v[at] == slot) {
            v[at] = v.back();
            calls_[v[at]].ownerPosition = at;
            v.pop_back();
        }
        // An owner's list stays, empty, for its next call; cancelAll drops it.
    }
    freeCalls_.push_back(slot);
}

void Scheduler::cancel(Handle owner, std::string_view name) {
    auto it = callsByOwner_.find(owner.index);
    if (it == callsByOwner_.end()) return;
    // A copy, because freeCall reorders the owner's list and erases it from the map once it is
    // empty.
    std::vector<std::uint32_t> slots = it->second;
    for (std::uint32_t s : slots)
        if (calls_[s].owner == owner && calls_[s].name == name) freeCall(s);
}

void Scheduler::cancelAll(Handle owner) {
    auto it = callsByOwner_.find(owner.index);
    if (it != callsByOwner_.end()) {
        std::vector<std::uint32_t> slots = it->second;
        for (std::uint32_t s : slots)
            if (calls_[s].owner == owner) freeCall(s);
        it = callsByOwner_.find(owner.index);
        if (it != callsByOwner_.end() && it->second.empty()) callsByOwner_.erase(it);
    }
}

bool Scheduler::isPending(Handle owner, std::string_view name) const {
    auto it = callsByOwner_.find(owner.index);
    if (it == callsByOwner_.end()) return false;
    for (std::uint32_t s : it->second)
        if (calls_[s].live && calls_[s].owner == owner && calls_[s].name == name) return true;
    return false;
}

SequenceId Scheduler::start(Handle owner, Sequence sequence) {
    if (!sequence) return 0;
    std::uint32_t slot;
    if (!freeSequences_.empty()) {
        slot = freeSequences_.back();
        freeSequences_.pop_back();
    } else {
        slot = static_cast<std::uint32_t>(sequences_.size());
        sequences_.emplace_back();
    }
    SequenceSlot& s = sequences_[slot];
    s.owner = owner;
    s.coroutine = sequence.release();
    s.id = nextSequenceId_++;
    s.live = true;
    s.running = false;
    s.stopRequested = false;
    ++liveSequences_;
    auto& mine = sequencesByOwner_[owner.index];
    s.ownerPosition = static_cast<std::uint32_t>(mine.size());
    mine.push_back(slot);
    sequenceById_[s.id] = slot;
    // Copied before the first step runs, since that step may finish the sequence or start others
    // and grow sequences_, after which s can no longer be relied on.
    SequenceId id = s.id;
    resume(slot);
    return id;
}

void Scheduler::freeSequence(std::uint32_t slot) {
    SequenceSlot& s = sequences_[slot];
    if (!s.live) return;
    if (s.running) {  // stopped from inside itself: finish the step first
        // A coroutine may be destroyed only while it is suspended, so this just leaves a mark,
        // which resume() acts on when the step returns.
        s.stopRequested = true;
        return;
    }
    s.live = false;
    auto coroutine = s.coroutine;
    s.coroutine = {};
    ++s.generation;
    --liveSequences_;
    sequenceById_.erase(s.id);
    auto it = sequencesByOwner_.find(s.owner.index);
    if (it != sequencesByOwner_.end()) {
        auto& v = it->second;
        std::uint32_t at = s.ownerPosition;
        if (at < v.size() && v[at] == slot) {
            v[at] = v.back();
            sequences_[v[at]].ownerPosition = at;
            v.pop_back();
        }
        if (v.empty()) sequencesByOwner_.erase(it);
    }
    freeSequences_.push_back(slot);
    // Destroyed last, because this runs the destructors of the coroutine's locals, and they may
    // call back into the scheduler. By now the slot is fully released.
    if (coroutine) coroutine.destroy();
}

void Scheduler::stop(SequenceId id) {
    auto it = sequenceById_.find(id);
    if (it != sequenceById_.end()) freeSequence(it->second);
}

void Scheduler::stopAll(Handle owner) {
    auto it = sequencesByOwner_.find(owner.index);
    if (it == sequencesByOwner_.end()) return;
    std::vector<std::uint32_t> slots = it->second;
    for (std::uint32_t s : slots)
        if (sequences_[s].owner == owner) freeSequence(s);
}

void Scheduler::resume(std::uint32_t slot) {
    if (!objectTable().get(sequences_[slot].owner)) {
        freeSequence(slot);
        return;
    }
    auto coroutine = sequences_[slot].coroutine;
    sequences_[slot].running = true;
    // Reset before each step, so that a suspension which names no wait is seen as None, and file()
    // treats that as the next frame.
    coroutine.promise().wait = SequenceWait::None;
    coroutine.resume();
    // Fetched afresh, for the step may have started sequences and moved the slots.
    SequenceSlot& s = sequences_[slot];
    // Must be cleared before freeSequence below, which would otherwise only mark the sequence
    // again and never free it.
    s.running = false;
    if (s.stopRequested || coroutine.done()) {
        s.stopRequested = false;
        freeSequence(slot);
        return;
    }
    file(slot);
}

void Scheduler::file(std::uint32_t slot) {
    SequenceSlot& s = sequences_[slot];
    auto& promise = s.coroutine.promise();
    Entry e{0, order_++, slot, s.generation};
    switch (promise.wait) {
        case SequenceWait::None:
        case SequenceWait::NextFrame:
            e.due = static_cast<double>(passes_);
            nextFrame_.push_back(e);
            return;
        case SequenceWait::Until:
            (running_ ? deferredUntil_ : untilWaits_).push_back(e);
            return;
        case SequenceWait::GameTime:
            e.due = gameNow_ + promise.seconds;
            if (running_)
                deferred_.push_back({&gameWaits_, e});
            else
                gameWaits_.insert(e);
            return;
        case SequenceWait::RealTime:
            e.due = realNow_ + promise.seconds;
            if (running_)
                deferred_.push_back({&realWaits_, e});
            else
                realWaits_.insert(e);
            return;
    }
}

void Scheduler::runCalls(TimerWheel& wheel, double now) {
    dueNow_.clear();
    wheel.takeDue(now, dueNow_);
    // By index: clear() from inside a call empties the list.
    for (std::size_t i = 0; i < dueNow_.size(); ++i) {
        const Entry e = dueNow_[i];
        if (calls_[e.slot].generation != e.generation || !calls_[e.slot].live) continue;
        if (!objectTable().get(calls_[e.slot].owner)) {
            freeCall(e.slot);
            continue;
        }
        // Move the function out: the call may schedule more and grow the slot vector.
        TimedCall call = std::move(calls_[e.slot].call);
        const double period = calls_[e.slot].period;
        if (period <= 0) {
            freeCall(e.slot);
            call();
            continue;
        }
        call();
        CallSlot& c = calls_[e.slot];
        if (c.generation == e.generation && c.live) {
            c.call = std::move(call);
            deferred_.push_back({&wheel, Entry{e.due + period, order_++, e.slot, e.generation}});
        }
    }
    dueNow_.clear();
}

void Scheduler::resumeSequences(TimerWheel& wheel, double now) {
    dueNow_.clear();
    wheel.takeDue(now, dueNow_);
    for (std::size_t i = 0; i < dueNow_.size(); ++i) {
        const Entry e = dueNow_[i];
        if (sequences_[e.slot].generation != e.generation || !sequences_[e.slot].live) continue;
        resume(e.slot);
    }
    dueNow_.clear();
}

void Scheduler::flushDeferred() {
    for (auto& [wheel, entry] : deferred_)
        wheel->insert(entry);
    deferred_.clear();
    untilWaits_.insert(untilWaits_.end(), deferredUntil_.begin(), deferredUntil_.end());
    deferredUntil_.clear();
}

void Scheduler::run(double gameNow, double realNow) {
    setNow(gameNow, realNow);
    running_ = true;
    runCalls(gameCalls_, gameNow);
    runCalls(realCalls_, realNow);

    // Resuming files next-frame waits again into nextFrame_; the taken list keeps its storage.
    frameTaken_.clear();
    frameTaken_.swap(nextFrame_);
    for (std::size_t i = 0; i < frameTaken_.size(); ++i) {
        const Entry e = frameTaken_[i];
        const SequenceSlot& s = sequences_[e.slot];
        if (!s.live || s.generation != e.generation) continue;
        if (e.due >= static_cast<double>(passes_))
            nextFrame_.push_back(e);
        else if (!s.running)
            resume(e.slot);
    }

    untilTaken_.clear();
    untilTaken_.swap(untilWaits_);
    for (std::size_t i = 0; i < untilTaken_.size(); ++i) {
        const Entry e = untilTaken_[i];
        SequenceSlot& s = sequences_[e.slot];
        if (!s.live || s.generation != e.generation) continue;
        auto& condition = s.coroutine.promise().until;
        if (condition && !condition())
            deferredUntil_.push_back(e);
        else
            resume(e.slot);
    }

    resumeSequences(gameWaits_, gameNow);
    resumeSequences(realWaits_, realNow);
    running_ = false;
    ++passes_;
    flushDeferred();
}

void Scheduler::clear() {
    for (std::uint32_t i = 0; i < sequences_.size(); ++i) {
        sequences_[i].running = false;
        freeSequence(i);
    }
    calls_.clear();
    freeCalls_.clear();
    callsByOwner_.clear();
    gameCalls_.clear();
    realCalls_.clear();
    gameWaits_.clear();
    realWaits_.clear();
    nextFrame_.clear();
    untilWaits_.clear();
    deferred_.clear();
    deferredUntil_.clear();
    dueNow_.clear();
    frameTaken_.clear();
    untilTaken_.clear();
    liveCalls_ = 0;
}

}  // namespace engine
