// Console and scenario lines that change how the network behaves.
#include <fmt/format.h>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "ad_network_state.h"
#include "engine/base/number_text.h"

namespace engine {

namespace {

// Splits on runs of spaces and tabs, so "fill  rewarded 0.5" gives three words. The results point
// into line and are valid only while its text is.
std::vector<std::string_view> splitWords(std::string_view line) {
    std::vector<std::string_view> words;
    std::size_t at = 0;
    while (at < line.size()) {
        while (at < line.size() && (line[at] == ' ' || line[at] == '\t'))
            ++at;
        std::size_t end = at;
        while (end < line.size() && line[end] != ' ' && line[end] != '\t')
            ++end;
        // Trailing blanks leave end equal to at, and no empty word is added.
        if (end > at) words.push_back(line.substr(at, end - at));
        at = end;
    }
    return words;
}

Status fail(std::string message) {
    return Status::failure(std::move(message));
}

std::optional<double> parseNumber(std::string_view word) {
    const std::optional<double> value = wholeNumber<double>(word);
    if (!value || !std::isfinite(*value)) return std::nullopt;
    return value;
}

// Parses "<number>" into `out`, checking its range; the message names the command.
Status readNumber(std::string_view command, std::string_view word, double low, double high,
                  double& out) {
    auto value = parseNumber(word);
    if (!value) return fail(fmt::format("{}: \"{}\" is not a number", command, word));
    if (*value < low || *value > high) {
        // An infinite upper bound would read badly in a range, so only the lower one is named.
        if (std::isinf(high))
            return fail(fmt::format("{}: {} must be at least {}", command, word, low));
        return fail(fmt::format("{}: {} must be between {} and {}", command, word, low, high));
    }
    // Written only after every check, so callers may pass a config field directly and keep its old
    // value on failure.
    out = *value;
    return Status::success();
}

Status readFormat(std::string_view command, std::string_view word, AdFormat& out) {
    auto format = parseAdFormat(word);
    if (!format)
        return fail(
            fmt::format("{}: \"{}\" is not an ad format (banner, mrec, "
                        "interstitial, rewarded, appopen)",
                        command, word));
    out = *format;
    return Status::success();
}

constexpr double kUnbounded = std::numeric_limits<double>::infinity();

}  // namespace

// Applies one line to the live config and returns a failure with a message when it cannot. Command
// names are matched exactly, in lower case, while format words go through parseAdFormat and may
// use any case.
Status AdNetwork::command(std::string_view line) {
    const std::vector<std::string_view> words = splitWords(line);
    if (words.empty()) return fail("ads command: empty line");
    const std::string_view name = words[0];
    const std::size_t args = words.size() - 1;
    State& s = *state_;
    AdNetworkConfig& config = s.config;
    auto usage = [&](std::string_view form) {
        return fail(fmt::format("{}: expected \"{}\"", name, form));
    };

    if (name == "fill" || name == "revenue") {
        const bool fill = name == "fill";
        const double high = fill ? 1.0 : kUnbounded;
        if (args == 1) {
            double value = 0;
            // Read into a local first, so a bad number changes neither the rate nor the overrides.
            if (Status read = readNumber(name, words[1], 0, high, value); !read) return read;
            if (fill) {
                config.fillRate = value;
                // The form without a format applies to all of them, so the overrides must go:
                // after "fill rewarded 0.2", a plain "fill 1" gives rewarded ads a rate of 1 too.
                config.fillRateByFormat = {};
                s.fillRequests = {};
            } else {
                config.revenuePerImpression = value;
                config.revenueByFormat = {};
            }
            return Status::success();
        }
        if (args == 2) {
            // Has no value until readFormat succeeds, so it must not be read before that check.
            AdFormat format;
            double value = 0;
            if (Status read = readFormat(name, words[1], format); !read) return read;
            if (Status read = readNumber(name, words[2], 0, high, value); !read) return read;
            const auto index = static_cast<std::size_t>(format);
            if (fill) {
                config.fillRateByFormat[index] = value;
                // Only this format's pattern starts over; the others keep their place.
                s.fillRequests[index] = 0;
            } else {
                config.revenueByFormat[index] = value;
            }
            return Status::success();
        }
        return usage(fill ? "fill [format] <0..1>" : "revenue [format] <amount>");
    }
    if (name == "latency" || name == "init-latency" || name == "duration") {
        if (args != 1) return usage(fmt::format("{} <seconds>", name));
        // The three take effect at different times. The load latency applies to loads queued from
        // now on, the init latency only if initialize() has not been called yet, and the duration
        // also to an ad already on screen, since advanceShowing reads it each step.
        double& target = name == "latency"        ? config.loadLatency
                         : name == "init-latency" ? config.initLatency
                                                  : config.fullscreenSeconds;
        return readNumber(name, words[1], 0, kUnbounded, target);
    }
    if (name == "display-fail") {
        if (args != 1) return usage("display-fail <0..1>");
        if (Status read = readNumber(name, words[1], 0, 1, config.displayFailRate); !read)
            return read;
        // Restarts the pattern, but only after the new rate was accepted.
        s.displayRequests = {};
        return Status::success();
    }
    if (name == "fail-next" || name == "fail-display-next") {
        if (args != 1) return usage(fmt::format("{} <format>", name));
        AdFormat format;
        if (Status read = readFormat(name, words[1], format); !read) return read;
        if (name == "fail-next")
            failNextLoad(format);
        else
            failNextDisplay(format);
        return Status::success();
    }
    if (name == "watch-to-end") {
        // The words are compared exactly, so "True" or "1" gets the usage message.
        if (args != 1 || (words[1] != "true" && words[1] != "false"))
            return usage("watch-to-end true|false");
        config.rewardedWatchedToEnd = words[1] == "true";
        return Status::success();
    }
    return fail(
        fmt::format("ads command: unknown command \"{}\" (fill, revenue, latency, "
                    "init-latency, duration, display-fail, fail-next, "
                    "fail-display-next, watch-to-end)",
                    name));
}

}  // namespace engine
