// Gun_manageskin: the runner's skin shop. Six cards, one per skin, each with an owned view and a
// buy view showing its price; runner coins buy a skin, a rewarded video can unlock one or pay
// 50 coins, and the selected skin is what the squad wears at the next start.
#pragma once

#include <vector>

#include "engine/core/reflection.h"
#include "engine/ui/widgets.h"

namespace game {

class Gun_manageskin : public engine::Behaviour {
    MENAGERIE_BEHAVIOUR(Gun_manageskin)

    static constexpr int kVideoCoins = 50;

    static engine::Ref<Gun_manageskin> instance;  // the shop on show, for its video rewards
    std::vector<engine::ObjectRef> players;
    std::vector<engine::ObjectRef> activebackground;
    engine::Ref<engine::Label> coincorner;
    engine::Ref<engine::Label> notenough;  // says how many coins a tapped "Buy" lacks
    std::vector<int> price;                // skin i costs price[i - 1]
    int player = 0;                        // the skin a video unlocks

    static void describe(engine::TypeBuilder<Gun_manageskin>& t);
    void onCreate() override;
    void onFirstFrame() override;

    void btn_buy(int player);
    void Reward_btn(int player);
    void WatchVideoUnlockGun(int index);
    void selectSkin(int i);
    void getback();
    void RewardedShow();
    // A video that pays kVideoCoins runner coins.
    void WatchVideoCoins();

    // The two video rewards.
    void unlockStoredSkin();
    void addVideoCoins();

    // Skin 0 is owned whatever its key holds.
    static bool owned(int skin);

  private:
    bool inShop(int skin, const char* what) const;
    bool isPaidSkin(int skin, const char* what) const;
    void refreshCards();
    // The stored half of an unlock (the skin and the skin count) and the shown half.
    void storeUnlock(int skin);
    void showUnlock();
    void highlightSelected();
    int selectedShown() const;
    void showCoins();
    void sayNotEnough(int cost);
    void hideNotEnough();
    static bool askForVideo(const char* rewardType);
};

}  // namespace game
