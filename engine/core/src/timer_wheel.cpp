#include "engine/core/timer_wheel.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {
bool earlier(const TimerEntry& a, const TimerEntry& b) {
    if (a.due != b.due) return a.due < b.due;
    return a.order < b.order;
}
}  // namespace

std::int64_t TimerWheel::tickOf(double time) {
    // Far past, far future and not-a-number all land in a bucket; their order comes from `due`.
    constexpr double kFar = 1e15;
    const double ticks = time * kTicksPerSecond;
    if (!(ticks > -kFar)) return static_cast<std::int64_t>(-kFar);
    if (ticks > kFar) return static_cast<std::int64_t>(kFar);
    return static_cast<std::int64_t>(std::floor(ticks));
}

void TimerWheel::insert(const TimerEntry& entry) {
    if (buckets_.empty()) buckets_.resize(kBuckets);
    std::int64_t tick = tickOf(entry.due);
    if (!started_) {
        cursor_ = tick;
        started_ = true;
    }
    // Overdue items wait in the cursor's bucket, which the next take looks at first.
    tick = std::max(tick, cursor_);
    buckets_[static_cast<std::size_t>(tick & (kBuckets - 1))].push_back(entry);
    ++size_;
}

void TimerWheel::takeFrom(std::vector<TimerEntry>& bucket, double limit,
                          std::vector<TimerEntry>& out) {
    std::size_t kept = 0;
    for (std::size_t i = 0; i < bucket.size(); ++i) {
        if (bucket[i].due <= limit)
            out.push_back(bucket[i]);
        else
            bucket[kept++] = bucket[i];
    }
    size_ -= bucket.size() - kept;
    bucket.resize(kept);
}

void TimerWheel::takeDue(double now, std::vector<TimerEntry>& out) {
    if (size_ == 0) {
        started_ = false;  // the next insert starts the wheel at its own time
        return;
    }
    const double limit = now + kEpsilon;
    const std::int64_t last = tickOf(limit);
    const std::size_t first = out.size();
    if (last < cursor_) {
        // Only overdue items filed at the cursor can be due before the cursor's own tick.
        auto& bucket = buckets_[static_cast<std::size_t>(cursor_ & (kBuckets - 1))];
        takeFrom(bucket, limit, out);
        std::sort(out.begin() + static_cast<std::ptrdiff_t>(first), out.end(), earlier);
        return;
    }
    if (last - cursor_ >= kBuckets) {
        // More than a turn passed at once: every bucket is looked at, in no order of time.
        for (auto& bucket : buckets_)
            if (!bucket.empty()) takeFrom(bucket, limit, out);
        std::sort(out.begin() + static_cast<std::ptrdiff_t>(first), out.end(), earlier);
    } else {
        // Buckets in tick order hold items in time order; each is sorted on its own.
        for (std::int64_t tick = cursor_; tick <= last; ++tick) {
            auto& bucket = buckets_[static_cast<std::size_t>(tick & (kBuckets - 1))];
            if (bucket.empty()) continue;
            const std::size_t from = out.size();
            takeFrom(bucket, limit, out);
            if (out.size() - from > 1)
                std::sort(out.begin() + static_cast<std::ptrdiff_t>(from), out.end(), earlier);
        }
    }
    // The last bucket may still hold items due later within its tick: it is looked at again.
    cursor_ = last;
}

void TimerWheel::clear() {
    for (auto& bucket : buckets_)
        bucket.clear();
    cursor_ = 0;
    started_ = false;
    size_ = 0;
}

}  // namespace engine
