// A network started and initialized for a test, with every event of every format recorded as
// a short line ("loaded inter-1", "reward inter-1 coins 1"...), in delivery order.
#pragma once

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/ads/ad_network.h"

namespace engine::testing_ads {

// Base for tests that need a running network. The net pointer is null until start() is called, so
// a test calls start() before anything else.
class AdNetworkTest : public ::testing::Test {
  protected:
    void start(AdNetworkConfig config = {}) {
        // The network gets a callback that reads the online field when called, so a test can
        // change the connection by setting that field after start().
        net = std::make_unique<AdNetwork>(config, [this] { return online; });
        // Recording is attached before initialize(), so events from the very first moment are
        // seen.
        for (AdFormat format : {AdFormat::Banner, AdFormat::MRec, AdFormat::Interstitial,
                                AdFormat::Rewarded, AdFormat::AppOpen})
            watch(format);
        net->initialize();
        net->advance(config.initLatency);
        ASSERT_TRUE(net->isInitialized());
    }

    // Advances `seconds` in frames of `step`.
    void run(double seconds, double step = 0.1) {
        // The small slack absorbs rounding: ten steps of 0.1 add up to just under 1, and without
        // it run(1) would do an eleventh frame. A duration that is no multiple of the step is
        // rounded up, so run(0.25) takes three frames.
        for (double done = 0; done < seconds - 1e-9; done += step)
            net->advance(step);
    }

    // Hands over the recorded lines and leaves the record empty for the next comparison.
    std::vector<std::string> take() { return std::exchange(seen, {}); }

    bool online = true;
    std::unique_ptr<AdNetwork> net;
    std::vector<std::string> seen;

  private:
    void note(const std::string& what, const AdInfo& info) {
        seen.push_back(what + " " + info.adUnitIdentifier);
    }
    void watch(AdFormat format) {
        AdEvents& events = net->eventsFor(format);
        events.loaded.subscribe([this](const AdInfo& info) { note("loaded", info); });
        // A failed load reports just the unit name and an error, not an AdInfo, so this line is
        // built by hand and ends in the error code.
        events.loadFailed.subscribe([this](const std::string& unit, const AdError& error) {
            seen.push_back("loadFailed " + unit + " " + std::to_string(error.code));
        });
        events.displayed.subscribe([this](const AdInfo& info) { note("displayed", info); });
        events.displayFailed.subscribe([this](const AdInfo& info, const AdError& error) {
            seen.push_back("displayFailed " + info.adUnitIdentifier + " " +
                           std::to_string(error.code));
        });
        events.clicked.subscribe([this](const AdInfo& info) { note("clicked", info); });
        events.hidden.subscribe([this](const AdInfo& info) { note("hidden", info); });
        events.revenuePaid.subscribe([this](const AdInfo& info) { note("revenue", info); });
        // Rewards have their own event, reached through rewardedEvents() and not through the set
        // that the formats share.
        if (format == AdFormat::Rewarded)
            net->rewardedEvents().rewardReceived.subscribe(
                [this](const AdInfo& info, const AdReward& reward) {
                    seen.push_back("reward " + info.adUnitIdentifier + " " + reward.label + " " +
                                   std::to_string(reward.amount));
                });
    }
};

}  // namespace engine::testing_ads
