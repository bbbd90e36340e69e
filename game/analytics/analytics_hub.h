// A small persistent facade over the analytics event logger with ready-made event shortcuts
// that scene buttons can call. Screens that log their own events do so directly; this only
// names events, it keeps no counts and reads no settings.
#pragma once

#include <string>

#include "engine/core/reflection.h"

namespace game {

class AnalyticsHub : public engine::Behaviour {
    MENAGERIE_BEHAVIOUR(AnalyticsHub)

    static engine::Ref<AnalyticsHub> Instance;  // the first hub made wins

    static void describe(engine::TypeBuilder<AnalyticsHub>& t);

    void onCreate() override;

    void InitializeAnalytics();
    void LogEvent(std::string Message);
    void OpenGarageEventLog();
    void OpenShopEventLog();
    void MissionOrLevelStartedEventLog(int LevelNumber, std::string GameMode);
    void MissionOrLevelCompletedEventLog(std::string GameMode, int LevelNumber, int LevelScore,
                                         bool IsMissionSuccessful);
    void ItemPurchaseEventLog(std::string ItemName, int ItemPrice);
    void LogResourceEvent(bool isAdd, float Ammount, std::string ItemType);
    void PauseEventLog();
    void BackToMenuFromMissionResultEventLog();
    void BackToMenuFromPauseEventLog();
    void NextFromMissionResultEventLog();
};

}  // namespace game
