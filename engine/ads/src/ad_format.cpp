/*
 * Turns ad formats into the upper-case names used in logs and reads words back into formats; each
 * name adFormatName gives for a listed format parses back to that same format.
 */
#include <algorithm>
#include <cctype>
#include <string>

#include "engine/ads/ad_network.h"

namespace engine {

const char* adFormatName(AdFormat format) {
    switch (format) {
        case AdFormat::Banner:
            return "BANNER";
        case AdFormat::MRec:
            return "MREC";
        case AdFormat::Interstitial:
            return "INTER";
        case AdFormat::Rewarded:
            return "REWARDED";
        case AdFormat::AppOpen:
            return "APPOPEN";
    }
    // Only a value outside the listed enumerators gets here.
    return "?";
}

std::optional<AdFormat> parseAdFormat(std::string_view text) {
    std::string word(text);
    // std::tolower is undefined for negative values, hence the unsigned char. Blanks are not
    // trimmed, so " banner" yields nullopt.
    std::transform(word.begin(), word.end(), word.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    if (word == "banner") return AdFormat::Banner;
    if (word == "mrec") return AdFormat::MRec;
    if (word == "inter" || word == "interstitial") return AdFormat::Interstitial;
    if (word == "rewarded") return AdFormat::Rewarded;
    if (word == "appopen" || word == "app-open") return AdFormat::AppOpen;
    return std::nullopt;
}

const char* screenAnchorName(ScreenAnchor anchor) {
    return enumName(kScreenAnchorNames, anchor);
}

}  // namespace engine
