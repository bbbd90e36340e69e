#include "game/common/clock_text.h"

#include <fmt/format.h>
#include <algorithm>
#include <cmath>

namespace game {

std::string FormatTime(float seconds) {
    const double t = std::max(0.0, double(seconds));
    const auto minutes = static_cast<long long>(std::floor(t / 60));
    const auto secs = static_cast<long long>(std::floor(std::fmod(t, 60)));
    return fmt::format("{:02}:{:02}", minutes, secs);
}

}  // namespace game
