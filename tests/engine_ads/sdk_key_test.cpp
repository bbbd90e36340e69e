/*
 * Runs a network through setup, banner, interstitial and error paths at the most talkative log
 * level, then searches the console output, the recent log and returned messages for the key or its
 * ending.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>

#include "engine/ads/ad_network.h"
#include "engine/base/log.h"

namespace engine {
namespace {

using ::testing::HasSubstr;
using ::testing::Not;

TEST(SdkKey, TheKeyNeverAppearsInAnyOutputEvenAtDebugLevel) {
    const std::string key = "sdk-key-6f1c2a9e07b34d58";
    log().setConsoleLevel(LogLevel::Debug);
    // Empties the recent log so that the searches at the end see this test's lines alone.
    log().clearRecent();
    ::testing::internal::CaptureStderr();
    {
        // The network lives in an inner scope, so anything it prints while being destroyed is
        // captured too.
        AdNetwork net;
        net.setSdkKey(key);
        net.setHasUserConsent(true);
        net.initialize();
        net.advance(1.0);
        net.createBanner("banner", ScreenAnchor::TopCenter);
        net.showBanner("banner");
        net.loadInterstitial("inter");
        net.advance(1.0);
        net.showInterstitial("inter");
        net.advance(10.0);
        net.hideBanner("unknown");
        EXPECT_THAT(net.command("fill nonsense").message(), Not(HasSubstr(key)));
        EXPECT_THAT(net.maskedSdkKey(), Not(HasSubstr(key)));
        EXPECT_THAT(net.maskedSdkKey(), Not(HasSubstr(key.substr(key.size() - 4))));
    }
    const std::string printed = ::testing::internal::GetCapturedStderr();
    // The logger is shared by the whole test program, so its level is put back before the checks.
    log().setConsoleLevel(LogLevel::Info);

    EXPECT_THAT(printed, HasSubstr("initializing")) << "the capture saw the network's output";
    EXPECT_THAT(printed, Not(HasSubstr(key)));
    EXPECT_THAT(printed, Not(HasSubstr(key.substr(key.size() - 6))));
    EXPECT_FALSE(log().contains(key));
    // The key is logged in masked form, not simply left out.
    EXPECT_TRUE(log().contains("sdk key ********"));
}

}  // namespace
}  // namespace engine
