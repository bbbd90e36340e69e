#include "game/shell/saved_progress_notice.h"

#include "game/common/services.h"
#include "game/common/store_notice.h"

namespace game {

void SavedProgressNotice::describe(engine::TypeBuilder<SavedProgressNotice>& t) {
    t.field("notice", &SavedProgressNotice::notice);
    t.field("text", &SavedProgressNotice::text);
    t.field("seconds", &SavedProgressNotice::seconds);
    t.operation("Hide", &SavedProgressNotice::Hide);
}

void SavedProgressNotice::onFirstFrame() {
    // From now on, the first change the disk cannot take (or at once, a store opened read-only)
    // is told on screen, once a session.
    settings().setUnsavedChangesListener([] { StoreNotice::show(kProgressCannotBeSaved); });
    // The store is opened once per start, so a damaged file is told about at that start only.
    const engine::SettingsStore::OpenStatus& status = settings().status();
    if (!status.movedAside) return;
    const std::string kept = status.movedTo.filename().string();
    if (text)
        text->text = kept.empty() ? "Saved progress could not be read; a copy was kept"
                                  : "Saved progress could not be read; a copy was kept as " + kept;
    if (notice) notice->setActive(true);
    invoke("Hide", seconds);
}

void SavedProgressNotice::Hide() {
    if (notice) notice->setActive(false);
}

}  // namespace game
