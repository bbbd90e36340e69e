// The system browser is only ever given a web address, as one argument.
#include <gtest/gtest.h>

#include "engine/platform/platform.h"

using engine::Platform;

// Checks which addresses may be opened, that openUrl applies this before calling the launcher, and
// that quit() sets the world's quit request. A replaceable launcher stands in for the real
// browser, so no test opens one.
TEST(Platform, OnlyWebAddressesWithoutBlanksOrControlCharactersOpen) {
    struct Case {
        const char* url;
        bool opens;
    };
    const Case cases[] = {
        {"https://store.menagerie.example/app", true},
        {"http://menagerie.example/privacy?lang=en", true},
        {"https://", false},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"ftp://files.example/x", false},
        {"https://example.com/a b", false},
        {"https://example.com/\n--flag", false},
        {"-https://example.com", false},
        {"", false},
    };
    // The address is printed on failure because all cases share this one line.
    for (const Case& c : cases) EXPECT_EQ(Platform::isWebAddress(c.url), c.opens) << c.url;
}

TEST(Platform, ARefusedAddressReachesNoLauncherAndIsNotRecorded) {
    engine::World world;
    auto& platform = world.addService(std::make_unique<Platform>());
    int launched = 0;
    // The comma expression counts the call and then returns true, the launcher's report of
    // success.
    platform.setBrowserLauncher([&](const std::string&) { return ++launched, true; });
    EXPECT_FALSE(platform.openUrl("file:///etc/passwd"));
    EXPECT_TRUE(platform.openUrl("https://menagerie.example/privacy"));
    EXPECT_EQ(launched, 1);
    // Comparing the whole list shows both that the opened address was recorded and that the
    // refused one was not.
    EXPECT_EQ(platform.openedUrls(), std::vector<std::string>{"https://menagerie.example/privacy"});
}

TEST(Platform, QuittingReachesTheWorld) {
    engine::World world;
    auto& platform = world.addService(std::make_unique<Platform>());
    platform.quit();
    EXPECT_TRUE(world.quitRequested());
}
