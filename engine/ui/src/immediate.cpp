/*
 * Collects text labels and runs the drawing functions that behaviours register. Entries are keyed
 * by the owner's handle, one per owner, and run in registration order.
 */
#include "engine/ui/immediate.h"

#include <algorithm>

#include "engine/core/behaviour.h"

namespace engine {

void ImmediateGui::label(GuiRect rect, std::string text, float fontSize, Color color,
                         TextAlignment anchor) {
    labels_.push_back(GuiLabel{rect, std::move(text), fontSize, color, anchor});
}

void ImmediateGui::add(Behaviour& owner, DrawFunction draw) {
    // Registering again swaps the function but keeps the owner's place in the order.
    for (Entry& e : entries_)
        if (e.owner == owner.handle()) {
            e.draw = std::move(draw);
            return;
        }
    entries_.push_back(Entry{owner.handle(), std::move(draw)});
}

void ImmediateGui::remove(const Behaviour& owner) {
    std::erase_if(entries_, [&](const Entry& e) { return e.owner == owner.handle(); });
}

void ImmediateGui::draw() {
    std::erase_if(entries_, [](const Entry& e) { return !objectTable().get(e.owner); });
    // Drawing functions may add or remove registrations; walk a copy of the owners.
    std::vector<Handle> owners;
    owners.reserve(entries_.size());
    for (const Entry& e : entries_)
        owners.push_back(e.owner);
    // Owners added during this walk are not in the copy, so they first run at the next draw().
    for (Handle h : owners) {
        // Looked up again for each owner, since an earlier function may have destroyed or disabled
        // this one.
        auto* b = static_cast<Behaviour*>(objectTable().get(h));
        if (!b || !b->isActiveAndEnabled()) continue;
        auto it = std::find_if(entries_.begin(), entries_.end(),
                               [&](const Entry& e) { return e.owner == h; });
        // An earlier function may have removed this registration.
        if (it == entries_.end()) continue;
        DrawFunction fn = it->draw;  // a copy: the function may replace itself
        fn(*this);
    }
}

}  // namespace engine
