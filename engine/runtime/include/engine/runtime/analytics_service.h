// The analytics event logger and the ad-revenue attribution service as a service of the world.
// Both keep every entry in memory and append it as a JSON line to a file in the data directory.
#pragma once

#include "engine/analytics/event_log.h"
#include "engine/core/world.h"

namespace engine {

class Analytics : public Service {
  public:
    EventLog& events() { return events_; }
    AttributionLog& attribution() { return attribution_; }
    void frameStart(World& world) override {
        events_.setRealTime(world.time().realTime);
        attribution_.setRealTime(world.time().realTime);
    }
    void flush() {
        events_.flush();
        attribution_.flush();
    }

  private:
    EventLog events_;
    AttributionLog attribution_;
};

// The logger of the current world; events logged with no world are dropped with a warning.
EventLog* eventLog();
AttributionLog* attributionLog();
// Shorthand for the game's plain events: logEvent("Start_Level_0").
void logEvent(const std::string& name);

}  // namespace engine
