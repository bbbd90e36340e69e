/*
 * Reads an AdNetworkConfig from JSON text and answers which fill rate and revenue apply to a
 * format. Reading starts from the default config and overwrites the fields whose keys are present.
 * Each value is checked for type and range before it is stored, and the first problem, an unknown
 * key included, ends the reading with a message. Since the values go into a local config, a failed
 * read hands the caller no half-filled result.
 */
#include <fmt/format.h>
#include <cstdint>
#include <limits>
#include <nlohmann/json.hpp>

#include "engine/ads/ad_network.h"
#include "engine/base/json_text.h"

namespace engine {

namespace {

using nlohmann::json;

Status fail(std::string message) {
    return Status::failure("ads config: " + std::move(message));
}

Status readNumber(const json& value, const std::string& key, double low, double high, double& out) {
    if (!value.is_number())
        return fail(fmt::format("\"{}\" must be a number, not {}", key, quoteJson(value)));
    const double number = value.get<double>();
    // Negated so that a NaN would fail the test as well.
    if (!(number >= low && number <= high)) {
        // Exact comparison works because callers pass kNoLimit unchanged. The two must stay the
        // same value, or the message would print the huge limit.
        if (high == std::numeric_limits<double>::max())
            return fail(fmt::format("\"{}\" must be at least {}, not {}", key, low, number));
        return fail(
            fmt::format("\"{}\" must be between {} and {}, not {}", key, low, high, number));
    }
    out = number;
    return Status::success();
}

Status readPerFormat(const json& value, const std::string& key, double low, double high,
                     std::array<std::optional<double>, kAdFormatCount>& out) {
    if (!value.is_object())
        return fail(fmt::format("\"{}\" must be an object of format: number, not {}", key,
                                quoteJson(value)));
    for (const auto& [name, item] : value.items()) {
        // Several spellings share a slot: if an object has both "inter" and "interstitial", the
        // one visited last stands.
        auto format = parseAdFormat(name);
        if (!format)
            return fail(
                fmt::format("\"{}.{}\" is not an ad format (banner, mrec, "
                            "interstitial, rewarded, appopen)",
                            key, clipForMessage(name)));
        double number = 0;
        // The joined key makes messages point at the entry, as in "fillRateByFormat.rewarded".
        if (Status s = readNumber(item, key + "." + clipForMessage(name), low, high, number); !s)
            return s;
        out[static_cast<std::size_t>(*format)] = number;
    }
    return Status::success();
}

Status readString(const json& value, const std::string& key, std::string& out) {
    if (!value.is_string())
        return fail(fmt::format("\"{}\" must be a string, not {}", key, quoteJson(value)));
    out = value.get<std::string>();
    return Status::success();
}

constexpr double kNoLimit = std::numeric_limits<double>::max();

}  // namespace

// An override of 0 is still an override: with fillRate 1 and banner set to 0, banners get 0 and
// the other formats without an entry get 1.
double AdNetworkConfig::fillRateFor(AdFormat format) const {
    return fillRateByFormat[static_cast<std::size_t>(format)].value_or(fillRate);
}

double AdNetworkConfig::revenueFor(AdFormat format) const {
    return revenueByFormat[static_cast<std::size_t>(format)].value_or(revenuePerImpression);
}

Result<AdNetworkConfig> AdNetworkConfig::fromJson(std::string_view text) {
    // Read exactly: one value, nothing after it, no key twice, within the reader's limits.
    Result<json> read = parseJsonText(text);
    // Swaps the parser's own lead-in for this one, so "malformed JSON, X" becomes "not valid JSON,
    // X" and does not say the same thing twice. The rfind with position 0 is a test for the
    // prefix.
    if (!read) {
        const std::string& problem = read.message();
        const std::string_view syntax = "malformed JSON, ";
        return fail(problem.rfind(syntax, 0) == 0
                        ? "not valid JSON, " + problem.substr(syntax.size())
                        : "not valid JSON: " + problem);
    }
    const json& root = *read;
    if (!root.is_object()) return fail("the top level must be an object");
    AdNetworkConfig config;
    for (const auto& [key, value] : root.items()) {
        // The boolean and reward amount branches leave this untouched when they succeed, so a
        // default Status has to mean success.
        Status ok;
        if (key == "initLatency") {
            ok = readNumber(value, key, 0, kNoLimit, config.initLatency);
        } else if (key == "loadLatency") {
            ok = readNumber(value, key, 0, kNoLimit, config.loadLatency);
        } else if (key == "fillRate") {
            ok = readNumber(value, key, 0, 1, config.fillRate);
        } else if (key == "fillRateByFormat") {
            ok = readPerFormat(value, key, 0, 1, config.fillRateByFormat);
        } else if (key == "displayFailRate") {
            ok = readNumber(value, key, 0, 1, config.displayFailRate);
        } else if (key == "fullscreenSeconds") {
            ok = readNumber(value, key, 0, kNoLimit, config.fullscreenSeconds);
        } else if (key == "rewardedWatchedToEnd") {
            if (!value.is_boolean())
                ok = fail(
                    fmt::format("\"{}\" must be true or false, not {}", key, quoteJson(value)));
            else
                config.rewardedWatchedToEnd = value.get<bool>();
        } else if (key == "revenuePerImpression") {
            ok = readNumber(value, key, 0, kNoLimit, config.revenuePerImpression);
        } else if (key == "revenueByFormat") {
            ok = readPerFormat(value, key, 0, kNoLimit, config.revenueByFormat);
        } else if (key == "networkName") {
            ok = readString(value, key, config.networkName);
        } else if (key == "rewardLabel") {
            ok = readString(value, key, config.rewardLabel);
        } else if (key == "rewardAmount") {
            // The type test must come first, because get on a string would throw. A value such as
            // 5.0 is stored as a float and is refused. An unsigned number too big for int64 turns
            // negative in the conversion and fails the lower bound; the upper bound keeps the
            // later get<int>() from overflowing.
            if (!value.is_number_integer() || value.get<std::int64_t>() < 0 ||
                value.get<std::int64_t>() > std::numeric_limits<int>::max())
                ok = fail(fmt::format("\"{}\" must be a whole number of at least 0, not {}", key,
                                      quoteJson(value)));
            else
                config.rewardAmount = value.get<int>();
        } else {
            ok = fail(fmt::format("unknown key \"{}\"", clipForMessage(key)));
        }
        if (!ok) return ok;
    }
    return config;
}

}  // namespace engine
