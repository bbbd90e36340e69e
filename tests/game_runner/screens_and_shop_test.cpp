// The runner's screens and shop beyond what the playthroughs show: owned skins are not paid for
// twice, indexes outside the shop only log, skin 0 is always owned, coins below the price buy
// nothing, late video rewards only log, the coin effect before its first frame, and the help line
// of each screen.
#include <climits>
#include <cmath>
#include <string>
#include <utility>

#include "engine/base/log.h"
#include "engine/content/content_library.h"
#include "engine/ui/overlays.h"
#include "engine/ui/rect.h"
#include "game/ads/ads_mediation_manager.h"
#include "game/ads/rewarded_video_adz.h"
#include "game/runner/coin_reward.h"
#include "game/runner/gun_manageskin.h"
#include "game/runner/runner_ad_rewards.h"
#include "runner_game.h"

using namespace runner_tests;
using namespace game;

namespace {

// Settings that the shop should find must be written before open(), together with
// "firsttime_genaral"; otherwise the first load writes its first-run values over them. Tests that
// only need coins set them after open().
struct Shop : RunnerGame {
    Gun_manageskin& open() {
        loadRunner();
        ui().btn_weapons();
        frames(1);
        auto* shop = first<Gun_manageskin>();
        // An EXPECT, because gtest's ASSERT macros return without a value and cannot stand in a
        // function that returns a reference.
        EXPECT_NE(shop, nullptr);
        return *shop;
    }
};

}  // namespace

TEST_F(Shop, AnOwnedSkinIsNeitherPaidForNorCountedTwice) {
    Gun_manageskin& shop = open();
    settings().setInt("coin", 1000);
    shop.btn_buy(2);
    // Skin 2 costs 400, so 1000 becomes 600, and the count of owned skins goes from its first-run
    // 1 to 2. The second purchase and the video reward below must change neither.
    EXPECT_EQ(settings().getInt("coin"), 600);
    EXPECT_EQ(settings().getInt("count"), 2);
    shop.btn_buy(2);
    shop.Reward_btn(2);
    EXPECT_EQ(settings().getInt("coin"), 600);
    EXPECT_EQ(settings().getInt("count"), 2);
}

TEST_F(Shop, IndexesOutsideTheShopLogALineAndDoNothing) {
    Gun_manageskin& shop = open();
    settings().setInt("coin", 5000);
    // 0 is in this list but not in the next one: skin 0 can be selected, yet it is not for sale.
    // -1 and 6 lie just outside the two ends of the shop.
    for (int bad : {-1, 0, 6, 40}) {
        engine::log().clearRecent();
        shop.btn_buy(bad);
        EXPECT_TRUE(engine::log().contains("Gun_manageskin")) << bad;
    }
    for (int bad : {-1, 6}) {
        engine::log().clearRecent();
        shop.Reward_btn(bad);
        shop.WatchVideoUnlockGun(bad);
        shop.selectSkin(bad);
        EXPECT_TRUE(engine::log().contains("Gun_manageskin")) << bad;
    }
    EXPECT_EQ(settings().getInt("coin"), 5000);
    EXPECT_EQ(settings().getInt("count"), 1);
    EXPECT_EQ(settings().getInt("activSkin"), 0);
}

TEST_F(Shop, SkinZeroIsOwnedWhateverItsKeyHolds) {
    // The key's presence marks the first run as done, so the two values below survive the load.
    settings().setInt("firsttime_genaral", 0);
    settings().setInt("skin0", 0);
    settings().setInt("count", 1);
    Gun_manageskin& shop = open();
    EXPECT_TRUE(Gun_manageskin::owned(0));
    // On an owned card child 2 is shown and child 3 is hidden; skin 0 must look owned although its
    // key says 0.
    EXPECT_TRUE(shop.players[0]->child(2)->activeSelf());
    EXPECT_FALSE(shop.players[0]->child(3)->activeSelf());
    shop.Reward_btn(0);
    EXPECT_EQ(settings().getInt("count"), 1);
}

TEST_F(Shop, CoinsBelowThePriceAndNegativeCoinsBuyNothing) {
    Gun_manageskin& shop = open();
    // Skin 1 costs 200, so 199 is one coin short. INT_MIN would overflow if the price were
    // subtracted before the comparison. A refused purchase leaves no "skin1" key behind, not even
    // a 0.
    for (int coins : {199, 0, -500, INT_MIN}) {
        settings().setInt("coin", coins);
        shop.btn_buy(1);
        EXPECT_EQ(settings().getInt("coin"), coins);
        EXPECT_FALSE(settings().hasKey("skin1"));
    }
    // Exactly the price is enough: 200 - 200 leaves 0, and the label in the corner follows at
    // once.
    settings().setInt("coin", 200);
    shop.btn_buy(1);
    EXPECT_EQ(settings().getInt("coin"), 0);
    EXPECT_EQ(settings().getInt("skin1"), 1);
    EXPECT_EQ(shop.coincorner->text, "0");
}

TEST_F(Shop, AStoredSelectionOutsideTheShopHighlightsSkinZero) {
    settings().setInt("firsttime_genaral", 0);
    // 9 is past the last skin; the highlight has to fall back to card 0 instead of indexing the
    // list with it.
    settings().setInt("activSkin", 9);
    Gun_manageskin& shop = open();
    EXPECT_TRUE(shop.activebackground[0]->activeSelf());
    shop.selectSkin(4);
    EXPECT_EQ(settings().getInt("activSkin"), 4);
    EXPECT_TRUE(shop.activebackground[4]->activeSelf());
}

TEST_F(Shop, AVideoRewardAfterTheShopIsGoneOnlyLogs) {
    Gun_manageskin& shop = open();
    // Marks skin 3 as the one waiting for its video, so a reward that still went through would
    // show up as a "skin3" key.
    shop.player = 3;
    ASSERT_TRUE(engine->scenes().loadSceneNow(world(), 1));
    frames(2);
    engine::log().clearRecent();
    // The dispatcher is reached through its static reference and outlives the scene change that
    // removed the shop. That is how a reward can arrive this late.
    auto* dispatcher = RewardedVideoAdz::Ins.get();
    ASSERT_NE(dispatcher, nullptr);
    dispatcher->rewardType = runner_rewards::kSkinUnlock;
    dispatcher->GiveReward();
    dispatcher->rewardType = runner_rewards::kCoins;
    dispatcher->GiveReward();
    EXPECT_TRUE(engine::log().contains("after the shop was gone"));
    EXPECT_FALSE(settings().hasKey("skin3"));
    EXPECT_EQ(settings().getInt("coin"), 0);
}

TEST_F(RunnerGame, TheCoinEffectTakesItsLayoutWhenEnabledBeforeItsFirstFrame) {
    loadRunner();
    startRun();
    // A copy made and enabled in the same step: its first effect comes before its first frame.
    engine::GameObject* pile =
        engine::instantiate(engine::TemplateRef{"RunnerCoinPile"}, ui().ingame.get());
    ASSERT_NE(pile, nullptr);
    auto* effect = pile->get<coinReward>();
    ASSERT_NE(effect, nullptr);
    // One entry for each of the three coins, although no frame has run since the copy was made:
    // the layout is taken on enabling, not on the first frame.
    EXPECT_EQ(effect->initialPos.size(), 3u);
    EXPECT_EQ(effect->initialRotation.size(), 3u);
    // Every coin pops up, flies to the counter and shrinks away within the effect's time.
    engine::GameObject* coin = effect->pileOfCoins->child(0);
    run(0.35);
    EXPECT_NEAR(coin->localScale().x, 1.0f, 0.05f);
    // With the 0.35 s above this comes to 0.05 s past the effect's full length, so the first coin
    // must have shrunk away at the counter's position.
    run(coinReward::effectSeconds(3) - 0.3);
    EXPECT_NEAR(coin->localScale().x, 0.0f, 0.05f);
    const engine::Vec2 target = effect->Target->get<engine::UiRect>()->anchoredPosition;
    const engine::Vec2 at = coin->get<engine::UiRect>()->anchoredPosition;
    EXPECT_NEAR(at.x, target.x, 0.5f);
    EXPECT_NEAR(at.y, target.y, 0.5f);
}

// The skip asks the scene's dispatcher for its video, as every rewarded video is asked for.
TEST_F(RunnerGame, TheSkipRewardAfterItsScreenIsGoneOnlyLogs) {
    run(4);  // the start scene brings the ad manager, which loads its ads
    loadRunner();
    run(3);
    auto* ads = AdsMediationManager::Instance.get();
    ASSERT_NE(ads, nullptr);
    ASSERT_TRUE(ads->IsRewardedReady());
    ui().Skip();
    ASSERT_NE(RewardedVideoAdz::Ins.get(), nullptr);
    EXPECT_EQ(RewardedVideoAdz::Ins->rewardType, runner_rewards::kLevelSkip);
    ASSERT_TRUE(static_cast<bool>(AdsMediationManager::NotifyReward));
    ASSERT_TRUE(engine->scenes().loadSceneNow(world(), 1));
    frames(2);
    engine::log().clearRecent();
    AdsMediationManager::NotifyReward();
    EXPECT_TRUE(engine::log().contains("after its screen was gone"));
    EXPECT_EQ(settings().getInt("level"), 0);
    EXPECT_EQ(engine->scenes().activeSceneIndex(), 1);
}

// Runner coins are their own balance: the top bar, the shop and the flying coins show one icon,
// and it is not the shared coins' icon, so nobody takes one balance for the other.
TEST_F(RunnerGame, RunnerCoinsShowOneIconOfTheirOwn) {
    loadRunner();
    engine::GameObject* pile =
        engine::instantiate(engine::TemplateRef{"RunnerCoinPile"}, ui().ingame.get());
    ASSERT_NE(pile, nullptr);
    const engine::GameObject* coinIcons[] = {find("/Canvas/TopBar/CoinIcon"),
                                             find("/Canvas/Shop/CoinIcon"),
                                             pile->get<coinReward>()->pileOfCoins->child(0)};
    for (const engine::GameObject* icon : coinIcons) {
        ASSERT_NE(icon, nullptr);
        const auto* image = icon->get<engine::Image>();
        ASSERT_NE(image, nullptr) << icon->path();
        EXPECT_EQ(image->sprite, "gem") << icon->path();
    }
    std::vector<std::string> shared;
    world().forEachObject([&](engine::GameObject& o) {
        if (const auto* image = o.get<engine::Image>(); image && image->sprite == "coin")
            shared.push_back(o.path());
    });
    EXPECT_TRUE(shared.empty()) << "the shared coins' icon in the runner: " << shared.front();
}

namespace {

// The vertical span, in the parent's units from its foot, of a rect in a parent this tall.
std::pair<float, float> spanIn(const engine::UiRect& r, float parentHeight) {
    const float height = r.sizeDelta.y + (r.anchorMax.y - r.anchorMin.y) * parentHeight;
    const float anchor =
        (r.anchorMin.y + (r.anchorMax.y - r.anchorMin.y) * r.pivot.y) * parentHeight;
    const float foot = anchor + r.anchoredPosition.y - r.pivot.y * height;
    return {foot, foot + height};
}

float colourDistance(engine::Color a, engine::Color b) {
    return std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b);
}

}  // namespace

// Each skin card: its model turns in the window above the plate, so the chosen skin's mark sits
// on the plate, clear of the model's head; and the Video button stands out from the plate it is
// drawn on instead of reading as a plain word.
TEST_F(Shop, EachCardsMarkAndVideoButtonCanBeSeen) {
    open();
    for (int i = 0; i < 6; ++i) {
        const std::string card = "/Canvas/Shop/Card" + std::to_string(i);
        const engine::GameObject* cardObject = find(card);
        const engine::GameObject* plate = find(card + "/Plate");
        const engine::GameObject* mark = find(card + "/Highlight");
        const engine::GameObject* video = find(card + "/Buy/VideoButton");
        ASSERT_TRUE(cardObject && plate && mark && video) << card;
        const float cardHeight = cardObject->get<engine::UiRect>()->sizeDelta.y;
        const auto plateSpan = spanIn(*plate->get<engine::UiRect>(), cardHeight);
        const auto markSpan = spanIn(*mark->get<engine::UiRect>(), cardHeight);
        EXPECT_GE(markSpan.first, plateSpan.first) << card;
        EXPECT_LE(markSpan.second, plateSpan.second) << card;
        EXPECT_GT(
            colourDistance(video->get<engine::Image>()->color, plate->get<engine::Image>()->color),
            0.3f)
            << card;
    }
}

// The help line follows the screen the player is on: tap to start on the start panel, steering
// while the squad runs, taps on the result screens.
TEST_F(RunnerGame, TheHelpLineNamesTheControlsOfTheScreenShown) {
    loadRunner();
    EXPECT_EQ(engine::controlHelpText(world()),
              "Tap to start   drag left and right to steer   Esc back");
    startRun();
    frames(2);
    EXPECT_EQ(engine::controlHelpText(world()), "Drag left and right to steer   Esc back");
    ui().show_lose_direct();
    frames(2);
    EXPECT_EQ(engine::controlHelpText(world()), "Mouse taps buttons   Esc back");
}
