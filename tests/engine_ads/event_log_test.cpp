/*
 * Checks that the event log and the attribution log write one JSON object per line to an attached
 * file while keeping their entries in memory. Most tests log inside an inner scope, so that
 * destroying the log finishes the writing before the file is read back. The flush test instead
 * reads while the log is still alive. A log whose file could not be opened must go on counting in
 * memory.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/analytics/event_log.h"
#include "support/scratch_folder.h"

namespace engine {
namespace {

using nlohmann::json;
using ::testing::HasSubstr;

// A fresh folder per test, removed afterwards.
class AnalyticsFiles : public ::testing::Test {
  protected:
    std::string path(const std::string& name) const { return (dir_ / name).string(); }

    // Reads a log file back as one JSON value per line. json::parse throws on malformed text, so a
    // half-written line fails the test; a file that does not exist gives an empty list.
    static std::vector<json> readLines(const std::string& file) {
        std::vector<json> lines;
        std::ifstream in(file);
        for (std::string line; std::getline(in, line);)
            lines.push_back(json::parse(line));
        return lines;
    }

  private:
    menagerie::testing::ScratchFolder dir_{"menagerie-analytics"};
};

TEST_F(AnalyticsFiles, TheEventFileHoldsEveryEventInOrderWithItsParamsOnceTheLogIsGone) {
    const std::string file = path("events.jsonl");
    {
        EventLog events;
        ASSERT_TRUE(events.attachFile(file));
        // The time set here is stamped on later events until it is set again: the first two lines
        // carry 1.5 and the ticks 2.25.
        events.setRealTime(1.5);
        events.log("session_start");
        events.log(
            "level_end",
            {{"zone", std::string("forest")}, {"score", 42.0}, {"animal", std::string("fox")}});
        events.setRealTime(2.25);
        for (int i = 0; i < 2000; ++i)
            events.log("tick", {{"i", static_cast<double>(i)}});
        EXPECT_EQ(events.count("tick"), 2000u);
        EXPECT_EQ(events.count("level_end"), 1u);
        ASSERT_NE(events.last("level_end"), nullptr);
        // Sequence numbers start at 1, so the second event logged has 2.
        EXPECT_EQ(events.last("level_end")->sequence, 2u);
        // A name that was not logged gives a null pointer, so callers check before reading.
        EXPECT_EQ(events.last("missing"), nullptr);
    }
    const std::vector<json> lines = readLines(file);
    // Two single events plus 2000 ticks.
    ASSERT_EQ(lines.size(), 2002u);
    EXPECT_EQ(lines[0], json::parse(R"({"seq":1,"t":1.5,"event":"session_start","params":[]})"));
    // Parameters are written as an array of pairs, which keeps the order they were given in; the
    // keys of a JSON object would not promise that.
    EXPECT_EQ(lines[1], json::parse(R"({"seq":2,"t":1.5,"event":"level_end",
        "params":[["zone","forest"],["score",42.0],["animal","fox"]]})"));
    // The line at index i holds sequence i + 1 and tick i - 2: index 2 has sequence 3 and tick 0.
    // A lost, repeated or swapped line breaks one of the two.
    for (std::size_t i = 2; i < lines.size(); ++i) {
        ASSERT_EQ(lines[i]["seq"], i + 1);
        ASSERT_EQ(lines[i]["params"][0][1], static_cast<double>(i - 2));
    }
    EXPECT_EQ(lines.back()["t"], 2.25);
}

TEST_F(AnalyticsFiles, FlushPutsEverythingLoggedSoFarInTheFileAndAttachingAppends) {
    const std::string file = path("events.jsonl");
    {
        EventLog first;
        ASSERT_TRUE(first.attachFile(file));
        first.log("one");
    }
    EventLog second;
    ASSERT_TRUE(second.attachFile(file));
    // The byte \xff is not valid UTF-8, and nlohmann's dump throws on such text by default. The
    // log must still write a line that parses, with the readable part intact.
    second.log("two", {{"note", std::string("bad utf-8 \xff kept")}});
    // The log is still open here, so flush() itself has to get the line into the file before
    // returning.
    second.flush();
    const std::vector<json> lines = readLines(file);
    // The line from the first log is still there, so attaching appends and does not truncate.
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0]["event"], "one");
    EXPECT_EQ(lines[1]["event"], "two");
    EXPECT_THAT(lines[1]["params"][0][1].get<std::string>(), HasSubstr("kept"));
}

TEST_F(AnalyticsFiles, AFileThatCannotBeOpenedIsReportedAndEventsStayInMemory) {
    // The parent folder does not exist and attachFile does not create it, so opening fails.
    const std::string file = path("no-such-folder/events.jsonl");
    EventLog events;
    const Status refused = events.attachFile(file);
    EXPECT_FALSE(refused);
    EXPECT_THAT(refused.message(), HasSubstr(file));
    events.log("still_counted");
    // Flushing without an attached file must return and leave the events in memory.
    events.flush();
    EXPECT_EQ(events.count("still_counted"), 1u);

    // The attribution log keeps the same rule: a refused file does not stop it from recording
    // reports.
    AttributionLog revenue;
    EXPECT_FALSE(revenue.attachFile(file));
    revenue.reportAdRevenue("SimNetwork", "local", 0.01, "USD");
    EXPECT_EQ(revenue.reports().size(), 1u);
}

TEST_F(AnalyticsFiles, TheAttributionFileHoldsEveryReportInOrderOnceTheLogIsGone) {
    const std::string file = path("revenue.jsonl");
    {
        AttributionLog revenue;
        ASSERT_TRUE(revenue.attachFile(file));
        revenue.setRealTime(3.0);
        revenue.reportAdRevenue("SimNetwork", "local", 0.002, "USD",
                                {{"format", "INTER"}, {"placement", "level_end"}});
        for (int i = 0; i < 500; ++i)
            revenue.reportAdRevenue("SimNetwork", "local", 0.001, "USD");
        revenue.reportAdRevenue("SimNetwork", "local", 1.0, "EUR");
        // 0.002 + 500 x 0.001 = 0.502. Totals are kept per currency, so the one euro is not added
        // in.
        EXPECT_NEAR(revenue.totalRevenue("USD"), 0.502, 1e-9);
        EXPECT_DOUBLE_EQ(revenue.totalRevenue("EUR"), 1.0);
    }
    const std::vector<json> lines = readLines(file);
    // One report with extras, 500 plain ones and one in euros.
    ASSERT_EQ(lines.size(), 502u);
    EXPECT_EQ(lines[0], json::parse(R"({"seq":1,"t":3.0,"network":"SimNetwork",
        "mediation":"local","revenue":0.002,"currency":"USD",
        "extras":[["format","INTER"],["placement","level_end"]]})"));
    for (std::size_t i = 0; i < lines.size(); ++i)
        ASSERT_EQ(lines[i]["seq"], i + 1);
    EXPECT_EQ(lines.back()["currency"], "EUR");
}

}  // namespace
}  // namespace engine
