/*
 * Keeps a UTC time as seconds since 1970-01-01 and converts it to and from fixed-width ISO text.
 * Reading checks the characters and ranges, turns the date into a day count and adds the seconds
 * of the day; printing splits the seconds the other way. setNow() can place the clock at any valid
 * time, while advance() only adds to it. Leap seconds are not counted: a day is 86400 seconds
 * long.
 */
#include <fmt/format.h>
#include <cassert>
#include <cmath>
#include <cstdio>

#include "engine/ads/ad_network.h"

namespace engine {

namespace {

// Days since 1970-01-01 of a proleptic Gregorian date (H. Hinnant's civil-day arithmetic).
std::int64_t daysFromCivil(std::int64_t y, unsigned m, unsigned d) {
    // Years run from March here, so a leap day comes last and January and February belong to the
    // year before. For 2026-01-01 this gives y = 2025, era 5, yoe 25, doy 306 and doe 9437, hence
    // 5 * 146097 + 9437 - 719468 = 20454 days.
    y -= m <= 2;
    const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
    const unsigned yoe = static_cast<unsigned>(y - era * 400);
    const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + static_cast<std::int64_t>(doe) - 719468;
}

void civilFromDays(std::int64_t z, std::int64_t& y, unsigned& m, unsigned& d) {
    z += 719468;
    const std::int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const unsigned doe = static_cast<unsigned>(z - era * 146097);
    const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    y = static_cast<std::int64_t>(yoe) + era * 400;
    const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const unsigned mp = (5 * doy + 2) / 153;
    d = doy - (153 * mp + 2) / 5 + 1;
    m = mp < 10 ? mp + 3 : mp - 9;
    y += m <= 2;
}

bool isLeap(int y) {
    return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
}

int daysInMonth(int y, int m) {
    static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return m == 2 && isLeap(y) ? 29 : kDays[m - 1];
}

}  // namespace

void UtcClock::advance(double realSeconds) {
    assert(realSeconds >= 0 && "time only moves forward");
    // With asserts compiled out, a negative step is dropped here rather than turning the clock
    // back.
    if (realSeconds > 0) now_ += realSeconds;
}

Status UtcClock::setNow(std::string_view isoUtc) {
    auto seconds = parseIsoUtc(isoUtc);
    // Bad text leaves now_ as it was.
    if (!seconds)
        return Status::failure(
            fmt::format("clock: \"{}\" is not a UTC time like 2026-01-01T00:00:00Z", isoUtc));
    now_ = *seconds;
    return Status::success();
}

std::string UtcClock::isoString() const {
    return formatIsoUtc(now_);
}

std::optional<double> UtcClock::parseIsoUtc(std::string_view text) {
    // Exactly "YYYY-MM-DDTHH:MM:SSZ".
    if (text.size() != 20) return std::nullopt;
    auto digits = [&](std::size_t at, std::size_t count, int& out) {
        out = 0;
        for (std::size_t i = at; i < at + count; ++i) {
            if (text[i] < '0' || text[i] > '9') return false;
            out = out * 10 + (text[i] - '0');
        }
        return true;
    };
    int y, mo, d, h, mi, s;
    if (!digits(0, 4, y) || text[4] != '-' || !digits(5, 2, mo) || text[7] != '-' ||
        !digits(8, 2, d) || text[10] != 'T' || !digits(11, 2, h) || text[13] != ':' ||
        !digits(14, 2, mi) || text[16] != ':' || !digits(17, 2, s) || text[19] != 'Z')
        return std::nullopt;
    // The month is tested before daysInMonth() uses it as an array index.
    if (mo < 1 || mo > 12 || d < 1 || d > daysInMonth(y, mo) || h > 23 || mi > 59 || s > 59)
        return std::nullopt;
    const std::int64_t days = daysFromCivil(y, static_cast<unsigned>(mo), static_cast<unsigned>(d));
    return static_cast<double>(days * 86400 + h * 3600 + mi * 60 + s);
}

std::string UtcClock::formatIsoUtc(double seconds) {
    const auto whole = static_cast<std::int64_t>(std::floor(seconds));
    std::int64_t days = whole / 86400;
    std::int64_t rest = whole % 86400;
    // Division rounds toward zero, so times before 1970 need a borrow: -1 gives days 0 and rest
    // -1, which become day -1 and rest 86399, printed as 1969-12-31T23:59:59Z.
    if (rest < 0) {
        rest += 86400;
        days -= 1;
    }
    std::int64_t y;
    unsigned m, d;
    civilFromDays(days, y, m, d);
    return fmt::format("{:04}-{:02}-{:02}T{:02}:{:02}:{:02}Z", y, m, d, rest / 3600,
                       (rest / 60) % 60, rest % 60);
}

}  // namespace engine
