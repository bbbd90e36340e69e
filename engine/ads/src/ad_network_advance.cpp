// The frame step: time moves on, due work completes, and the events it raises are delivered
// after all state has changed, so handlers may call back into the network freely.
#include <cassert>

#include "ad_network_state.h"
#include "engine/base/log.h"
#include "rate_pattern.h"

namespace engine {

// The order of steps matters. Initialization comes before loads, so a load due in the same step
// already finds the network initialized. The pending show starts after advanceShowing, so a new ad
// begins at 0 seconds and is not charged for the frame in which it appears.
void AdNetwork::advance(double realSeconds) {
    assert(realSeconds >= 0 && "time only moves forward");
    // Written as a negation so that NaN also becomes 0 when asserts are compiled out.
    if (!(realSeconds >= 0)) realSeconds = 0;
    State& s = *state_;
    // Events deferred by game calls go first, ahead of those this step raises. Taking the queue
    // into a local also means that calls made by handlers fill s.deferred for the next advance and
    // do not disturb the delivery loop.
    State::Outbox out = std::move(s.deferred);
    s.deferred.clear();
    s.advanceInit(realSeconds, out);
    s.advanceShowing(realSeconds, out);
    s.startPendingShow(out);
    s.advanceLoads(realSeconds, out);
    for (auto& deliver : out)
        deliver();
}

void AdNetwork::State::advanceInit(double seconds, Outbox& out) {
    if (!initializeRequested || initialized) return;
    initSecondsLeft -= seconds;
    // The tolerance absorbs rounding: taking 0.1 from 1.0 ten times leaves about 1.4e-16, which
    // has to count as finished.
    if (initSecondsLeft > kTimeEpsilon) return;
    initialized = true;
    logInfo("ads: initialized");
    out.push_back([this] { initializedEvent.emit(); });
}

void AdNetwork::State::advanceShowing(double seconds, Outbox& out) {
    if (!showing) return;
    const bool waitsForClose = config.fullscreenSeconds <= 0;
    bool watchedToEnd = false;
    if (showing->closeRequested) {
        // On a requested close this frame's time is not added. With a duration of 5, closing after
        // 3 seconds is not watched to the end; with a duration of 0, every close is.
        watchedToEnd =
            waitsForClose || showing->secondsShown >= config.fullscreenSeconds - kTimeEpsilon;
    } else {
        showing->secondsShown += seconds;
        if (waitsForClose || showing->secondsShown < config.fullscreenSeconds - kTimeEpsilon)
            return;
        watchedToEnd = true;
    }
    // Taken out before reset() destroys it, since the queued events still need it.
    AdInfo info = std::move(showing->info);
    showing.reset();
    logDebug("ads: {} '{}' hidden", adFormatName(info.format), info.adUnitIdentifier);
    if (info.format == AdFormat::Rewarded && watchedToEnd && config.rewardedWatchedToEnd) {
        AdReward reward{config.rewardLabel, config.rewardAmount};
        // Queued before hidden, so a handler of hidden can rely on the reward having been
        // reported.
        out.push_back([this, info, reward] { rewarded.rewardReceived.emit(info, reward); });
    }
    AdEvents& formatEvents = events(info.format);
    out.push_back([&formatEvents, info] { formatEvents.hidden.emit(info); });
}

void AdNetwork::State::startPendingShow(Outbox& out) {
    if (!pendingShow) return;
    AdInfo info = std::move(pendingShow->info);
    // requestShow has already cleared the unit's ready flag, so a failed display uses up the ad as
    // well and the unit must be loaded again.
    pendingShow.reset();
    const auto index = static_cast<std::size_t>(info.format);
    bool fails = false;
    // A forced failure does not count in displayRequests, so it does not shift the rate pattern.
    if (failNextDisplay[index]) {
        failNextDisplay[index] = false;
        fails = true;
    } else {
        fails = rateSelects(config.displayFailRate, ++displayRequests[index]);
    }
    AdEvents& formatEvents = events(info.format);
    if (fails) {
        logDebug("ads: {} '{}' failed to display", adFormatName(info.format),
                 info.adUnitIdentifier);
        out.push_back([&formatEvents, info] {
            formatEvents.displayFailed.emit(
                info, AdError{ad_error::kDisplayFailed, "the ad could not be displayed"});
        });
        return;
    }
    showing = ShowingAd{info};
    countersFor(info.format).impressions++;
    logDebug("ads: {} '{}' displayed", adFormatName(info.format), info.adUnitIdentifier);
    out.push_back([&formatEvents, info] {
        formatEvents.displayed.emit(info);
        formatEvents.revenuePaid.emit(info);
    });
}

void AdNetwork::State::advanceLoads(double seconds, Outbox& out) {
    std::vector<PendingLoad> waiting = std::move(loads);
    loads.clear();
    std::vector<PendingLoad> retries;
    for (PendingLoad& load : waiting) {
        // A load still waiting goes back into loads in its old order. Retries are added behind
        // them and first timed in the next advance, so a latency of 0 cannot loop within one step.
        load.secondsLeft -= seconds;
        if (load.secondsLeft > kTimeEpsilon)
            loads.push_back(std::move(load));
        else
            completeLoad(load, out, retries);
    }
    for (PendingLoad& retry : retries)
        loads.push_back(std::move(retry));
}

// Returns nullopt when the load fills. The order of checks is deliberate in effect: failures for
// missing initialization or network neither use up a forced failure nor advance the fill pattern.
std::optional<AdError> AdNetwork::State::loadOutcome(AdFormat format) {
    const auto index = static_cast<std::size_t>(format);
    if (!initialized)
        return AdError{ad_error::kNotInitialized, "the ad network is not initialized"};
    if (!reachable()) return AdError{ad_error::kNoNetwork, "no network"};
    if (failNextLoad[index]) {
        failNextLoad[index] = false;
        return AdError{ad_error::kNoFill, "no fill (forced)"};
    }
    if (!rateSelects(config.fillRateFor(format), ++fillRequests[index]))
        return AdError{ad_error::kNoFill, "no fill"};
    return std::nullopt;
}

void AdNetwork::State::completeLoad(const PendingLoad& load, Outbox& out,
                                    std::vector<PendingLoad>& retries) {
    const std::optional<AdError> error = loadOutcome(load.format);
    AdEvents& formatEvents = events(load.format);
    if (error) {
        logDebug("ads: {} '{}' failed to load: {}", adFormatName(load.format), load.unit,
                 error->message);
        // Unit and error are copied, as both are gone before delivery.
        out.push_back([&formatEvents, unit = load.unit, failure = *error] {
            formatEvents.loadFailed.emit(unit, failure);
        });
    } else {
        logDebug("ads: {} '{}' loaded", adFormatName(load.format), load.unit);
    }

    if (isFullscreen(load.format)) {
        FullscreenUnit& entry = fullscreenUnits[{load.format, load.unit}];
        entry.loading = false;
        // Full-screen units are not retried; with loading cleared, the game may ask again.
        if (error) return;
        entry.ready = true;
        entry.info = makeInfo(load.format, load.unit);
        out.push_back([&formatEvents, info = entry.info] { formatEvents.loaded.emit(info); });
        return;
    }

    AdView* view = findView(load.format, load.unit);
    assert(view && "views are never removed");
    view->loading = false;
    if (error) {
        // A visible view asks again by itself. A hidden one stays idle until showView finds it
        // neither loaded nor loading.
        if (view->visible) {
            view->loading = true;
            retries.push_back({load.format, load.unit, config.loadLatency});
            countersFor(load.format).loadRequests++;
        }
        return;
    }
    view->loaded = true;
    view->info = makeInfo(load.format, load.unit);
    out.push_back([&formatEvents, info = view->info] { formatEvents.loaded.emit(info); });
    // For a view shown before its ad arrived, the impression is counted here; showView counts it
    // when the ad was there first.
    if (view->visible) {
        countersFor(load.format).impressions++;
        out.push_back([&formatEvents, info = view->info] { formatEvents.revenuePaid.emit(info); });
    }
}

}  // namespace engine
