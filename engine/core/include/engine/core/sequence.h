// Timed sequences written as C++20 coroutines. A behaviour starts one with startSequence(); it
// runs at once up to its first wait, then the scheduler resumes it when the wait is over:
//
//     engine::Sequence Rescue::rescue() {
//         co_await engine::wait(2.8);          // game time: stopped while the time scale is 0
//         ...
//         co_await engine::waitRealtime(0.3);  // real time: unaffected by the time scale
//     }
#pragma once

#include <cstdint>
#include <exception>
#include <functional>
#include <utility>

#include "engine/core/coroutine.h"

namespace engine {

using SequenceId = std::uint64_t;

enum class SequenceWait { None, NextFrame, GameTime, RealTime, Until };

class Sequence {
  public:
    struct promise_type {
        SequenceWait wait = SequenceWait::None;
        double seconds = 0;
        std::function<bool()> until;

        Sequence get_return_object() {
            return Sequence(coroutines::coroutine_handle<promise_type>::from_promise(*this));
        }
        coroutines::suspend_always initial_suspend() noexcept { return {}; }
        coroutines::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { std::terminate(); }
    };
    using Handle = coroutines::coroutine_handle<promise_type>;

    Sequence() = default;
    explicit Sequence(Handle h) : handle_(h) {}
    Sequence(Sequence&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
    Sequence& operator=(Sequence&& other) noexcept {
        if (this != &other) {
            reset();
            handle_ = std::exchange(other.handle_, {});
        }
        return *this;
    }
    ~Sequence() { reset(); }

    Handle release() { return std::exchange(handle_, {}); }
    explicit operator bool() const { return static_cast<bool>(handle_); }

  private:
    void reset() {
        if (handle_) handle_.destroy();
        handle_ = {};
    }
    Handle handle_;
};

struct SequenceAwait {
    SequenceWait kind;
    double seconds = 0;
    std::function<bool()> until;

    bool await_ready() const noexcept { return false; }
    void await_suspend(Sequence::Handle h) {
        h.promise().wait = kind;
        h.promise().seconds = seconds;
        h.promise().until = std::move(until);
    }
    void await_resume() const noexcept {}
};

// Waits `seconds` of game time (resumes in the first frame at or after that time).
inline SequenceAwait wait(double seconds) {
    return {SequenceWait::GameTime, seconds, {}};
}
// Waits `seconds` of real time.
inline SequenceAwait waitRealtime(double seconds) {
    return {SequenceWait::RealTime, seconds, {}};
}
// Resumes next frame, after the every-frame calls.
inline SequenceAwait nextFrame() {
    return {SequenceWait::NextFrame, 0, {}};
}
// Resumes in the first frame in which the condition holds (checked once per frame).
inline SequenceAwait waitUntil(std::function<bool()> condition) {
    return {SequenceWait::Until, 0, std::move(condition)};
}

}  // namespace engine
