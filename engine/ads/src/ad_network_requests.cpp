// What game calls do to the network's state: they record requests and never raise events
// directly; anything they must report is deferred to the next advance.
#include "ad_network_state.h"
#include "engine/base/log.h"

namespace engine {

// Queued notifications hold on to the returned reference, which works because these are members of
// State. For rewarded ads it gives the common events; advanceShowing uses the rewarded member
// itself for the reward.
AdEvents& AdNetwork::State::events(AdFormat format) {
    switch (format) {
        case AdFormat::Banner:
            return banner;
        case AdFormat::MRec:
            return mrec;
        case AdFormat::Interstitial:
            return interstitial;
        case AdFormat::Rewarded:
            return rewarded;
        case AdFormat::AppOpen:
            return appOpen;
    }
    assert(false && "unknown ad format");
    return banner;
}

// The pointer leads into the views vector, so it must not be kept across createView, whose
// push_back may move the elements.
AdView* AdNetwork::State::findView(AdFormat format, const std::string& unit) {
    for (AdView& view : views)
        if (view.format == format && view.unit == unit) return &view;
    return nullptr;
}

// The revenue is fixed now; later config changes reach only infos made afterwards.
AdInfo AdNetwork::State::makeInfo(AdFormat format, const std::string& unit) const {
    return AdInfo{unit, format, config.networkName, {}, config.revenueFor(format)};
}

void AdNetwork::State::requestLoad(AdFormat format, const std::string& unit) {
    assert(isFullscreen(format));
    FullscreenUnit& entry = fullscreenUnits[{format, unit}];
    // A unit holds at most one ad or one running load. Once a show is accepted both flags are
    // clear, so the next ad can be loaded while this one is still on screen.
    if (entry.loading || entry.ready) {
        logDebug("ads: {} '{}' is already {}; load ignored", adFormatName(format), unit,
                 entry.ready ? "ready" : "loading");
        return;
    }
    entry.loading = true;
    loads.push_back({format, unit, config.loadLatency});
    countersFor(format).loadRequests++;
}

bool AdNetwork::State::isReady(AdFormat format, const std::string& unit) const {
    // Uses find, since operator[] would add an entry for a mere question.
    auto found = fullscreenUnits.find({format, unit});
    return found != fullscreenUnits.end() && found->second.ready;
}

void AdNetwork::State::requestShow(AdFormat format, const std::string& unit,
                                   const std::string& placement) {
    auto found = fullscreenUnits.find({format, unit});
    // Only logged: the game gets no displayFailed event for a unit that is not ready.
    if (found == fullscreenUnits.end() || !found->second.ready) {
        logDebug("ads: {} '{}' is not ready; show ignored", adFormatName(format), unit);
        return;
    }
    AdInfo info = found->second.info;
    // Set on the copy, so the placement does not stick to the unit if the show is refused.
    info.placement = placement;
    if (pendingShow || showing) {
        // The unit keeps its ad: nothing was shown.
        AdEvents& formatEvents = events(format);
        deferred.push_back([&formatEvents, info] {
            formatEvents.displayFailed.emit(info,
                                            AdError{ad_error::kFullscreenAlreadyShowing,
                                                    "another full-screen ad is already showing"});
        });
        return;
    }
    // Cleared at once and not on the next advance, so a second show of the same unit in this frame
    // finds it not ready.
    found->second.ready = false;
    pendingShow = PendingShow{info};
    countersFor(format).showRequests++;
}

void AdNetwork::State::createView(AdFormat format, const std::string& unit, ScreenAnchor anchor) {
    // Creating a view again only moves it; its ad, visibility and any running load stay as they
    // are.
    if (AdView* existing = findView(format, unit)) {
        existing->anchor = anchor;
        return;
    }
    AdView view;
    view.format = format;
    view.unit = unit;
    view.anchor = anchor;
    view.info = makeInfo(format, unit);
    // Must agree with the load queued below, or showView would queue a second one.
    view.loading = true;
    views.push_back(std::move(view));
    loads.push_back({format, unit, config.loadLatency});
    countersFor(format).loadRequests++;
}

void AdNetwork::State::showView(AdFormat format, const std::string& unit) {
    AdView* view = findView(format, unit);
    if (!view) {
        logWarning("ads: show of {} '{}', which was never created", adFormatName(format), unit);
        return;
    }
    // Repeated shows are not counted, but show, hide, show on a loaded view makes two show
    // requests and two impressions.
    if (view->visible) return;
    view->visible = true;
    countersFor(format).showRequests++;
    if (view->loaded) {
        countersFor(format).impressions++;
        AdEvents& formatEvents = events(format);
        deferred.push_back(
            [&formatEvents, info = view->info] { formatEvents.revenuePaid.emit(info); });
    } else if (!view->loading) {
        // The last load failed: a shown view asks again, as a real one refreshes.
        view->loading = true;
        loads.push_back({format, unit, config.loadLatency});
        countersFor(format).loadRequests++;
    }
}

void AdNetwork::State::hideView(AdFormat format, const std::string& unit) {
    AdView* view = findView(format, unit);
    if (!view) {
        logWarning("ads: hide of {} '{}', which was never created", adFormatName(format), unit);
        return;
    }
    // A running load goes on; if it fills while hidden, no impression is counted until the next
    // show.
    view->visible = false;
}

}  // namespace engine
