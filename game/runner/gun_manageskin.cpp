#include "game/runner/gun_manageskin.h"

#include "engine/base/log.h"
#include "game/ads/ads_mediation_manager.h"
#include "game/ads/rewarded_video_adz.h"
#include "game/common/game_counts.h"
#include "game/common/services.h"
#include "game/common/store_notice.h"
#include "game/common/stored_counter.h"
#include "game/common/stored_keys.h"
#include "game/runner/game_manager.h"
#include "game/runner/runner_ad_rewards.h"
#include "game/runner/sound_manager.h"

namespace game {

namespace {
// Positions of the two views among a card's children; a card template must keep this order.
constexpr int kOwnedView = 2;
constexpr int kBuyView = 3;

void setActive(engine::GameObject* o, bool on) {
    if (o) o->setActive(on);
}
}  // namespace

engine::Ref<Gun_manageskin> Gun_manageskin::instance;

void Gun_manageskin::describe(engine::TypeBuilder<Gun_manageskin>& t) {
    using S = Gun_manageskin;
    t.field("players", &S::players).atLeast(counts::runnerSkins);
    t.field("activebackground", &S::activebackground).atLeast(counts::runnerSkins);
    t.field("coincorner", &S::coincorner);
    t.field("notenough", &S::notenough);
    t.field("price", &S::price).atLeast(counts::runnerSkins - 1);
    t.field("player", &S::player);
    t.operation("btn_buy", &S::btn_buy);
    t.operation("Reward_btn", &S::Reward_btn);
    t.operation("WatchVideoUnlockGun", &S::WatchVideoUnlockGun);
    t.operation("selectSkin", &S::selectSkin);
    t.operation("getback", &S::getback);
    t.operation("RewardedShow", &S::RewardedShow);
    t.operation("WatchVideoCoins", &S::WatchVideoCoins);
}

void Gun_manageskin::onCreate() {
    instance = this;
}

bool Gun_manageskin::owned(int skin) {
    return skin == 0 || GameManager::getskin(skin) == 1;
}

// Accepts skin 0 too, since the free skin can be selected. `what` names the refused action in the
// warning.
bool Gun_manageskin::inShop(int skin, const char* what) const {
    if (skin >= 0 && skin < static_cast<int>(players.size())) return true;
    engine::logWarning("Gun_manageskin: {} of skin {}, which the shop does not have (0..{})", what,
                       skin, static_cast<int>(players.size()) - 1);
    return false;
}

// Skin 0 has no price, so the range starts at 1. The skin must have both a price and a card: with
// five prices and six cards, 1 to 5 pass.
bool Gun_manageskin::isPaidSkin(int skin, const char* what) const {
    if (skin >= 1 && skin <= static_cast<int>(price.size()) &&
        skin < static_cast<int>(players.size()))
        return true;
    engine::logWarning("Gun_manageskin: {} of skin {}, which the shop does not sell (1..{})", what,
                       skin, static_cast<int>(price.size()));
    return false;
}

void Gun_manageskin::showCoins() {
    if (coincorner) coincorner->text = std::to_string(GameManager::getcoin());
}

void Gun_manageskin::sayNotEnough(int cost) {
    if (!notenough) return;
    const int have = GameManager::getcoin();
    notenough->text = "Not enough coins: " + std::to_string(cost - have) + " more needed";
    notenough->gameObject().setActive(true);
}

void Gun_manageskin::hideNotEnough() {
    if (notenough) notenough->gameObject().setActive(false);
}

void Gun_manageskin::onFirstFrame() {
    instance = this;
    showCoins();
    hideNotEnough();
    for (int i = 1; i < static_cast<int>(players.size()); ++i) {
        engine::GameObject* card = players[static_cast<std::size_t>(i)].get();
        if (!card) continue;
        if (engine::GameObject* buy = card->child(kBuyView))
            if (engine::GameObject* tag = buy->child(0))
                if (auto* label = tag->get<engine::Label>();
                    label && i - 1 < static_cast<int>(price.size()))
                    label->text = std::to_string(price[static_cast<std::size_t>(i - 1)]);
    }
    refreshCards();
    highlightSelected();
}

// Shows exactly one of the two views on each card, so it can be called again after any change of
// ownership.
void Gun_manageskin::refreshCards() {
    for (int i = 0; i < static_cast<int>(players.size()); ++i) {
        engine::GameObject* card = players[static_cast<std::size_t>(i)].get();
        if (!card) continue;
        const bool have = owned(i);
        setActive(card->child(kOwnedView), have);
        setActive(card->child(kBuyView), !have);
    }
}

// The selected skin, or 0 when the stored one is outside the shop.
int Gun_manageskin::selectedShown() const {
    const int s = GameManager::getactivSkin();
    if (s >= 0 && s < static_cast<int>(activebackground.size())) return s;
    engine::logWarning(
        "Gun_manageskin: stored \"activSkin\" = {} is not a skin of the shop (0..{}); "
        "highlighting skin 0",
        s, static_cast<int>(activebackground.size()) - 1);
    return 0;
}

// Only switches a background on. Turning the previous one off is left to selectSkin.
void Gun_manageskin::highlightSelected() {
    if (activebackground.empty()) return;
    setActive(activebackground[static_cast<std::size_t>(selectedShown())].get(), true);
}

void Gun_manageskin::btn_buy(int skin) {
    if (!isPaidSkin(skin, "buying")) return;
    hideNotEnough();
    const int cost = price[static_cast<std::size_t>(skin - 1)];
    if (owned(skin)) {
        engine::logInfo("Gun_manageskin: skin {} is owned already", skin);
        return;
    }
    if (GameManager::getcoin() < cost) {
        sayNotEnough(cost);
        return;
    }
    // The skin, the skin count and the price are stored as one, or the purchase is refused.
    const bool bought = saveTogether(
        [&] {
            storeUnlock(skin);
            addToStoredCounter(keys::coin, -static_cast<std::int64_t>(cost));
        },
        kPurchaseNotSaved);
    if (!bought) return;
    showUnlock();
    showCoins();
}

void Gun_manageskin::Reward_btn(int skin) {
    if (!inShop(skin, "unlocking")) return;
    if (owned(skin)) {
        engine::logInfo("Gun_manageskin: skin {} is owned already", skin);
        return;
    }
    if (!saveTogether([&] { storeUnlock(skin); }, kRewardNotSaved)) return;
    showUnlock();
}

void Gun_manageskin::storeUnlock(int skin) {
    addToStoredCounter(keys::count, 1);
    GameManager::setskin(skin, 1);
}

void Gun_manageskin::showUnlock() {
    SoundManager::PlayIfPresent("openskin");
    refreshCards();
    highlightSelected();
}

void Gun_manageskin::WatchVideoUnlockGun(int index) {
    if (!inShop(index, "a video unlock")) return;
    // Kept until the reward arrives, when unlockStoredSkin reads it. Another unlock request before
    // then replaces it.
    player = index;
    askForVideo(runner_rewards::kSkinUnlock);
}

void Gun_manageskin::WatchVideoCoins() {
    askForVideo(runner_rewards::kCoins);
}

bool Gun_manageskin::askForVideo(const char* rewardType) {
    if (!networkReachable()) return false;
    AdsMediationManager* ads = AdsMediationManager::Instance.get();
    if (!ads || !RewardedVideoAdz::Ins) return false;
    if (!ads->IsRewardedReady()) {
        ads->LoadRewardedAd();  // for the next tap
        return false;
    }
    return RewardedVideoAdz::request(rewardType);
}

void Gun_manageskin::unlockStoredSkin() {
    Reward_btn(player);
}

void Gun_manageskin::addVideoCoins() {
    // Adds to the stored balance directly, so the corner label has to be refreshed afterwards.
    addToStoredCounter(keys::coin, kVideoCoins);
    showCoins();
}

void Gun_manageskin::selectSkin(int i) {
    if (!inShop(i, "selecting")) return;
    hideNotEnough();
    SoundManager::PlayIfPresent("click");
    if (!activebackground.empty())
        setActive(activebackground[static_cast<std::size_t>(selectedShown())].get(), false);
    GameManager::setactivSkin(i);
    if (i < static_cast<int>(activebackground.size()))
        setActive(activebackground[static_cast<std::size_t>(i)].get(), true);
}

void Gun_manageskin::getback() {
    SoundManager::PlayIfPresent("click");
    if (auto* s = scenes()) s->reloadActiveScene();
}

void Gun_manageskin::RewardedShow() {}

}  // namespace game
