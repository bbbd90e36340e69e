// Runs the game with --screenshot under a virtual X display and checks the pictures of the
// main screens: their size, that something was drawn, and the panel colours the scene
// generators in scripts/content/ put in known places.
#define STB_IMAGE_IMPLEMENTATION
#include <stb_image.h>

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "engine/base/math.h"
#include "engine/settings/data_folder_lock.h"
#include "support/virtual_display.h"

namespace {

namespace fs = std::filesystem;
using engine::Color;

// Splits 0xRRGGBB into channels from 0 to 1 with full alpha: 0x1d2b3a has the bytes 29, 43 and 58,
// so red becomes 29 / 255, about 0.114.
Color hex(unsigned rgb) {
    return {((rgb >> 16) & 0xff) / 255.0f, ((rgb >> 8) & 0xff) / 255.0f, (rgb & 0xff) / 255.0f, 1};
}
// The shared palette of scripts/content/ui.py.
const Color kPanel = hex(0x1d2b3a);
const Color kGreen = hex(0x3fae5a);
const Color kRed = hex(0xd9534f);
const Color kAccent = hex(0xf2b632);
const Color kPanelLight = hex(0x2c4157);
const Color kSkyDay = hex(0x8ec5ee);  // the top of the "SkyDay" material

// Three bytes per pixel, row after row from the top with no padding. at() does not check its
// range; in a picture 1280 wide, at(10, 2) points to byte (2 * 1280 + 10) * 3 = 7710.
struct Picture {
    int width = 0, height = 0;
    std::vector<unsigned char> rgb;
    const unsigned char* at(int x, int y) const { return &rgb[std::size_t(y * width + x) * 3]; }
};

// Covers x to x + w - 1 and y to y + h - 1. It must lie wholly inside the picture, since shareOf
// does not clip it; that is why the tests assert the size first.
struct Box {
    int x, y, w, h;  // pixels, origin top-left
};

// Compares each channel on its own; adding 0.5 before the cut to int recovers the byte that hex()
// divided. With kPanel and tolerance 10, red may run from 19 to 39.
bool near(const unsigned char* p, Color c, int tolerance) {
    return std::abs(p[0] - int(c.r * 255 + 0.5f)) <= tolerance &&
           std::abs(p[1] - int(c.g * 255 + 0.5f)) <= tolerance &&
           std::abs(p[2] - int(c.b * 255 + 0.5f)) <= tolerance;
}

// Counts the pixels of the box that are near the colour and returns their fraction. The full
// health bar's box has 200 * 10 = 2000 pixels, so a share above 0.9 needs at least 1801 hits.
float shareOf(const Picture& picture, Box b, Color c, int tolerance = 10) {
    int hits = 0, total = 0;
    for (int y = b.y; y < b.y + b.h; ++y)
        for (int x = b.x; x < b.x + b.w; ++x, ++total)
            hits += near(picture.at(x, y), c, tolerance);
    // An empty box gives 0 instead of a division by zero, so a check for a minimum share fails on
    // it.
    return total ? float(hits) / float(total) : 0.0f;
}

// Distinct colours on a coarse grid: a blank or single-colour frame has one or two.
std::size_t distinctColours(const Picture& picture) {
    std::set<unsigned> seen;
    // Every seventh pixel both ways is enough: a 1280x720 picture gives 183 * 103 = 18849 samples.
    for (int y = 0; y < picture.height; y += 7)
        for (int x = 0; x < picture.width; x += 7) {
            const unsigned char* p = picture.at(x, y);
            // Keeps the top five bits of each channel and packs them into 15 bits, so tiny
            // differences do not count as new colours. Bytes 29, 43, 58 become 3, 5, 7 and the key
            // 3239.
            seen.insert((unsigned(p[0]) >> 3) << 10 | (unsigned(p[1]) >> 3) << 5 | (p[2] >> 3));
        }
    return seen.size();
}

// exitCode stays -1 when the command did not exit normally. picture is empty after a skip or when
// no readable PNG was left, so test it before use.
struct Shot {
    int exitCode = -1;
    std::string output;
    std::optional<Picture> picture;
    std::string skipReason;  // set when no GL context could be had
};

// One run of the game: a fresh data folder, the scenario (if any) and the picture at `at`.
Shot takeShot(const std::string& name, const std::string& scenario, double at,
              const std::string& screen = "1280x720x24") {
    const fs::path dir =
        fs::path(::testing::TempDir()) / ("player_app_" + name + "_" + std::to_string(getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    const fs::path png = dir / "shot.png";
    std::string run = std::string(MENAGERIE_EXE) + " --content " + MENAGERIE_CONTENT +
                      " --data-dir " + (dir / "data").string() + " --screenshot " + png.string() +
                      " --at " + std::to_string(at);
    if (!scenario.empty()) {
        std::ofstream(dir / "shot.scn") << scenario;
        run += " --scenario " + (dir / "shot.scn").string();
    }
    // Without a virtual display the hidden window falls back to SDL's off-screen driver.
    const menagerie::testing::DisplayRun display =
        menagerie::testing::runOnVirtualDisplay(run, screen);
    Shot shot;
    shot.exitCode = display.exitCode;
    shot.output = display.output;
    if (shot.exitCode == 2 && (shot.output.find("no display") != std::string::npos ||
                               shot.output.find("OpenGL") != std::string::npos)) {
        shot.skipReason = "no GL context: " + shot.output;
    } else {
        int w = 0, h = 0, channels = 0;
        if (unsigned char* data = stbi_load(png.string().c_str(), &w, &h, &channels, 3)) {
            Picture p{w, h, std::vector<unsigned char>(data, data + std::size_t(w) * h * 3)};
            stbi_image_free(data);
            shot.picture = std::move(p);
        }
    }
    fs::remove_all(dir);
    return shot;
}

#define REQUIRE_PICTURE(shot)                                                           \
    do {                                                                                \
        if (!(shot).skipReason.empty()) GTEST_SKIP() << (shot).skipReason;              \
        ASSERT_EQ((shot).exitCode, 0) << (shot).output;                                 \
        ASSERT_TRUE((shot).picture.has_value()) << "no PNG written\n" << (shot).output; \
    } while (0)

TEST(PlayerScreenshots, ConsentScreenShowsTheCardAndItsButtonsOnAFreshInstall) {
    const Shot shot = takeShot("consent", "", 1.0);
    REQUIRE_PICTURE(shot);
    const Picture& p = *shot.picture;
    ASSERT_EQ(p.width, 1280);
    ASSERT_EQ(p.height, 720);
    EXPECT_GT(distinctColours(p), 8u) << "the frame looks blank";
    // The 760x460 card in the middle, the OK button at its bottom right, the gold title.
    EXPECT_GT(shareOf(p, {280, 220, 40, 60}, kPanel), 0.9f) << "card";
    // The centred card spans x 260 to 1020 and y 130 to 590. The box is a small patch inside the
    // button, not its outline.
    EXPECT_GT(shareOf(p, {690, 495, 60, 15}, kGreen), 0.9f) << "OK button";
    // Letters fill only part of their box, so 8% is enough: more than 1280 of its 16000 pixels.
    // The wider tolerance of 40 also accepts blended letter edges.
    EXPECT_GT(shareOf(p, {480, 165, 320, 50}, kAccent, 40), 0.08f) << "title";
}

TEST(PlayerScreenshots, GoatMenuShowsItsBadgesAndThePlayButtonOverTheFarm) {
    // ConsentAd is set before scene 1 is loaded, so the scene already finds the value when it
    // starts.
    const Shot shot = takeShot("menu", "set-int ConsentAd 1\nload 1\nwait 1\n", 0.1);
    REQUIRE_PICTURE(shot);
    const Picture& p = *shot.picture;
    ASSERT_EQ(p.width, 1280);
    ASSERT_EQ(p.height, 720);
    EXPECT_GT(distinctColours(p), 20u) << "the frame looks blank";
    EXPECT_GT(shareOf(p, {1195, 24, 45, 12}, kPanel), 0.9f) << "coins badge, top right";
    EXPECT_GT(shareOf(p, {720, 505, 70, 14}, kGreen), 0.9f) << "play button";
    EXPECT_GT(shareOf(p, {22, 40, 12, 20}, kRed), 0.9f) << "exit button, top left";
}

TEST(PlayerScreenshots, GoatMissionInPlayShowsTheWorldUnderTheHud) {
    // Past the opening cutscene and the objective, as a player gets there.
    const Shot shot = takeShot("mission",
                               "set-int ConsentAd 1\nset-int Mode 0\nset-int CurrentLevel 0\n"
                               "load 2\n"
                               "wait-until active /HudCanvas/ObjectiveDialog/OkButton true 10\n"
                               "click /HudCanvas/ObjectiveDialog/OkButton\nwait 1\n",
                               0.1);
    REQUIRE_PICTURE(shot);
    const Picture& p = *shot.picture;
    ASSERT_EQ(p.width, 1280);
    ASSERT_EQ(p.height, 720);
    EXPECT_GT(distinctColours(p), 40u) << "the frame looks blank";
    // The health frame at the top left, its bar full at the start, the pause button top right.
    EXPECT_GT(shareOf(p, {378, 45, 14, 25}, kPanel), 0.9f) << "health frame";
    EXPECT_GT(shareOf(p, {100, 52, 200, 10}, kGreen), 0.9f) << "full health bar";
    EXPECT_GT(shareOf(p, {1163, 50, 12, 50}, kPanelLight), 0.9f) << "pause button";
    // The goal line at the top centre, and the sky of the game camera's view beside it.
    EXPECT_GT(shareOf(p, {760, 31, 100, 5}, kPanel), 0.9f) << "goal line";
    // The sky is part of the rendered world, not a flat panel, so both the tolerance and the
    // required share are looser than for the HUD.
    EXPECT_GT(shareOf(p, {480, 88, 90, 16}, kSkyDay, 40), 0.8f) << "sky";
}

// A switch to portrait (the runner asks for one) turns the window round to 9:16.
TEST(PlayerScreenshots, APortraitSwitchTurnsTheWindowRound) {
    // The virtual screen is 1280 pixels high because the turned window is 720x1280 and would not
    // fit on the default 720-high one.
    const Shot shot = takeShot(
        "portrait", "set-int ConsentAd 1\nload 1\nwait 1\norientation portrait\nframes 2\n", 1.0,
        "1280x1280x24");
    REQUIRE_PICTURE(shot);
    EXPECT_EQ(shot.picture->width, 720);
    EXPECT_EQ(shot.picture->height, 1280);
    EXPECT_GT(distinctColours(*shot.picture), 8u) << "the frame looks blank";
}

TEST(PlayerScreenshots, AScenarioFailureBecomesTheExitCode) {
    const Shot shot = takeShot("failing", "expect-int NoSuchKey == 5\n", 0.2);
    // REQUIRE_PICTURE would insist on exit code 0, but this run must end with 1, so the skip is
    // tested by hand.
    if (!shot.skipReason.empty()) GTEST_SKIP() << shot.skipReason;
    EXPECT_EQ(shot.exitCode, 1) << shot.output;
    EXPECT_TRUE(shot.picture.has_value()) << "the shot is still taken";
}

TEST(PlayerScreenshots, AnUnwritableScreenshotPathIsReportedInOneLine) {
    const fs::path data =
        fs::path(::testing::TempDir()) / ("player_app_unwritable_" + std::to_string(getpid()));
    const std::string command = std::string(MENAGERIE_EXE) + " --content " + MENAGERIE_CONTENT +
                                " --data-dir " + data.string() +
                                " --screenshot /nonexistent-folder/shot.png --at 0.1 2>&1";
    const menagerie::testing::DisplayRun display = menagerie::testing::runOnVirtualDisplay(command);
    const std::string& output = display.output;
    const int code = display.exitCode;
    fs::remove_all(data);
    if (code == 2 && output.find("no display") != std::string::npos)
        GTEST_SKIP() << "no GL context: " << output;
    EXPECT_EQ(code, 2) << output;
    EXPECT_NE(output.find("menagerie: screenshot: "), std::string::npos) << output;
    EXPECT_NE(output.find("/nonexistent-folder/shot.png"), std::string::npos) << output;
}

// A second game on a data folder another game holds: the reason fills its window, then it exits.
TEST(PlayerScreenshots, ASecondGameOnADataFolderSaysSoInItsWindowAndExits) {
    const fs::path dir =
        fs::path(::testing::TempDir()) / ("player_app_second_" + std::to_string(getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir / "data");
    auto held = engine::DataFolderLock::take(dir / "data");
    ASSERT_TRUE(held) << held.message();
    const fs::path png = dir / "shot.png";
    const std::string command = std::string(MENAGERIE_EXE) + " --content " + MENAGERIE_CONTENT +
                                " --data-dir " + (dir / "data").string() + " --screenshot " +
                                png.string() + " --at 0.1 2>&1";
    const menagerie::testing::DisplayRun display = menagerie::testing::runOnVirtualDisplay(command);
    if (display.exitCode == 2 && display.output.find("no display") != std::string::npos)
        GTEST_SKIP() << "no GL context: " << display.output;
    EXPECT_EQ(display.exitCode, 2) << display.output;
    EXPECT_NE(display.output.find("menagerie: the game is already running on the data folder"),
              std::string::npos)
        << display.output;
    int w = 0, h = 0, channels = 0;
    unsigned char* data = stbi_load(png.string().c_str(), &w, &h, &channels, 3);
    ASSERT_NE(data, nullptr) << "no picture of the window";
    Picture picture{w, h, std::vector<unsigned char>(data, data + std::size_t(w) * h * 3)};
    stbi_image_free(data);
    fs::remove_all(dir);
    EXPECT_GT(shareOf(picture, {0, 0, w, h}, Color{0.13f, 0.19f, 0.26f, 1}), 0.9f)
        << "the window is the reason's plain background";
    EXPECT_GT(distinctColours(picture), 2u) << "and the reason is written on it";
}

// ---- The squad runner, in its portrait window ----

const Color kBlue = hex(0x3a8dde);

// Reads a scenario from the docs folder beside the content folder. If the file cannot be opened
// the text is empty, and takeShot then runs without --scenario. The screen is 1400 high to hold
// the 1280-high portrait window.
Shot runnerShot(const std::string& name, const std::string& scenarioFile) {
    std::ifstream in(std::string(MENAGERIE_CONTENT) + "/../docs/screenshots/scenarios/" +
                     scenarioFile + ".scn");
    std::stringstream text;
    text << in.rdbuf();
    return takeShot(name, text.str(), 0.1, "1280x1400x24");
}

TEST(PlayerScreenshots, RunnerStartPanelShowsItsButtonsOverTheTrack) {
    const Shot shot = runnerShot("runner_start", "runner_start");
    REQUIRE_PICTURE(shot);
    const Picture& p = *shot.picture;
    ASSERT_EQ(p.width, 720);
    ASSERT_EQ(p.height, 1280);
    EXPECT_GT(distinctColours(p), 20u) << "the frame looks blank";
    EXPECT_GT(shareOf(p, {85, 845, 60, 70}, kGreen), 0.9f) << "skins button";
    EXPECT_GT(shareOf(p, {452, 845, 40, 70}, kPanelLight), 0.9f) << "home button";
    // The leader stands between the two, not under either.
    EXPECT_LT(shareOf(p, {330, 845, 60, 70}, kPanelLight), 0.5f) << "the leader's gap";
}

TEST(PlayerScreenshots, RunnerInPlayShowsTheTrackTheGatesAndTheSquad) {
    const Shot shot = runnerShot("runner_gates", "runner_gates");
    REQUIRE_PICTURE(shot);
    const Picture& p = *shot.picture;
    ASSERT_EQ(p.width, 720);
    EXPECT_GT(distinctColours(p), 30u) << "the frame looks blank";
    EXPECT_GT(shareOf(p, {250, 10, 150, 30}, kPanel), 0.9f) << "level and coins bar";
}

TEST(PlayerScreenshots, RunnerBossStandsAcrossTheTrack) {
    const Shot shot = runnerShot("runner_boss", "runner_boss");
    REQUIRE_PICTURE(shot);
    const Picture& p = *shot.picture;
    ASSERT_EQ(p.width, 720);
    // The boss in purple in the middle of the track ahead, its arms spread, behind a
    // barricade across the lanes.
    EXPECT_GT(shareOf(p, {335, 300, 50, 40}, hex(0x5b2c6f), 45), 0.99f) << "boss";
    EXPECT_GT(shareOf(p, {270, 292, 40, 10}, hex(0x582868), 30), 0.35f) << "boss's arm";
    EXPECT_GT(shareOf(p, {140, 366, 440, 24}, hex(0x765030), 30), 0.25f) << "barricade";
}

TEST(PlayerScreenshots, RunnerWinPanelOffersNextHomeAndTheModes) {
    const Shot shot = runnerShot("runner_win", "runner_win");
    REQUIRE_PICTURE(shot);
    const Picture& p = *shot.picture;
    ASSERT_EQ(p.width, 720);
    EXPECT_GT(shareOf(p, {160, 517, 80, 70}, kGreen), 0.9f) << "next button";
    EXPECT_GT(shareOf(p, {160, 627, 80, 70}, kPanelLight), 0.9f) << "home button";
}

TEST(PlayerScreenshots, RunnerShopShowsSixCardsAndItsButtons) {
    const Shot shot = runnerShot("runner_shop", "runner_shop");
    REQUIRE_PICTURE(shot);
    const Picture& p = *shot.picture;
    ASSERT_EQ(p.width, 720);
    EXPECT_GT(shareOf(p, {85, 1128, 30, 64}, kBlue), 0.9f) << "coins video button";
    EXPECT_GT(shareOf(p, {385, 1128, 60, 64}, kPanelLight), 0.9f) << "back button";
    EXPECT_GT(shareOf(p, {392, 952, 30, 44}, kGreen), 0.9f) << "a buy button";
    // Each card's window shows the squad member in its skin, lit and under the shop's veil:
    // the orange one in the orange card, the gold one in the gold card.
    const Color orange = hex(0x986030), gold = hex(0x988438);
    EXPECT_GT(shareOf(p, {505, 290, 40, 50}, orange, 24), 0.15f) << "orange skin";
    EXPECT_GT(shareOf(p, {175, 810, 40, 50}, gold, 24), 0.15f) << "gold skin";
    EXPECT_LT(shareOf(p, {505, 290, 40, 50}, gold, 16), 0.05f) << "no gold in the orange card";
}

}  // namespace

// ---- The hunting world ----

TEST(PlayerScreenshots, HuntingWorldShowsTheMeterTheChargeButtonsAndTheBite) {
    // Loads the scenario itself instead of through runnerShot, because this is a landscape picture
    // and takes the default 1280x720 screen.
    std::ifstream in(std::string(MENAGERIE_CONTENT) +
                     "/../docs/screenshots/scenarios/hunting_world.scn");
    std::stringstream text;
    text << in.rdbuf();
    const Shot shot = takeShot("hunting_world", text.str(), 0.1);
    REQUIRE_PICTURE(shot);
    const Picture& p = *shot.picture;
    ASSERT_EQ(p.width, 1280);
    ASSERT_EQ(p.height, 720);
    EXPECT_GT(distinctColours(p), 30u) << "the frame looks blank";
    EXPECT_GT(shareOf(p, {100, 50, 200, 10}, kGreen), 0.9f) << "a full meter: unhurt";
    EXPECT_GT(shareOf(p, {975, 360, 100, 20}, kAccent), 0.9f) << "front spikes button";
    EXPECT_GT(shareOf(p, {1125, 360, 100, 20}, kAccent), 0.9f) << "stone fire button";
    EXPECT_GT(shareOf(p, {1085, 525, 140, 20}, kRed), 0.9f) << "bite button";
}
