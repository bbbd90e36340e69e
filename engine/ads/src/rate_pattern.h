// The fixed pattern behind fill and display-failure rates: of any run of requests, the share
// that is selected stays as close to the rate as whole requests allow, with no random draw.
#pragma once

#include <cmath>
#include <cstdint>

namespace engine {

// Whether the k-th request (k counted from 1) is selected at this rate (0..1).
inline bool rateSelects(double rate, std::uint64_t k) {
    const double kd = static_cast<double>(k);
    return std::floor(kd * rate) > std::floor((kd - 1) * rate);
}

}  // namespace engine
