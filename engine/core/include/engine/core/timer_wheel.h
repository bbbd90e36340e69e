// The pending timed items of one clock, filed in a wheel of buckets by due time (1/512 s each,
// a turn of four seconds), so filing one and taking the due ones cost the same however many wait.
// Items due further than a turn ahead share a bucket with nearer ones and are passed over until
// their turn comes. Due items come out in due-time order, ties in filing order.
#pragma once

#include <cstdint>
#include <vector>

namespace engine {

struct TimerEntry {
    double due;
    std::uint64_t order;  // filing order, breaks ties of due time
    std::uint32_t slot;
    std::uint32_t generation;
};

class TimerWheel {
  public:
    // An item is due when its time is at most `now` plus this much (rounding of summed steps).
    static constexpr double kEpsilon = 1e-7;

    void insert(const TimerEntry& entry);
    // Appends every item due at `now` to `out`, in due order, and removes them from the wheel.
    // `now` never goes back between calls.
    void takeDue(double now, std::vector<TimerEntry>& out);
    std::size_t size() const { return size_; }
    void clear();

  private:
    static constexpr int kBucketBits = 11;
    static constexpr std::int64_t kBuckets = std::int64_t{1} << kBucketBits;
    static constexpr double kTicksPerSecond = 512;

    static std::int64_t tickOf(double time);
    // Moves the items of one bucket due by `limit` seconds to `out`.
    void takeFrom(std::vector<TimerEntry>& bucket, double limit, std::vector<TimerEntry>& out);

    std::vector<std::vector<TimerEntry>> buckets_;  // made on the first insert
    std::int64_t cursor_ = 0;                       // earliest tick that may still hold due items
    bool started_ = false;
    std::size_t size_ = 0;
};

}  // namespace engine
