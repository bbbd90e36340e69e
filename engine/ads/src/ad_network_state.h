// The network's inner state, shared by the files that implement AdNetwork.
#pragma once

#include <array>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/ads/ad_network.h"

namespace engine {

// A load counting down in State::loads. completeLoad finds its target again by format and unit, so
// no pointer has to stay valid.
struct PendingLoad {
    AdFormat format;
    std::string unit;
    double secondsLeft;
};

// Goes from idle to loading to ready, and back to idle when a show is accepted or a load fails.
// The two flags are never both set.
struct FullscreenUnit {
    bool loading = false;
    bool ready = false;
    // Only meaningful while ready is set; it is left in place after a show.
    AdInfo info;
};

// A full-screen show accepted by a game call, displayed (or failed) on the next advance.
struct PendingShow {
    AdInfo info;
};

struct ShowingAd {
    AdInfo info;
    // Does not include the frame in which the ad appeared.
    double secondsShown = 0;
    bool closeRequested = false;
};

// Once loaded, a view stays loaded. While it is not, loading tells whether a request is already
// queued.
struct AdView {
    AdFormat format;
    std::string unit;
    ScreenAnchor anchor;
    bool visible = false;
    bool loaded = false;
    bool loading = false;
    std::map<std::string, std::string> extras;
    // Made at creation and made anew when the load fills.
    AdInfo info;
};

struct AdNetwork::State {
    AdNetworkConfig config;
    // Never empty, see setReachability.
    std::function<bool()> reachable;
    bool consent = false;
    std::string sdkKey;

    bool initializeRequested = false;
    bool initialized = false;
    double initSecondsLeft = 0;

    // The format is part of the key, so the same unit name under two formats means two separate
    // units.
    std::map<std::pair<AdFormat, std::string>, FullscreenUnit> fullscreenUnits;
    std::vector<AdView> views;
    std::vector<PendingLoad> loads;
    // At most one of pendingShow and showing is set: requestShow refuses while either is, and
    // startPendingShow clears the first before setting the second.
    std::optional<PendingShow> pendingShow;
    std::optional<ShowingAd> showing;

    // Notifications raised by game calls, delivered on the next advance.
    std::vector<std::function<void()>> deferred;

    // This array and the four after it are indexed by the numeric value of the format.
    std::array<AdCounters, kAdFormatCount> counters{};
    // Requests counted since the fill rate last changed, kept per format so that one format's
    // loads do not shift another's pattern.
    std::array<std::uint64_t, kAdFormatCount> fillRequests{};
    std::array<std::uint64_t, kAdFormatCount> displayRequests{};
    std::array<bool, kAdFormatCount> failNextLoad{};
    std::array<bool, kAdFormatCount> failNextDisplay{};

    // Queued notifications refer to these events by address, so State must not be moved while any
    // are waiting.
    AdEvent<> initializedEvent;
    AdEvents banner, mrec, interstitial, appOpen;
    RewardedAdEvents rewarded;

    // Mutable because the const screen() rebuilds it.
    mutable AdScreenState screen;

    AdEvents& events(AdFormat format);
    AdCounters& countersFor(AdFormat format) { return counters[static_cast<std::size_t>(format)]; }
    AdView* findView(AdFormat format, const std::string& unit);
    AdInfo makeInfo(AdFormat format, const std::string& unit) const;

    void requestLoad(AdFormat format, const std::string& unit);
    void requestShow(AdFormat format, const std::string& unit, const std::string& placement);
    bool isReady(AdFormat format, const std::string& unit) const;
    void createView(AdFormat format, const std::string& unit, ScreenAnchor anchor);
    void showView(AdFormat format, const std::string& unit);
    void hideView(AdFormat format, const std::string& unit);

    // Each step of advance() changes state and queues the events it raises into `out`.
    using Outbox = std::vector<std::function<void()>>;
    void advanceInit(double seconds, Outbox& out);
    void advanceShowing(double seconds, Outbox& out);
    void startPendingShow(Outbox& out);
    void advanceLoads(double seconds, Outbox& out);
    void completeLoad(const PendingLoad& load, Outbox& out, std::vector<PendingLoad>& retries);
    std::optional<AdError> loadOutcome(AdFormat format);
};

// In seconds; remainders up to this size count as time already passed.
inline constexpr double kTimeEpsilon = 1e-9;

inline bool isFullscreen(AdFormat format) {
    return format == AdFormat::Interstitial || format == AdFormat::Rewarded ||
           format == AdFormat::AppOpen;
}

}  // namespace engine
