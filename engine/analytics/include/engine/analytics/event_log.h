// Analytics: the game's event logger and its ad-revenue attribution record, both local stand-ins
// for outside services. Owns the events it is given (kept in memory for the whole session) and
// the JSON-lines files it is told to append to; never reads those files back, never sends
// anything anywhere, and knows nothing of what the events mean.
//
// File writes happen on a background writer that the game never sees: logging never waits on
// the disk, flush() waits until everything logged so far is written, and destruction writes
// whatever is still queued, so a clean quit loses nothing.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

#include "engine/base/status.h"

namespace engine {

class JsonLinesWriter;

using EventValue = std::variant<std::string, double>;

struct EventParam {
    std::string name;
    EventValue value;
};

struct LoggedEvent {
    std::uint64_t sequence = 0;  // 1 for the session's first event
    double realTime = 0;         // as last set by setRealTime()
    std::string name;
    std::vector<EventParam> params;
};

class EventLog {
  public:
    EventLog();
    ~EventLog();
    EventLog(const EventLog&) = delete;
    EventLog& operator=(const EventLog&) = delete;

    // The engine stamps events with real (unscaled) seconds since start.
    void setRealTime(double seconds) { realTime_ = seconds; }

    void log(std::string name);
    void log(std::string name, std::vector<EventParam> params);

    const std::vector<LoggedEvent>& events() const { return events_; }
    std::size_t count(std::string_view name) const;
    // The most recent event of that name; null if there is none.
    const LoggedEvent* last(std::string_view name) const;

    // Every event logged from now on is appended to this file as one line:
    // {"seq":1,"t":0.5,"event":"name","params":[["key","text"],["other",2.0]]}
    // (params as [name, value] pairs, in the order given). A failure, with one line that the
    // log shows too, if the file cannot be opened; events are still kept in memory.
    Status attachFile(const std::string& path);
    // Waits until every event logged so far is in the file.
    void flush();

    static std::string toJsonLine(const LoggedEvent& event);

  private:
    void reportWriteFailure();

    double realTime_ = 0;
    std::vector<LoggedEvent> events_;
    std::unique_ptr<JsonLinesWriter> writer_;
};

struct AdRevenueReport {
    std::uint64_t sequence = 0;
    double realTime = 0;
    std::string network;
    std::string mediationNetwork;
    double revenue = 0;
    std::string currency;
    std::vector<std::pair<std::string, std::string>> extras;
};

class AttributionLog {
  public:
    AttributionLog();
    ~AttributionLog();
    AttributionLog(const AttributionLog&) = delete;
    AttributionLog& operator=(const AttributionLog&) = delete;

    void setRealTime(double seconds) { realTime_ = seconds; }

    void reportAdRevenue(std::string network, std::string mediationNetwork, double revenue,
                         std::string currency,
                         std::vector<std::pair<std::string, std::string>> extras = {});

    const std::vector<AdRevenueReport>& reports() const { return reports_; }
    // Sum of reported revenue in one currency.
    double totalRevenue(std::string_view currency) const;

    // Same rules as EventLog::attachFile; one line per report:
    // {"seq":1,"t":0.5,"network":"...","mediation":"...","revenue":0.002,"currency":"USD",
    //  "extras":[["placement","shop"]]}
    Status attachFile(const std::string& path);
    void flush();

    static std::string toJsonLine(const AdRevenueReport& report);

  private:
    void reportWriteFailure();

    double realTime_ = 0;
    std::vector<AdRevenueReport> reports_;
    std::unique_ptr<JsonLinesWriter> writer_;
};

}  // namespace engine
