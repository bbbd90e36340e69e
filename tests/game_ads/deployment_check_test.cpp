#include <gmock/gmock.h>

#include <fstream>

#include "game/ads/deployment_check.h"

namespace game {
namespace {

using ::testing::HasSubstr;
using ::testing::Not;

// Exactly the length the check asks for; the table below refuses 85 characters, and also 85 plus a
// symbol.
const std::string kKey(86, 'K');

// Returns a new object on each call, so a test may change or erase keys without affecting another.
// It also shows what is allowed: one id used for two units, plain http, and an address with a
// fragment.
engine::Json sound() {
    return engine::Json{
        {"adBannerUnit", "729fae923d5a4fd1"},
        {"adBannerUnit2", "729fae923d5a4fd1"},
        {"adMrecUnit", "b0eb53f16947ccf2"},
        {"adInterstitialUnit", "5ec84d8dbc742547"},
        {"adRewardedUnit", "2aabfe228f219e9c"},
        {"adAppOpenUnit", "2aabfe228f219e9c"},
        {"adSdkKey", kKey},
        {"mediationPlatform", "Mediation"},
        {"storePageUrl", "https://store.example/app"},
        {"developerPageUrl", "https://store.example/dev"},
        {"privacyPolicyUrl", "http://example.org/privacy"},
        {"familyRatingUrl", "https://store.example/app#rate"},
        {"crossPromotionUrls", {"https://store.example/a", "https://store.example/b"}}};
}

TEST(DeploymentCheck, TheShippedSettingsAreSound) {
    std::ifstream in(MENAGERIE_CONTENT_DIR "/config/deployment.json");
    // A file that cannot be opened fails here and not as a parse error on the next line.
    ASSERT_TRUE(in);
    EXPECT_TRUE(checkDeploymentSettings(engine::Json::parse(in)).ok());
    // The malformed cases rely on this: if the base object had a fault of its own, they could fail
    // or pass for the wrong reason.
    EXPECT_TRUE(checkDeploymentSettings(sound()).ok());
}

struct BadCase {
    const char* name;
    const char* key;
    engine::Json value;  // null: the key is removed
    const char* says;
};

class MalformedSetting : public ::testing::TestWithParam<BadCase> {};

TEST_P(MalformedSetting, IsNamedInOneMessage) {
    engine::Json settings = sound();
    if (GetParam().value.is_null())
        settings.erase(GetParam().key);
    else
        settings[GetParam().key] = GetParam().value;
    const std::string message = checkDeploymentSettings(settings).message();
    // Matches the opening quote but no closing one, because a fault inside a list is reported with
    // its index after the key, as in crossPromotionUrls[1].
    EXPECT_THAT(message, HasSubstr(std::string("\"") + GetParam().key));
    EXPECT_THAT(message, HasSubstr(GetParam().says));
}

// Several values miss their rule by a single character: 15 digits for 16, a g after the hex
// digits, 85 characters for 86. In the last row the first address is valid, so the index 1 must
// come from the second.
INSTANTIATE_TEST_SUITE_P(
    EveryForm, MalformedSetting,
    ::testing::Values(
        BadCase{"UnitTooShort", "adBannerUnit", "729fae923d5a4fd", "16 lowercase hex"},
        BadCase{"UnitUpperCase", "adMrecUnit", "B0EB53F16947CCF2", "16 lowercase hex"},
        BadCase{"UnitNotHex", "adAppOpenUnit", "2aabfe228f219e9g", "16 lowercase hex"},
        BadCase{"UnitMissing", "adRewardedUnit", nullptr, "missing"},
        BadCase{"UnitNotText", "adInterstitialUnit", 12, "text"},
        BadCase{"KeyTooShort", "adSdkKey", std::string(85, 'K'), "86 letters and digits"},
        BadCase{"KeyWithSymbols", "adSdkKey", std::string(85, 'K') + "-", "86 letters"},
        BadCase{"EmptyPlatform", "mediationPlatform", "", "empty"},
        BadCase{"PageNotWeb", "privacyPolicyUrl", "ftp://example.org", "http(s) address"},
        BadCase{"PageNoHost", "storePageUrl", "https://", "http(s) address"},
        BadCase{"PageWithSpace", "familyRatingUrl", "https://a b", "http(s) address"},
        BadCase{"PromosNotList", "crossPromotionUrls", "https://store.example/a", "list"},
        BadCase{"PromoNotWeb", "crossPromotionUrls",
                engine::Json::array({"https://a.example", "a.example"}), "crossPromotionUrls[1]"}),
    [](const auto& param) { return std::string(param.param.name); });

// With two faults the message holds just one, so the second shows up after the first has been put
// right.
TEST(DeploymentCheck, TheFirstMalformedKeyIsTheOneNamed) {
    engine::Json settings = sound();
    settings["adMrecUnit"] = "bad";
    settings["storePageUrl"] = "bad";
    EXPECT_THAT(checkDeploymentSettings(settings).message(), HasSubstr("adMrecUnit"));
    EXPECT_THAT(checkDeploymentSettings(settings).message(), Not(HasSubstr("storePageUrl")));
}

TEST(DeploymentCheck, AMalformedAccountKeyIsNeverPrinted) {
    engine::Json settings = sound();
    // 6 + 79 + 1 = 86 characters: the length is right and the final symbol alone breaks the rule.
    // The message must still name the key without quoting any of its value.
    const std::string almost = "Secret" + std::string(79, 'x') + "!";
    settings["adSdkKey"] = almost;
    const std::string message = checkDeploymentSettings(settings).message();
    EXPECT_THAT(message, HasSubstr("adSdkKey"));
    EXPECT_THAT(message, Not(HasSubstr("Secret")));
}

TEST(DeploymentCheck, AnAddressQuotedInARefusalStaysOneShortLine) {
    engine::Json settings = sound();
    settings["storePageUrl"] = "ftp://a\nb" + std::string(100000, 'c');
    const std::string message = checkDeploymentSettings(settings).message();
    EXPECT_THAT(message, HasSubstr("\"ftp://a\\nb"));
    EXPECT_THAT(message, Not(HasSubstr("\n")));
    EXPECT_LT(message.size(), 200u) << message.substr(0, 200);
}

TEST(DeploymentCheck, SettingsThatAreNotAnObjectAreRefused) {
    EXPECT_THAT(checkDeploymentSettings(engine::Json::array()).message(), HasSubstr("JSON object"));
}

}  // namespace
}  // namespace game
