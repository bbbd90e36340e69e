// A world with the services the ad and analytics behaviours use (simulated ad network and its
// clock, analytics, platform, in-memory settings), and the ad manager built in code.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/platform/platform.h"
#include "engine/runtime/ad_platform.h"
#include "engine/runtime/analytics_service.h"
#include "engine/runtime/settings_service.h"
#include "game/ads/ads_mediation_manager.h"
#include "game/register.h"

namespace game::testing {

inline constexpr const char* kBanner = "00000000000000b1";
inline constexpr const char* kMrec = "00000000000000c1";
inline constexpr const char* kInterstitial = "00000000000000a1";
inline constexpr const char* kRewarded = "00000000000000d1";
inline constexpr const char* kAppOpen = "00000000000000e1";
inline constexpr const char* kSdkKey =
    "SecretKey0123456789SecretKey0123456789SecretKey0123456789SecretKey0123456789Secret12";

class AdsWorldTest : public ::testing::Test {
  protected:
    // A fresh world; `online` is the device's network at start.
    void start(engine::AdNetworkConfig config = {}, bool online = true) {
        world.reset();
        // The game's types and reward types, as at a launch.
        game::registerTypes();
        game::startRun();
        world = std::make_unique<engine::World>();
        platform = &world->addService(std::make_unique<engine::Platform>());
        setOnline(online);
        ads = &world->addService(std::make_unique<engine::AdPlatform>(config));
        engine::Platform* p = platform;
        ads->network().setReachability([p] { return p->reachable(); });
        analytics = &world->addService(std::make_unique<engine::Analytics>());
        world->addService(std::make_unique<engine::Settings>(engine::SettingsStore::inMemory()));
    }

    void setOnline(bool online) {
        platform->setReachability(online ? engine::Reachability::LocalNetwork
                                         : engine::Reachability::None);
    }

    AdsMediationManager& makeManager() {
        engine::GameObject& o = world->createObject("AdsManager");
        auto& m = o.add<AdsMediationManager>();
        m.AdBannerUnit = m.AdBannerUnit2 = kBanner;
        m.AdMrecUnit = kMrec;
        m.AdInterstitialUnit = kInterstitial;
        m.AdRewardedUnit = kRewarded;
        m.AdAppOpenUnit = kAppOpen;
        m.AdSdkKey = kSdkKey;
        m.MediationPlatform = "TestMediation";
        world->tick();  // first frame: start-up
        return m;
    }

    // Ticks whole frames for about `seconds` of time.
    void run(double seconds) {
        const double step = world->time().frameStep;
        for (double done = 0; done < seconds - step / 2; done += step)
            world->tick();
    }
    // Ticks until `done` holds (true) or `limit` seconds pass (false).
    template <class Pred>
    bool runUntil(Pred done, double limit) {
        const double step = world->time().frameStep;
        for (double t = 0; t <= limit; t += step) {
            if (done()) return true;
            world->tick();
        }
        return done();
    }

    double now() const { return world->time().realTime; }
    engine::AdNetwork& net() { return ads->network(); }
    engine::EventLog& events() { return analytics->events(); }

    std::unique_ptr<engine::World> world;
    engine::Platform* platform = nullptr;
    engine::AdPlatform* ads = nullptr;
    engine::Analytics* analytics = nullptr;
};

}  // namespace game::testing
