#include <fmt/format.h>
#include <cstdint>
#include <limits>
#include <nlohmann/json.hpp>

#include "engine/ads/ad_network.h"
#include "engine/base/json_text.h"

namespace engine {

namespace {

using nlohmann::json;

bool fail(std::string* error, std::string message) {
    if (error) *error = "ads config: " + std::move(message);
    return false;
}

bool readNumber(const json& value, const std::string& key, double low, double high, double& out,
                std::string* error) {
    if (!value.is_number())
        return fail(error, fmt::format("\"{}\" must be a number, not {}", key, quoteJson(value)));
    const double number = value.get<double>();
    if (!(number >= low && number <= high)) {
        if (high == std::numeric_limits<double>::max())
            return fail(error, fmt::format("\"{}\" must be at least {}, not {}", key, low, number));
        return fail(
            error, fmt::format("\"{}\" must be between {} and {}, not {}", key, low, high, number));
    }
    out = number;
    return true;
}

bool readPerFormat(const json& value, const std::string& key, double low, double high,
                   std::array<std::optional<double>, kAdFormatCount>& out, std::string* error) {
    if (!value.is_object())
        return fail(error, fmt::format("\"{}\" must be an object of format: number, not {}", key,
                                       quoteJson(value)));
    for (const auto& [name, item] : value.items()) {
        auto format = parseAdFormat(name);
        if (!format)
            return fail(error, fmt::format("\"{}.{}\" is not an ad format (banner, mrec, "
                                           "interstitial, rewarded, appopen)",
                                           key, clipForMessage(name)));
        double number = 0;
        if (!readNumber(item, key + "." + clipForMessage(name), low, high, number, error))
            return false;
        out[static_cast<std::size_t>(*format)] = number;
    }
    return true;
}

bool readString(const json& value, const std::string& key, std::string& out, std::string* error) {
    if (!value.is_string())
        return fail(error, fmt::format("\"{}\" must be a string, not {}", key, quoteJson(value)));
    out = value.get<std::string>();
    return true;
}

constexpr double kNoLimit = std::numeric_limits<double>::max();

}  // namespace

double AdNetworkConfig::fillRateFor(AdFormat format) const {
    return fillRateByFormat[static_cast<std::size_t>(format)].value_or(fillRate);
}

double AdNetworkConfig::revenueFor(AdFormat format) const {
    return revenueByFormat[static_cast<std::size_t>(format)].value_or(revenuePerImpression);
}

std::optional<AdNetworkConfig> AdNetworkConfig::fromJson(std::string_view text,
                                                         std::string* error) {
    // Read exactly: one value, nothing after it, no key twice, within the reader's limits.
    json root;
    std::string problem;
    if (!parseJsonText(text, root, problem)) {
        const std::string_view syntax = "malformed JSON, ";
        fail(error, problem.rfind(syntax, 0) == 0
                        ? "not valid JSON, " + problem.substr(syntax.size())
                        : "not valid JSON: " + problem);
        return std::nullopt;
    }
    if (!root.is_object()) {
        fail(error, "the top level must be an object");
        return std::nullopt;
    }
    AdNetworkConfig config;
    for (const auto& [key, value] : root.items()) {
        bool ok = true;
        if (key == "initLatency") {
            ok = readNumber(value, key, 0, kNoLimit, config.initLatency, error);
        } else if (key == "loadLatency") {
            ok = readNumber(value, key, 0, kNoLimit, config.loadLatency, error);
        } else if (key == "fillRate") {
            ok = readNumber(value, key, 0, 1, config.fillRate, error);
        } else if (key == "fillRateByFormat") {
            ok = readPerFormat(value, key, 0, 1, config.fillRateByFormat, error);
        } else if (key == "displayFailRate") {
            ok = readNumber(value, key, 0, 1, config.displayFailRate, error);
        } else if (key == "fullscreenSeconds") {
            ok = readNumber(value, key, 0, kNoLimit, config.fullscreenSeconds, error);
        } else if (key == "rewardedWatchedToEnd") {
            if (!value.is_boolean())
                ok = fail(error, fmt::format("\"{}\" must be true or false, not {}", key,
                                             quoteJson(value)));
            else
                config.rewardedWatchedToEnd = value.get<bool>();
        } else if (key == "revenuePerImpression") {
            ok = readNumber(value, key, 0, kNoLimit, config.revenuePerImpression, error);
        } else if (key == "revenueByFormat") {
            ok = readPerFormat(value, key, 0, kNoLimit, config.revenueByFormat, error);
        } else if (key == "networkName") {
            ok = readString(value, key, config.networkName, error);
        } else if (key == "rewardLabel") {
            ok = readString(value, key, config.rewardLabel, error);
        } else if (key == "rewardAmount") {
            if (!value.is_number_integer() || value.get<std::int64_t>() < 0 ||
                value.get<std::int64_t>() > std::numeric_limits<int>::max())
                ok = fail(error, fmt::format("\"{}\" must be a whole number of at least 0, not {}",
                                             key, quoteJson(value)));
            else
                config.rewardAmount = value.get<int>();
        } else {
            ok = fail(error, fmt::format("unknown key \"{}\"", clipForMessage(key)));
        }
        if (!ok) return std::nullopt;
    }
    return config;
}

}  // namespace engine
