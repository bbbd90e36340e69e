// The function a timed call runs: a move-only callable kept inside the call's own slot when it is
// small (a lambda of a few references, a handle and a number, a string), so scheduling and
// repeating a call touch no heap. Larger callables fall back to one heap block of their own.
#pragma once

#include <cstddef>
#include <new>
#include <type_traits>
#include <utility>

namespace engine {

class TimedCall {
  public:
    static constexpr std::size_t kInlineSize = 48;

    TimedCall() = default;
    TimedCall(std::nullptr_t) {}  // NOLINT: an empty call, as from a null function

    template <class F>
    requires(!std::is_same_v<std::decay_t<F>, TimedCall> && std::is_invocable_v<std::decay_t<F>&>)
        TimedCall(F&& f) {  // NOLINT: made implicitly from any callable, as std::function is
        using Fn = std::decay_t<F>;
        if constexpr (requires(const Fn& fn) { fn == nullptr; }) {
            if (f == nullptr) return;  // a null function pointer or empty std::function
        }
        if constexpr (fitsInline<Fn>()) {
            ::new (static_cast<void*>(storage_)) Fn(std::forward<F>(f));
            ops_ = &inlineOps<Fn>;
        } else {
            *reinterpret_cast<Fn**>(storage_) = new Fn(std::forward<F>(f));
            ops_ = &heapOps<Fn>;
        }
    }

    TimedCall(TimedCall&& other) noexcept { take(other); }
    TimedCall& operator=(TimedCall&& other) noexcept {
        if (this != &other) {
            reset();
            take(other);
        }
        return *this;
    }
    TimedCall& operator=(std::nullptr_t) {
        reset();
        return *this;
    }
    TimedCall(const TimedCall&) = delete;
    TimedCall& operator=(const TimedCall&) = delete;
    ~TimedCall() { reset(); }

    void operator()() { ops_->call(storage_); }
    explicit operator bool() const { return ops_ != nullptr; }
    // True when the callable sits in the slot itself (for the tests that hold it).
    bool storedInline() const { return ops_ != nullptr && ops_->inlined; }

  private:
    struct Ops {
        void (*call)(void* storage);
        // Moves the callable from `from` into the raw storage `to` and ends the one in `from`.
        void (*relocate)(void* from, void* to);
        void (*destroy)(void* storage);
        bool inlined;
    };

    template <class Fn>
    static constexpr bool fitsInline() {
        return sizeof(Fn) <= kInlineSize && alignof(Fn) <= alignof(std::max_align_t) &&
               std::is_nothrow_move_constructible_v<Fn>;
    }

    template <class Fn>
    static constexpr Ops inlineOps{
        [](void* s) { (*std::launder(static_cast<Fn*>(s)))(); },
        [](void* from, void* to) {
            Fn* source = std::launder(static_cast<Fn*>(from));
            ::new (to) Fn(std::move(*source));
            source->~Fn();
        },
        [](void* s) { std::launder(static_cast<Fn*>(s))->~Fn(); },
        true,
    };
    template <class Fn>
    static constexpr Ops heapOps{
        [](void* s) { (**static_cast<Fn**>(s))(); },
        [](void* from, void* to) { *static_cast<Fn**>(to) = *static_cast<Fn**>(from); },
        [](void* s) { delete *static_cast<Fn**>(s); },
        false,
    };

    void take(TimedCall& other) {
        if (!other.ops_) return;
        other.ops_->relocate(other.storage_, storage_);
        ops_ = other.ops_;
        other.ops_ = nullptr;
    }
    void reset() {
        if (!ops_) return;
        const Ops* ops = ops_;
        ops_ = nullptr;
        ops->destroy(storage_);
    }

    alignas(std::max_align_t) unsigned char storage_[kInlineSize];
    const Ops* ops_ = nullptr;
};

}  // namespace engine
