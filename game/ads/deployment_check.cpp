#include "game/ads/deployment_check.h"

#include <fmt/format.h>
#include <algorithm>
#include <array>
#include <cctype>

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

// Uppercase hex fails: 0123456789abcdef passes, 0123456789ABCDEF does not.
bool isAdUnit(const std::string& s) {
    return s.size() == kAdUnitLength && std::all_of(s.begin(), s.end(), [](char c) {
               return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f');
           });
}

// The scheme must be lowercase and the host non-empty. If "/a" is all that follows the scheme,
// hostEnd is 0, the host is empty and the text is refused.
bool isWebAddress(const std::string& s) {
    const std::string_view text = s;
    std::string_view rest;
    if (text.starts_with("https://"))
        rest = text.substr(8);
    else if (text.starts_with("http://"))
        rest = text.substr(7);
    else
        return false;
    // With no slash, question mark or hash, find_first_of returns npos and substr takes the whole
    // rest as the host.
    const std::size_t hostEnd = rest.find_first_of("/?#");
    const std::string_view host = rest.substr(0, hostEnd);
    if (host.empty()) return false;
    // The casts are needed because the character tests are undefined for negative values, which
    // non-ASCII bytes have where char is signed.
    return std::none_of(text.begin(), text.end(), [](char c) {
        return std::isspace(static_cast<unsigned char>(c)) ||
               std::iscntrl(static_cast<unsigned char>(c));
    });
}

using engine::Result;
using engine::Status;

Status problem(const std::string& key, const std::string& what) {
    return Status::failure(
        fmt::format("deployment setting \"{}\" {}", engine::clipForMessage(key), what));
}

// The text under `key`, or a failure saying why there is none.
Result<std::string> textOf(const engine::Json& settings, const std::string& key) {
    auto it = settings.find(key);
    if (it == settings.end()) return problem(key, "is missing");
    if (!it->is_string()) return problem(key, "must be text");
    return it->get<std::string>();
}

Status checkAddress(const std::string& key, const std::string& value) {
    if (isWebAddress(value)) return Status::success();
    return problem(key, fmt::format("must be an http(s) address, found \"{}\"",
                                    engine::clipForMessage(value)));
}

}  // namespace

Status checkDeploymentSettings(const engine::Json& settings) {
    if (!settings.is_object()) return Status::failure("deployment settings must be a JSON object");

    for (const char* key : kAdUnitKeys) {
        const Result<std::string> unit = textOf(settings, key);
        if (!unit) return unit.status();
        if (!isAdUnit(*unit))
            return problem(key, fmt::format("must be 16 lowercase hex digits, found \"{}\"",
                                            engine::clipForMessage(*unit)));
    }

    // Only the shape of the key is described: its characters never reach a message.
    const Result<std::string> sdkKey = textOf(settings, kSdkKey);
    if (!sdkKey) return sdkKey.status();
    const bool alphanumeric = std::all_of(sdkKey->begin(), sdkKey->end(), [](char c) {
        return std::isalnum(static_cast<unsigned char>(c)) != 0;
    });
    if (sdkKey->size() != kSdkKeyLength || !alphanumeric)
        return problem(kSdkKey,
                       fmt::format("must be 86 letters and digits (found {} characters{})",
                                   sdkKey->size(), alphanumeric ? "" : ", some of them neither"));

    const Result<std::string> platform = textOf(settings, "mediationPlatform");
    if (!platform) return platform.status();
    if (platform->empty()) return problem("mediationPlatform", "must not be empty");

    for (const char* key : kPageKeys) {
        const Result<std::string> address = textOf(settings, key);
        if (!address) return address.status();
        if (Status s = checkAddress(key, *address); !s) return s;
    }

    auto promos = settings.find("crossPromotionUrls");
    if (promos == settings.end()) return problem("crossPromotionUrls", "is missing");
    if (!promos->is_array()) return problem("crossPromotionUrls", "must be a list of addresses");
    for (std::size_t i = 0; i < promos->size(); ++i) {
        const std::string key = fmt::format("crossPromotionUrls[{}]", i);
        if (!(*promos)[i].is_string()) return problem(key, "must be text");
        if (Status s = checkAddress(key, (*promos)[i].get<std::string>()); !s) return s;
    }
    return Status::success();
}

}  // namespace game
