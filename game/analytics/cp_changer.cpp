#include "game/analytics/cp_changer.h"

#include "engine/base/log.h"
#include "engine/ui/widgets.h"
#include "game/common/services.h"
#include "game/common/stored_keys.h"

namespace game {

void CP_Changer::describe(engine::TypeBuilder<CP_Changer>& t) {
    t.field("Icons", &CP_Changer::Icons);
    t.field("IconURLs", &CP_Changer::IconURLs);
    t.field("refreshTime", &CP_Changer::refreshTime);
    t.field("TotalIcons", &CP_Changer::TotalIcons);
    t.field("LinkToOpen", &CP_Changer::LinkToOpen);
    t.field("Names", &CP_Changer::Names);
    t.field("nameLabel", &CP_Changer::nameLabel);
    t.operation("OpenCrossPromoLink", &CP_Changer::OpenCrossPromoLink);
}

void CP_Changer::onEnable() {
    // The count must be set before storedIndex(), which reports -1 while it is zero.
    TotalIcons = static_cast<int>(Icons.size());
    int k = storedIndex();
    if (k < 0) {
        engine::logWarning("cross promotion: {} has no icons", gameObject().path());
        return;
    }
    showIcon(k);
    startSequence(IconCycle());
}

void CP_Changer::onDisable() {
    stopAllSequences();
}

engine::Sequence CP_Changer::IconCycle() {
    for (;;) {
        const int k = storedIndex();
        if (k < 0) co_return;
        // With three icons the index runs 0, 1, 2, 0; with one it stays at 0.
        const int next = k < TotalIcons - 1 ? k + 1 : 0;
        settings().setInt(storedKey(), next);
        showIcon(next);
        co_await engine::waitRealtime(refreshTime);
    }
}

void CP_Changer::OpenCrossPromoLink() {
    // networkReachable() is false without a platform, so the pointer is not null when it is used
    // here.
    if (networkReachable() && !LinkToOpen.empty()) platformService()->openUrl(LinkToOpen);
}

std::string CP_Changer::storedKey() const {
    return keys::IconNum + gameObject().name();
}

// Stored 7 with 5 icons wraps to 2, and stored -1 wraps to 4; adding TotalIcons keeps a negative
// remainder in range.
int CP_Changer::storedIndex() const {
    if (TotalIcons <= 0) return -1;
    const int stored = settings().getInt(storedKey());
    if (stored >= 0 && stored < TotalIcons) return stored;
    // An update may ship fewer icons than the index was stored for.
    const int wrapped = ((stored % TotalIcons) + TotalIcons) % TotalIcons;
    engine::logWarning("cross promotion: stored icon {} of {} is outside its {} icons; using {}",
                       stored, gameObject().name(), TotalIcons, wrapped);
    return wrapped;
}

void CP_Changer::showIcon(int index) {
    if (auto* image = gameObject().get<engine::Image>()) image->sprite = Icons[index];
    if (engine::Label* name = nameLabel.get())
        name->text = index < static_cast<int>(Names.size()) ? Names[index] : std::string();
    if (index < static_cast<int>(IconURLs.size())) {
        LinkToOpen = IconURLs[index];
    } else {
        engine::logWarning("cross promotion: icon {} of {} has no link", index,
                           gameObject().name());
        LinkToOpen.clear();
    }
}

}  // namespace game
