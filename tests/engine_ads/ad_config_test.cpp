/*
 * Checks the ad network's settings along their two ways in: a JSON text read as a whole, and
 * one-line commands applied to a network object. Each way has a test of accepted input, compared
 * with the resulting config, and a table of bad input whose rows name a fragment the error message
 * must contain. A refused command must also leave the settings as they were. The last test pins
 * the format names and the other spellings the parser accepts.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/ads/ad_network.h"

namespace engine {
namespace {

using ::testing::HasSubstr;

// The input sets some keys and omits others, so one parse shows both reading and defaults. Format
// keys appear as "rewarded" and "INTER", so letter case and the short reported name are both
// covered.
TEST(AdNetworkConfigJson, MissingKeysKeepTheirDefaultsAndGivenKeysAreRead) {
    auto config = AdNetworkConfig::fromJson(R"({
        "loadLatency": 2.5, "fillRate": 0.5, "fillRateByFormat": {"rewarded": 1, "INTER": 0},
        "revenueByFormat": {"banner": 0.0001}, "rewardedWatchedToEnd": false,
        "networkName": "Local", "rewardAmount": 5})");
    // The lines below read through config, so a failed parse has to stop the test here.
    ASSERT_TRUE(config) << config.message();
    // Absent from the text, so this is the built-in default; the same holds for the MRec revenue
    // and the reward label below.
    EXPECT_DOUBLE_EQ(config->initLatency, 0.5);
    EXPECT_DOUBLE_EQ(config->loadLatency, 2.5);
    // Banner has no entry in fillRateByFormat and falls back to the general 0.5, while Rewarded
    // and Interstitial use their own 1 and 0. The explicit 0 must count as a given rate, not as a
    // missing one.
    EXPECT_DOUBLE_EQ(config->fillRateFor(AdFormat::Banner), 0.5);
    EXPECT_DOUBLE_EQ(config->fillRateFor(AdFormat::Rewarded), 1.0);
    EXPECT_DOUBLE_EQ(config->fillRateFor(AdFormat::Interstitial), 0.0);
    EXPECT_DOUBLE_EQ(config->revenueFor(AdFormat::Banner), 0.0001);
    EXPECT_DOUBLE_EQ(config->revenueFor(AdFormat::MRec), 0.002);
    EXPECT_FALSE(config->rewardedWatchedToEnd);
    EXPECT_EQ(config->networkName, "Local");
    EXPECT_EQ(config->rewardLabel, "coins");
    EXPECT_EQ(config->rewardAmount, 5);
}

struct BadJson {
    const char* name;
    // A std::string rather than a C string, because one case carries a NUL byte inside the text
    // and would be cut short at it.
    std::string text;
    const char* named;  // the message must contain this
};

class AdNetworkConfigJsonErrors : public ::testing::TestWithParam<BadJson> {};

TEST_P(AdNetworkConfigJsonErrors, BadInputGivesOneMessageNamingWhatIsWrong) {
    auto config = AdNetworkConfig::fromJson(GetParam().text);
    EXPECT_FALSE(config);
    const std::string& error = config.message();
    EXPECT_THAT(error, HasSubstr(GetParam().named));
    // The whole error must fit on one line, even when the bad input is long or deeply nested.
    EXPECT_EQ(error.find('\n'), std::string::npos);
}

// In the NUL case the length 10 counts two braces, the NUL and the seven letters of "garbage". In
// "{} garbage" the first byte after the value and its blank is the fourth, hence column 4. 1e400
// lies beyond the range of a double, and the 200000 nested brackets must end in an error message
// rather than exhaust the stack.
INSTANTIATE_TEST_SUITE_P(
    Cases, AdNetworkConfigJsonErrors,
    ::testing::Values(
        BadJson{"FillRateAsText", "{\"fillRate\": \"high\"}", "\"fillRate\""},
        BadJson{"FillRateAboveOne", "{\"fillRate\": 1.5}", "\"fillRate\""},
        BadJson{"NegativeLatency", "{\"loadLatency\": -1}", "\"loadLatency\""},
        BadJson{"MisspelledKey", "{\"fillrate\": 1}", "unknown key \"fillrate\""},
        BadJson{"UnknownFormatInFillRates", "{\"fillRateByFormat\": {\"popup\": 1}}",
                "fillRateByFormat.popup"},
        BadJson{"FormatFillRateAsFlag", "{\"fillRateByFormat\": {\"banner\": true}}",
                "fillRateByFormat.banner"},
        BadJson{"RevenuesAsNumber", "{\"revenueByFormat\": 3}", "\"revenueByFormat\""},
        BadJson{"WatchedToEndAsNumber", "{\"rewardedWatchedToEnd\": 1}",
                "\"rewardedWatchedToEnd\""},
        BadJson{"FractionalRewardAmount", "{\"rewardAmount\": 1.5}", "\"rewardAmount\""},
        BadJson{"NetworkNameAsNumber", "{\"networkName\": 7}", "\"networkName\""},
        BadJson{"CutShort", "{\"fillRate\": ", "not valid JSON"},
        BadJson{"ArrayInsteadOfObject", "[1, 2]", "object"},
        // Read exactly: nothing after the value, no key twice, no NUL byte.
        BadJson{"BytesAfterANul", std::string("{}\0garbage", 10), "a NUL byte"},
        BadJson{"BytesAfterTheValue", "{} garbage", "line 1, column 4"},
        BadJson{"AKeyWrittenTwice", "{\"fillRate\": 1, \"fillRate\": 0}", "appears twice"},
        BadJson{"ANumberOutOfRange", "{\"fillRate\": 1e400}", "number overflow"},
        BadJson{"NestedFarTooDeep",
                "{\"networkName\": " + std::string(200000, '[') + std::string(200000, ']') + "}",
                "nest deeper than"}),
    [](const auto& entry) { return std::string(entry.param.name); });

// One accepted command line and the condition its config must meet afterwards.
struct GoodCommand {
    const char* line;
    std::function<bool(const AdNetworkConfig&)> holds;
};

// The watch-to-end line has extra blanks before, between and after its words, which the command
// reader must ignore.
TEST(AdNetworkCommands, EachCommandChangesItsSetting) {
    const GoodCommand cases[] = {
        {"fill 0", [](const auto& c) { return c.fillRateFor(AdFormat::Banner) == 0.0; }},
        {"fill interstitial 0.5",
         [](const auto& c) {
             // Rewarded must still be at the default 1.0, which shows that a rate given for one
             // format does not spill over to the others.
             return c.fillRateFor(AdFormat::Interstitial) == 0.5 &&
                    c.fillRateFor(AdFormat::Rewarded) == 1.0;
         }},
        {"latency 2", [](const auto& c) { return c.loadLatency == 2.0; }},
        {"init-latency 0", [](const auto& c) { return c.initLatency == 0.0; }},
        {"duration 3", [](const auto& c) { return c.fullscreenSeconds == 3.0; }},
        {"  watch-to-end   false ", [](const auto& c) { return !c.rewardedWatchedToEnd; }},
        {"revenue 0.01", [](const auto& c) { return c.revenueFor(AdFormat::MRec) == 0.01; }},
        {"revenue rewarded 0.03",
         [](const auto& c) { return c.revenueFor(AdFormat::Rewarded) == 0.03; }},
        {"display-fail 1", [](const auto& c) { return c.displayFailRate == 1.0; }},
    };
    for (const auto& command : cases) {
        // A new network for each line keeps the cases independent: after "fill 0" on a shared one,
        // the next case would no longer find Rewarded at 1.0.
        AdNetwork net;
        const Status s = net.command(command.line);
        EXPECT_TRUE(s.ok()) << command.line << ": " << s.message();
        EXPECT_TRUE(command.holds(net.config())) << command.line;
    }
}

// Both failures are ordered up front, and each must strike once: the first load fails, the second
// succeeds, and the ad it brings then fails to display.
TEST(AdNetworkCommands, FailNextCommandsFailTheNextLoadAndDisplay) {
    AdNetworkConfig config;
    config.initLatency = 0;
    AdNetwork net(config);
    net.initialize();
    // With an initialization latency of 0, advancing by no time is enough to complete it; loads
    // made earlier would fail as not initialized.
    net.advance(0);
    ASSERT_TRUE(net.command("fail-next rewarded").ok());
    ASSERT_TRUE(net.command("fail-display-next rewarded").ok());
    int loadFailures = 0, displayFailures = 0;
    net.rewardedEvents().loadFailed.subscribe(
        [&](const std::string&, const AdError&) { ++loadFailures; });
    net.rewardedEvents().displayFailed.subscribe(
        [&](const AdInfo&, const AdError&) { ++displayFailures; });
    net.loadRewardedAd("r");
    net.advance(1.0);
    // The ordered load failure is used up by now, so this load can supply the ad that the display
    // failure needs.
    net.loadRewardedAd("r");
    net.advance(1.0);
    net.showRewardedAd("r");
    // Events are delivered by advance(), not from inside the show call, so a step of zero time is
    // needed before counting.
    net.advance(0);
    EXPECT_EQ(loadFailures, 1);
    EXPECT_EQ(displayFailures, 1);
}

struct BadCommand {
    const char* name;
    const char* line;
    const char* named;
};

class AdNetworkCommandErrors : public ::testing::TestWithParam<BadCommand> {};

// Runs the line on a new network, then compares four settings with a default config, so a command
// that stored its value before checking it would be caught.
TEST_P(AdNetworkCommandErrors, ABadLineIsRefusedWithAMessageAndChangesNothing) {
    AdNetwork net;
    const Status refused = net.command(GetParam().line);
    EXPECT_FALSE(refused.ok());
    EXPECT_THAT(refused.message(), HasSubstr(GetParam().named));
    const AdNetworkConfig defaults;
    EXPECT_EQ(net.config().fillRate, defaults.fillRate);
    EXPECT_EQ(net.config().loadLatency, defaults.loadLatency);
    EXPECT_EQ(net.config().fullscreenSeconds, defaults.fullscreenSeconds);
    EXPECT_EQ(net.config().rewardedWatchedToEnd, defaults.rewardedWatchedToEnd);
}

// Lines with missing or extra words must be answered with the command's usage text. Numbers must
// be read to the end of the word, so "0.5x" is refused rather than taken as 0.5, and "nan" is
// refused although common number parsers accept it.
INSTANTIATE_TEST_SUITE_P(
    Cases, AdNetworkCommandErrors,
    ::testing::Values(
        BadCommand{"EmptyLine", "", "empty"}, BadCommand{"BlanksOnly", "   ", "empty"},
        BadCommand{"UnknownCommand", "explode now", "unknown command \"explode\""},
        BadCommand{"FillWithoutRate", "fill", "fill [format]"},
        BadCommand{"FillAboveOne", "fill 2", "between 0 and 1"},
        BadCommand{"FillAsWord", "fill lots", "\"lots\" is not a number"},
        BadCommand{"FillWithTrailingLetter", "fill 0.5x", "\"0.5x\" is not a number"},
        BadCommand{"FillOfUnknownFormat", "fill popup 0.5", "\"popup\" is not an ad format"},
        BadCommand{"FillWithExtraWord", "fill banner 0.5 extra", "fill [format]"},
        BadCommand{"NegativeLatency", "latency -1", "at least 0"},
        BadCommand{"LatencyWithoutSeconds", "latency", "latency <seconds>"},
        BadCommand{"DurationNotANumber", "duration nan", "not a number"},
        BadCommand{"FailNextWithoutFormat", "fail-next", "fail-next <format>"},
        BadCommand{"FailDisplayOfUnknownFormat", "fail-display-next popup", "\"popup\""},
        BadCommand{"WatchToEndNotAFlag", "watch-to-end maybe", "watch-to-end true|false"}),
    [](const auto& entry) { return std::string(entry.param.name); });

TEST(AdFormatNames, NamesAreTheOnesReportedAndParseBack) {
    const std::pair<AdFormat, const char*> names[] = {{AdFormat::Banner, "BANNER"},
                                                      {AdFormat::MRec, "MREC"},
                                                      {AdFormat::Interstitial, "INTER"},
                                                      {AdFormat::Rewarded, "REWARDED"},
                                                      {AdFormat::AppOpen, "APPOPEN"}};
    for (const auto& [format, name] : names) {
        EXPECT_STREQ(adFormatName(format), name);
        // The parser returns an optional, and an empty one never equals a format, so this also
        // fails when the name is not recognised.
        EXPECT_EQ(parseAdFormat(name), format);
    }
    // These spellings are accepted besides the reported APPOPEN and INTER; an unknown word gives
    // an empty result, not a default format.
    EXPECT_EQ(parseAdFormat("app-open"), AdFormat::AppOpen);
    EXPECT_EQ(parseAdFormat("interstitial"), AdFormat::Interstitial);
    EXPECT_EQ(parseAdFormat("video"), std::nullopt);
}

}  // namespace
}  // namespace engine
