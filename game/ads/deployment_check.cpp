#include "game/ads/deployment_check.h"

#include <fmt/format.h>
#include <algorithm>
#include <array>
#include <cctype>
#include <utility>

#include "engine/base/json_text.h"

namespace game {

namespace {

constexpr std::array kAdUnitKeys{"adBannerUnit",       "adBannerUnit2",  "adMrecUnit",
                                 "adInterstitialUnit", "adRewardedUnit", "adAppOpenUnit"};
constexpr std::array kPageKeys{"storePageUrl", "developerPageUrl", "privacyPolicyUrl",
                               "familyRatingUrl"};
constexpr const char* kSdkKey = "adSdkKey";
constexpr std::size_t kAdUnitLength = 16;
constexpr std::size_t kSdkKeyLength = 86;

std::string problem(const std::string& key, const std::string& what) {
    return fmt::format("deployment setting \"{}\" {}", engine::clipForMessage(key), what);
}

bool isAdUnit(const std::string& s) {
    return s.size() == kAdUnitLength && std::all_of(s.begin(), s.end(), [](char c) {
               return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f');
           });
}

bool isWebAddress(const std::string& s) {
    const std::string_view text = s;
    std::string_view rest;
    if (text.starts_with("https://"))
        rest = text.substr(8);
    else if (text.starts_with("http://"))
        rest = text.substr(7);
    else
        return false;
    const std::size_t hostEnd = rest.find_first_of("/?#");
    const std::string_view host = rest.substr(0, hostEnd);
    if (host.empty()) return false;
    return std::none_of(text.begin(), text.end(), [](char c) {
        return std::isspace(static_cast<unsigned char>(c)) ||
               std::iscntrl(static_cast<unsigned char>(c));
    });
}

// The text under `key`, or a message saying why there is none.
std::string textOf(const engine::Json& settings, const std::string& key, std::string& error) {
    auto it = settings.find(key);
    if (it == settings.end()) {
        error = problem(key, "is missing");
        return {};
    }
    if (!it->is_string()) {
        error = problem(key, "must be text");
        return {};
    }
    return it->get<std::string>();
}

std::string checkAddress(const std::string& key, const std::string& value) {
    if (isWebAddress(value)) return {};
    return problem(key, fmt::format("must be an http(s) address, found \"{}\"",
                                    engine::clipForMessage(value)));
}

// The first problem, or empty.
std::string firstProblem(const engine::Json& settings) {
    if (!settings.is_object()) return "deployment settings must be a JSON object";
    std::string error;

    for (const char* key : kAdUnitKeys) {
        const std::string unit = textOf(settings, key, error);
        if (!error.empty()) return error;
        if (!isAdUnit(unit))
            return problem(key, fmt::format("must be 16 lowercase hex digits, found \"{}\"",
                                            engine::clipForMessage(unit)));
    }

    // Only the shape of the key is described: its characters never reach a message.
    const std::string sdkKey = textOf(settings, kSdkKey, error);
    if (!error.empty()) return error;
    const bool alphanumeric = std::all_of(sdkKey.begin(), sdkKey.end(), [](char c) {
        return std::isalnum(static_cast<unsigned char>(c)) != 0;
    });
    if (sdkKey.size() != kSdkKeyLength || !alphanumeric)
        return problem(kSdkKey,
                       fmt::format("must be 86 letters and digits (found {} characters{})",
                                   sdkKey.size(), alphanumeric ? "" : ", some of them neither"));

    const std::string platform = textOf(settings, "mediationPlatform", error);
    if (!error.empty()) return error;
    if (platform.empty()) return problem("mediationPlatform", "must not be empty");

    for (const char* key : kPageKeys) {
        const std::string address = textOf(settings, key, error);
        if (!error.empty()) return error;
        if (std::string bad = checkAddress(key, address); !bad.empty()) return bad;
    }

    auto promos = settings.find("crossPromotionUrls");
    if (promos == settings.end()) return problem("crossPromotionUrls", "is missing");
    if (!promos->is_array()) return problem("crossPromotionUrls", "must be a list of addresses");
    for (std::size_t i = 0; i < promos->size(); ++i) {
        const std::string key = fmt::format("crossPromotionUrls[{}]", i);
        if (!(*promos)[i].is_string()) return problem(key, "must be text");
        if (std::string bad = checkAddress(key, (*promos)[i].get<std::string>()); !bad.empty())
            return bad;
    }
    return {};
}

}  // namespace

engine::Status checkDeploymentSettings(const engine::Json& settings) {
    std::string problem = firstProblem(settings);
    if (problem.empty()) return engine::Status::success();
    return engine::Status::failure(std::move(problem));
}

}  // namespace game
