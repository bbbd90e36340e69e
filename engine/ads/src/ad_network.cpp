/*
 * Carries the public calls over to a State object, which holds the network's data. Load calls and
 * full-screen show calls only record requests there; advance() later completes them and delivers
 * the events they raise. The usual order is initialize(), a load, advance() until the ad is ready,
 * then a show and more advance() calls. A load that comes due before initialization has completed
 * fails, so the order matters.
 */
#include "engine/ads/ad_network.h"

#include "ad_network_state.h"
#include "engine/base/log.h"

namespace engine {

AdNetwork::AdNetwork(AdNetworkConfig config, std::function<bool()> reachable)
    : state_(std::make_unique<State>()) {
    state_->config = std::move(config);
    // Goes through the setter so that an empty function is replaced here too.
    setReachability(std::move(reachable));
}

// Defined here because unique_ptr needs the complete State type to delete it.
AdNetwork::~AdNetwork() = default;

void AdNetwork::setReachability(std::function<bool()> reachable) {
    // loadOutcome calls this without checking it, and calling an empty std::function throws, so an
    // empty one becomes "always reachable".
    state_->reachable = reachable ? std::move(reachable) : [] { return true; };
}

const AdNetworkConfig& AdNetwork::config() const {
    return state_->config;
}

// Loads already queued keep the latency they were given, and infos already made keep their
// revenue. An ad on screen is measured against the new fullscreenSeconds from the next advance.
void AdNetwork::setConfig(AdNetworkConfig config) {
    state_->config = std::move(config);
    // The rate patterns start again from the first request under the new rates. Forced failures
    // set by failNextLoad and failNextDisplay stay armed.
    state_->fillRequests = {};
    state_->displayRequests = {};
}

void AdNetwork::failNextLoad(AdFormat format) {
    // A flag, not a count: two calls before a load still fail just one. loadOutcome clears it, and
    // only once the network is initialized and reachable.
    state_->failNextLoad[static_cast<std::size_t>(format)] = true;
}

void AdNetwork::failNextDisplay(AdFormat format) {
    // Cleared by startPendingShow when it fails the next show of this format.
    state_->failNextDisplay[static_cast<std::size_t>(format)] = true;
}

void AdNetwork::setHasUserConsent(bool consent) {
    state_->consent = consent;
}
bool AdNetwork::hasUserConsent() const {
    return state_->consent;
}

void AdNetwork::setSdkKey(std::string key) {
    state_->sdkKey = std::move(key);
}

std::string AdNetwork::maskedSdkKey() const {
    // Nothing of the key itself, not even its length.
    return state_->sdkKey.empty() ? "<not set>" : "********";
}

void AdNetwork::initialize() {
    State& s = *state_;
    // Later calls do nothing, so the countdown is never restarted.
    if (s.initializeRequested) return;
    s.initializeRequested = true;
    // The latency is copied here; changing it in the config afterwards does not move a countdown
    // already running. Even with a latency of 0, initialization completes in the next advance, not
    // in this call.
    s.initSecondsLeft = s.config.initLatency;
    if (s.sdkKey.empty()) logWarning("ads: initializing without an sdk key");
    logInfo("ads: initializing (sdk key {}, consent {})", maskedSdkKey(), s.consent ? "yes" : "no");
}

bool AdNetwork::isInitialized() const {
    return state_->initialized;
}
AdEvent<>& AdNetwork::initializedEvent() {
    return state_->initializedEvent;
}

void AdNetwork::createBanner(const std::string& unit, ScreenAnchor anchor) {
    state_->createView(AdFormat::Banner, unit, anchor);
}

void AdNetwork::setBannerExtraParameter(const std::string& unit, const std::string& key,
                                        const std::string& value) {
    AdView* view = state_->findView(AdFormat::Banner, unit);
    if (!view) {
        logWarning("ads: extra parameter for banner '{}', which was never created", unit);
        return;
    }
    // Replaces an earlier value under the same key.
    view->extras[key] = value;
}

std::optional<std::string> AdNetwork::bannerExtraParameter(const std::string& unit,
                                                           const std::string& key) const {
    AdView* view = state_->findView(AdFormat::Banner, unit);
    if (!view) return std::nullopt;
    auto found = view->extras.find(key);
    if (found == view->extras.end()) return std::nullopt;
    return found->second;
}

void AdNetwork::showBanner(const std::string& unit) {
    state_->showView(AdFormat::Banner, unit);
}
void AdNetwork::hideBanner(const std::string& unit) {
    state_->hideView(AdFormat::Banner, unit);
}

void AdNetwork::createMRec(const std::string& unit, ScreenAnchor anchor) {
    state_->createView(AdFormat::MRec, unit, anchor);
}
void AdNetwork::showMRec(const std::string& unit) {
    state_->showView(AdFormat::MRec, unit);
}
void AdNetwork::hideMRec(const std::string& unit) {
    state_->hideView(AdFormat::MRec, unit);
}

void AdNetwork::loadInterstitial(const std::string& unit) {
    state_->requestLoad(AdFormat::Interstitial, unit);
}
bool AdNetwork::isInterstitialReady(const std::string& unit) const {
    return state_->isReady(AdFormat::Interstitial, unit);
}
void AdNetwork::showInterstitial(const std::string& unit, const std::string& placement) {
    state_->requestShow(AdFormat::Interstitial, unit, placement);
}

void AdNetwork::loadRewardedAd(const std::string& unit) {
    state_->requestLoad(AdFormat::Rewarded, unit);
}
bool AdNetwork::isRewardedAdReady(const std::string& unit) const {
    return state_->isReady(AdFormat::Rewarded, unit);
}
void AdNetwork::showRewardedAd(const std::string& unit, const std::string& placement) {
    state_->requestShow(AdFormat::Rewarded, unit, placement);
}

void AdNetwork::loadAppOpenAd(const std::string& unit) {
    state_->requestLoad(AdFormat::AppOpen, unit);
}
bool AdNetwork::isAppOpenAdReady(const std::string& unit) const {
    return state_->isReady(AdFormat::AppOpen, unit);
}
void AdNetwork::showAppOpenAd(const std::string& unit, const std::string& placement) {
    state_->requestShow(AdFormat::AppOpen, unit, placement);
}

AdEvents& AdNetwork::bannerEvents() {
    return state_->banner;
}
AdEvents& AdNetwork::mrecEvents() {
    return state_->mrec;
}
AdEvents& AdNetwork::interstitialEvents() {
    return state_->interstitial;
}
RewardedAdEvents& AdNetwork::rewardedEvents() {
    return state_->rewarded;
}
AdEvents& AdNetwork::appOpenEvents() {
    return state_->appOpen;
}
// Refers to a member of State, so it stays valid as long as the network exists.
AdEvents& AdNetwork::eventsFor(AdFormat format) {
    return state_->events(format);
}

// Rebuilds one shared snapshot on each call and returns a reference to it. The next call
// overwrites it, so a caller that wants to compare two moments must copy the first.
const AdScreenState& AdNetwork::screen() const {
    const State& s = *state_;
    AdScreenState& screen = s.screen;
    screen.fullscreen.reset();
    if (s.showing) {
        FullscreenAdOnScreen on;
        on.format = s.showing->info.format;
        on.unit = s.showing->info.adUnitIdentifier;
        on.placement = s.showing->info.placement;
        on.secondsShown = s.showing->secondsShown;
        on.waitsForClose = s.config.fullscreenSeconds <= 0;
        // With fullscreenSeconds 5 and 3.5 seconds shown, 1.5 are left. A duration of 0 has no end
        // to count down to, so it reports 0 along with waitsForClose.
        on.secondsLeft =
            on.waitsForClose ? 0 : std::max(0.0, s.config.fullscreenSeconds - on.secondsShown);
        screen.fullscreen = on;
    }
    screen.views.clear();
    for (const AdView& view : s.views)
        screen.views.push_back({view.format, view.unit, view.anchor, view.visible, view.loaded});
    return screen;
}

void AdNetwork::closeFullscreen() {
    // Only marks the ad; advanceShowing takes it down in the next advance. A show that is still
    // pending is not affected.
    if (state_->showing) state_->showing->closeRequested = true;
}

void AdNetwork::clickFullscreen() {
    State& s = *state_;
    if (!s.showing) return;
    // Copied, because the ad may be gone from showing by the time the event is delivered.
    AdInfo info = s.showing->info;
    AdEvents& events = s.events(info.format);
    s.deferred.push_back([&events, info] { events.clicked.emit(info); });
}

void AdNetwork::clickView(AdFormat format, const std::string& unit) {
    State& s = *state_;
    AdView* view = s.findView(format, unit);
    // A click counts only on a view that is both shown and filled; otherwise the call has no
    // effect.
    if (!view || !view->visible || !view->loaded) return;
    AdInfo info = view->info;
    AdEvents& events = s.events(format);
    s.deferred.push_back([&events, info] { events.clicked.emit(info); });
}

AdCounters AdNetwork::counters(AdFormat format) const {
    return state_->counters[static_cast<std::size_t>(format)];
}

}  // namespace engine
