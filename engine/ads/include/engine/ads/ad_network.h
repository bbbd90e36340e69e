// Ads: a local, deterministic stand-in for an ad mediation network, with the calls and events the
// game uses (banners, medium rectangles, interstitials, rewarded and app-open ads), plus the fake
// UTC clock the game times app-open ads by. Owns only its own in-memory state: it never reads the
// wall clock, never starts threads, never touches the disk and never logs the account key.
//
// Everything happens inside advance(), which the engine calls once per frame with real
// (unscaled) seconds. Game calls (load, show, close...) only record what was asked; the events
// they lead to are delivered from a later advance(), never from inside the call itself.
#pragma once

#include <array>
#include <cassert>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/base/enum_names.h"
#include "engine/base/status.h"

namespace engine {

enum class AdFormat { Banner, MRec, Interstitial, Rewarded, AppOpen };
inline constexpr std::size_t kAdFormatCount = 5;

// "BANNER", "MREC", "INTER", "REWARDED", "APPOPEN".
const char* adFormatName(AdFormat format);
// Accepts the names above and the lower-case words used in config and commands ("banner",
// "mrec", "interstitial", "inter", "rewarded", "appopen", "app-open"), in any case.
std::optional<AdFormat> parseAdFormat(std::string_view text);

enum class ScreenAnchor {
    TopLeft,
    TopCenter,
    TopRight,
    Centered,
    CenterLeft,
    CenterRight,
    BottomLeft,
    BottomCenter,
    BottomRight
};
inline constexpr EnumName<ScreenAnchor> kScreenAnchorNames[] = {
    {ScreenAnchor::TopLeft, "top-left"},        {ScreenAnchor::TopCenter, "top-center"},
    {ScreenAnchor::TopRight, "top-right"},      {ScreenAnchor::Centered, "centered"},
    {ScreenAnchor::CenterLeft, "center-left"},  {ScreenAnchor::CenterRight, "center-right"},
    {ScreenAnchor::BottomLeft, "bottom-left"},  {ScreenAnchor::BottomCenter, "bottom-center"},
    {ScreenAnchor::BottomRight, "bottom-right"}};
const char* screenAnchorName(ScreenAnchor anchor);

struct AdInfo {
    std::string adUnitIdentifier;
    AdFormat format = AdFormat::Banner;
    std::string networkName;
    std::string placement;
    double revenue = 0;
};

struct AdError {
    int code = 0;
    std::string message;
};

// Error codes the network reports, so the game can tell them apart.
namespace ad_error {
inline constexpr int kNoFill = 204;
inline constexpr int kNoNetwork = -1009;
inline constexpr int kNotInitialized = -5601;
inline constexpr int kDisplayFailed = -23;
inline constexpr int kFullscreenAlreadyShowing = -24;
}  // namespace ad_error

struct AdReward {
    std::string label;
    int amount = 0;
};

// A list of handlers. Subscribing the same function twice calls it twice; handlers added while
// the event is being delivered are called from the next delivery on.
template <class... Args>
class AdEvent {
  public:
    using Handler = std::function<void(Args...)>;

    void subscribe(Handler handler) {
        assert(handler && "subscribing an empty handler");
        handlers_.push_back(std::move(handler));
    }
    void emit(Args... args) const {
        const std::size_t count = handlers_.size();
        for (std::size_t i = 0; i < count; ++i) {
            Handler handler = handlers_[i];  // a copy: the handler may subscribe more handlers
            handler(args...);
        }
    }
    std::size_t handlerCount() const { return handlers_.size(); }

  private:
    std::vector<Handler> handlers_;
};

struct AdEvents {
    AdEvent<const AdInfo&> loaded;
    AdEvent<const std::string&, const AdError&> loadFailed;  // unit id, error
    AdEvent<const AdInfo&> displayed;                        // full-screen formats
    AdEvent<const AdInfo&, const AdError&> displayFailed;    // full-screen formats
    AdEvent<const AdInfo&> clicked;
    AdEvent<const AdInfo&> hidden;  // full-screen formats
    AdEvent<const AdInfo&> revenuePaid;
};

struct RewardedAdEvents : AdEvents {
    AdEvent<const AdInfo&, const AdReward&> rewardReceived;
};

struct AdNetworkConfig {
    double initLatency = 0.5;  // seconds from initialize() to the initialized event
    double loadLatency = 1.0;  // seconds from a load request to loaded / loadFailed
    // Share of load requests that fill, 0..1. Fill is a fixed pattern, not a draw: the k-th
    // request a format sends (counted from 1) fills iff floor(k*r) > floor((k-1)*r). Requests
    // that fail before reaching a fill decision (no network, not initialized, failNextLoad) are
    // not counted, and the count restarts whenever the format's rate is changed.
    double fillRate = 1.0;
    std::array<std::optional<double>, kAdFormatCount> fillRateByFormat{};
    // Share of full-screen shows that fail to display, same pattern as fill.
    double displayFailRate = 0;
    // How long a full-screen ad stays up before hiding itself; 0 waits for closeFullscreen().
    double fullscreenSeconds = 5.0;
    // If false, rewarded ads hide without paying the reward.
    bool rewardedWatchedToEnd = true;
    double revenuePerImpression = 0.002;
    std::array<std::optional<double>, kAdFormatCount> revenueByFormat{};
    std::string networkName = "SimNetwork";
    std::string rewardLabel = "coins";
    int rewardAmount = 1;

    double fillRateFor(AdFormat format) const;
    double revenueFor(AdFormat format) const;

    // Reads a JSON object; missing keys keep their defaults. Keys: initLatency, loadLatency,
    // fillRate, fillRateByFormat {format: rate}, displayFailRate, fullscreenSeconds,
    // rewardedWatchedToEnd, revenuePerImpression, revenueByFormat {format: revenue},
    // networkName, rewardLabel, rewardAmount. Bad input is a failure with one line naming the
    // key.
    static Result<AdNetworkConfig> fromJson(std::string_view text);
};

// What the player should draw, and what scenario checks look at.
struct FullscreenAdOnScreen {
    AdFormat format = AdFormat::Interstitial;
    std::string unit;
    std::string placement;
    double secondsShown = 0;
    double secondsLeft = 0;  // 0 with waitsForClose: stays until closeFullscreen()
    bool waitsForClose = false;
};

struct AdViewOnScreen {
    AdFormat format = AdFormat::Banner;  // Banner or MRec
    std::string unit;
    ScreenAnchor anchor = ScreenAnchor::BottomCenter;
    bool visible = false;  // asked to be shown by the game
    bool loaded = false;   // has an ad to show; drawn only when visible and loaded
};

struct AdScreenState {
    std::optional<FullscreenAdOnScreen> fullscreen;
    std::vector<AdViewOnScreen> views;  // in creation order
};

struct AdCounters {
    int loadRequests = 0;  // loads sent to the network
    int showRequests = 0;  // shows of a ready full-screen ad, or of a banner / mrec view
    int impressions = 0;   // displays that paid revenue
};

class AdNetwork {
  public:
    explicit AdNetwork(AdNetworkConfig config = {}, std::function<bool()> reachable = {});
    ~AdNetwork();
    AdNetwork(const AdNetwork&) = delete;
    AdNetwork& operator=(const AdNetwork&) = delete;

    // Whether the device has a network right now; without one, loads fail after their latency.
    void setReachability(std::function<bool()> reachable);

    const AdNetworkConfig& config() const;
    // Replaces the configuration; counts for fill and display patterns restart.
    void setConfig(AdNetworkConfig config);
    // One line from a console or scenario: "fill 0", "fill interstitial 0.5", "latency 2",
    // "init-latency 1", "fail-next interstitial", "fail-display-next rewarded",
    // "display-fail 0.5", "duration 3", "watch-to-end false", "revenue 0.01",
    // "revenue banner 0.001". A failure with one line if the line is not understood.
    Status command(std::string_view line);
    // One-shot overrides: the next load (display) of that format fails.
    void failNextLoad(AdFormat format);
    void failNextDisplay(AdFormat format);

    // SDK calls.
    void setHasUserConsent(bool consent);
    bool hasUserConsent() const;
    // Kept in memory only. Anything this module prints shows maskedSdkKey() instead.
    void setSdkKey(std::string key);
    std::string maskedSdkKey() const;
    void initialize();
    bool isInitialized() const;
    AdEvent<>& initializedEvent();

    void createBanner(const std::string& unit, ScreenAnchor anchor);
    void setBannerExtraParameter(const std::string& unit, const std::string& key,
                                 const std::string& value);
    // Found / not found: the value set by setBannerExtraParameter.
    std::optional<std::string> bannerExtraParameter(const std::string& unit,
                                                    const std::string& key) const;
    void showBanner(const std::string& unit);
    void hideBanner(const std::string& unit);

    void createMRec(const std::string& unit, ScreenAnchor anchor);
    void showMRec(const std::string& unit);
    void hideMRec(const std::string& unit);

    void loadInterstitial(const std::string& unit);
    bool isInterstitialReady(const std::string& unit) const;
    void showInterstitial(const std::string& unit, const std::string& placement = {});

    void loadRewardedAd(const std::string& unit);
    bool isRewardedAdReady(const std::string& unit) const;
    void showRewardedAd(const std::string& unit, const std::string& placement = {});

    void loadAppOpenAd(const std::string& unit);
    bool isAppOpenAdReady(const std::string& unit) const;
    void showAppOpenAd(const std::string& unit, const std::string& placement = {});

    AdEvents& bannerEvents();
    AdEvents& mrecEvents();
    AdEvents& interstitialEvents();
    RewardedAdEvents& rewardedEvents();
    AdEvents& appOpenEvents();
    AdEvents& eventsFor(AdFormat format);

    // Advances simulated time by real seconds and delivers what became due, in order.
    void advance(double realSeconds);

    const AdScreenState& screen() const;
    // The player closes the full-screen ad (hidden fires on the next advance). A rewarded ad
    // closed before its display time is up pays no reward.
    void closeFullscreen();
    // The player taps the full-screen ad, or a visible banner / mrec (clicked on next advance).
    void clickFullscreen();
    void clickView(AdFormat format, const std::string& unit);

    AdCounters counters(AdFormat format) const;

  private:
    struct State;
    std::unique_ptr<State> state_;
};

// Seconds since the Unix epoch, as the game sees them. Starts at a fixed date and moves only when
// the engine advances it by real time, so runs replay exactly.
class UtcClock {
  public:
    static constexpr double kDefaultStart = 1767225600.0;  // 2026-01-01T00:00:00Z

    explicit UtcClock(double startSeconds = kDefaultStart) : now_(startSeconds) {}

    double nowSeconds() const { return now_; }
    void advance(double realSeconds);
    void setNowSeconds(double seconds) { now_ = seconds; }
    // "YYYY-MM-DDTHH:MM:SSZ"; a failure with one line if the text is not such a time.
    Status setNow(std::string_view isoUtc);
    std::string isoString() const;

    static std::optional<double> parseIsoUtc(std::string_view text);
    static std::string formatIsoUtc(double seconds);

  private:
    double now_;
};

}  // namespace engine
