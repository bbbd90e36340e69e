// The cross-promotion button: cycles through the icons of other apps in real time and opens the
// store page of the one shown. Keeps only its own "IconNum"+name index in the stored settings.
#pragma once

#include <string>
#include <vector>

#include "engine/core/reflection.h"

namespace engine {
class Label;
}

namespace game {

class CP_Changer : public engine::Behaviour {
    MENAGERIE_BEHAVIOUR(CP_Changer)

    std::vector<std::string> Icons;     // sprite names of the promoted apps
    std::vector<std::string> IconURLs;  // their store pages, parallel to Icons
    float refreshTime = 10;             // real seconds between icons
    int TotalIcons = 0;                 // taken when enabled
    std::string LinkToOpen;             // the page of the icon shown
    // The promoted apps' names, parallel to Icons, shown in nameLabel with their icon.
    std::vector<std::string> Names;
    engine::Ref<engine::Label> nameLabel;

    static void describe(engine::TypeBuilder<CP_Changer>& t);

    void onEnable() override;
    void onDisable() override;

    void OpenCrossPromoLink();

  private:
    std::string storedKey() const;
    // The stored index as a valid icon index (wrapped), or -1 with no icons.
    int storedIndex() const;
    void showIcon(int index);
    engine::Sequence IconCycle();
};

}  // namespace game
