/*
 * Turns calls from scene buttons and code into named events passed to engine::logEvent. Details
 * such as mode, level and outcome become part of the event name, since no separate parameters are
 * sent. Instance is the one piece of shared state, set on creation, and the shortcuts do not
 * depend on each other's order.
 */
#include "game/analytics/analytics_hub.h"

#include <fmt/format.h>

#include "engine/runtime/analytics_service.h"

namespace game {

engine::Ref<AnalyticsHub> AnalyticsHub::Instance;

// The strings are the names that bindings use and are separate from the C++ names, so a renamed
// method can keep its string and its bindings.
void AnalyticsHub::describe(engine::TypeBuilder<AnalyticsHub>& t) {
    // Buttons bind the shortcuts of none or one argument; code and scenarios reach them all.
    t.operation("InitializeAnalytics", &AnalyticsHub::InitializeAnalytics);
    t.operation("LogEvent", &AnalyticsHub::LogEvent);
    t.operation("OpenGarageEventLog", &AnalyticsHub::OpenGarageEventLog);
    t.operation("OpenShopEventLog", &AnalyticsHub::OpenShopEventLog);
    t.operation("PauseEventLog", &AnalyticsHub::PauseEventLog);
    t.operation("BackToMenuFromMissionResultEventLog",
                &AnalyticsHub::BackToMenuFromMissionResultEventLog);
    t.operation("BackToMenuFromPauseEventLog", &AnalyticsHub::BackToMenuFromPauseEventLog);
    t.operation("NextFromMissionResultEventLog", &AnalyticsHub::NextFromMissionResultEventLog);
    t.operation("MissionOrLevelStartedEventLog", &AnalyticsHub::MissionOrLevelStartedEventLog);
    t.operation("MissionOrLevelCompletedEventLog", &AnalyticsHub::MissionOrLevelCompletedEventLog);
    t.operation("ItemPurchaseEventLog", &AnalyticsHub::ItemPurchaseEventLog);
    t.operation("LogResourceEvent", &AnalyticsHub::LogResourceEvent);
}

void AnalyticsHub::onCreate() {
    // A later hub leaves Instance alone while the first is still there.
    if (!Instance) Instance = this;
    world().keepAcrossScenes(gameObject());
}

void AnalyticsHub::InitializeAnalytics() {}

void AnalyticsHub::LogEvent(std::string Message) {
    engine::logEvent(Message);
}

void AnalyticsHub::OpenGarageEventLog() {
    engine::logEvent("OpenGarage");
}

void AnalyticsHub::OpenShopEventLog() {
    engine::logEvent("OpenShop");
}

// The number follows the mode with no separator: 3 and "Goat" give LevelStarted_GameMode_Goat3.
// The level comes first here, but second in the completed event.
void AnalyticsHub::MissionOrLevelStartedEventLog(int LevelNumber, std::string GameMode) {
    engine::logEvent(fmt::format("LevelStarted_GameMode_{}{}", GameMode, LevelNumber));
}

// The outcome text brings its own leading underscore, so "Goat", 3 and false give
// LC_Goat3_MS__Failed.
void AnalyticsHub::MissionOrLevelCompletedEventLog(std::string GameMode, int LevelNumber,
                                                   int /*LevelScore: not sent*/,
                                                   bool IsMissionSuccessful) {
    engine::logEvent(fmt::format("LC_{}{}_MS_{}", GameMode, LevelNumber,
                                 IsMissionSuccessful ? "_Successfull" : "_Failed"));
}

void AnalyticsHub::ItemPurchaseEventLog(std::string ItemName, int /*ItemPrice: not sent*/) {
    // The item name is appended directly, so "Hat" gives ItemPurchased_NameHat.
    engine::logEvent("ItemPurchased_Name" + ItemName);
}

void AnalyticsHub::LogResourceEvent(bool, float, std::string) {}

void AnalyticsHub::PauseEventLog() {
    engine::logEvent("GamePaused");
}

void AnalyticsHub::BackToMenuFromMissionResultEventLog() {
    engine::logEvent("BackToMenuFromMission");
}

void AnalyticsHub::BackToMenuFromPauseEventLog() {}

void AnalyticsHub::NextFromMissionResultEventLog() {
    engine::logEvent("NextMissionFromGameOver");
}

}  // namespace game
