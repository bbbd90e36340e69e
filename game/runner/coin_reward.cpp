/*
 * Plays the coin effect: tweens pop each child of the pile, move it to Target, turn it to the
 * identity rotation and shrink it, staggered by child index. Enabling the component starts it
 * through CountCoins, which can run before the first frame and so records the resting layout
 * itself when the stored one is too short. The recorded positions and rotations are put back on
 * each run, because an earlier effect leaves the coins at the target.
 */
#include "game/runner/coin_reward.h"

#include "engine/ui/rect.h"
#include "engine/ui/tween.h"

namespace game {

namespace {
constexpr float kStagger = 0.1f;
constexpr float kPopSeconds = 0.3f;
constexpr float kFlyDelay = 0.5f, kFlySeconds = 0.5f;
constexpr float kShrinkDelay = 1.5f, kShrinkSeconds = 0.3f;
}  // namespace

engine::Ref<coinReward> coinReward::instance;

void coinReward::describe(engine::TypeBuilder<coinReward>& t) {
    t.field("pileOfCoins", &coinReward::pileOfCoins);
    t.field("initialPos", &coinReward::initialPos);
    t.field("initialRotation", &coinReward::initialRotation);
    t.field("Target", &coinReward::Target);
    t.operation("CountCoins", &coinReward::CountCoins);
}

// The last coin starts kStagger * (coins - 1) late and is gone 1.8 s after its own start. Ten
// coins take 0.9 + 1.5 + 0.3 = 2.7 s.
double coinReward::effectSeconds(int coins) {
    if (coins <= 0) return 0;
    return kStagger * (coins - 1) + kShrinkDelay + kShrinkSeconds;
}

void coinReward::onCreate() {
    instance = this;
}

void coinReward::onEnable() {
    CountCoins();
}

void coinReward::onFirstFrame() {
    recordLayout();
}

void coinReward::recordLayout() {
    initialPos.clear();
    initialRotation.clear();
    engine::GameObject* pile = pileOfCoins.get();
    if (!pile) return;
    for (engine::GameObject* coin : pile->children()) {
        auto* r = coin->get<engine::UiRect>();
        // A coin without a UiRect still gets an entry, which keeps both lists indexed by child
        // position.
        initialPos.push_back(r ? r->anchoredPosition : engine::Vec2{});
        initialRotation.push_back(coin->localRotation());
    }
}

void coinReward::CountCoins() {
    engine::GameObject* pile = pileOfCoins.get();
    auto* tweens = world().service<engine::Tweens>();
    if (!pile || !tweens) return;
    // The effect can come before the first frame: take the resting layout now.
    if (initialPos.size() < static_cast<std::size_t>(pile->childCount()) ||
        initialRotation.size() < static_cast<std::size_t>(pile->childCount()))
        recordLayout();
    pile->setActive(true);
    // Without a Target the coins fly to (0, 0).
    engine::Vec2 to{};
    if (engine::GameObject* target = Target.get()) {
        if (auto* r = target->get<engine::UiRect>())
            to = r->anchoredPosition;
        else
            to = {target->localPosition().x, target->localPosition().y};
    }
    const auto coins = pile->children();
    for (std::size_t i = 0; i < coins.size(); ++i) {
        engine::GameObject* coin = coins[i];
        // Every delay below counts from this offset. The coin at index 3 pops at 0.3 s, flies from
        // 0.8 s to 1.3 s and shrinks from 1.8 s to 2.1 s.
        const float d = kStagger * static_cast<float>(i);
        tweens->scale(*coin, {1, 1, 1}, kPopSeconds).delay(d).ease(engine::Ease::OutBack);
        if (auto* r = coin->get<engine::UiRect>())
            tweens->anchoredPosition(*r, to, kFlySeconds)
                .delay(d + kFlyDelay)
                .ease(engine::Ease::InBack);
        tweens->rotate(*coin, engine::Quat::identity(), kFlySeconds)
            .delay(d + kFlyDelay)
            .ease(engine::Ease::Flash);
        tweens->scale(*coin, {0, 0, 0}, kShrinkSeconds)
            .delay(d + kShrinkDelay)
            .ease(engine::Ease::OutBack);
    }
    // Every flight starts from the resting layout.
    for (std::size_t i = 0; i < coins.size() && i < initialPos.size(); ++i) {
        if (auto* r = coins[i]->get<engine::UiRect>()) r->anchoredPosition = initialPos[i];
        if (i < initialRotation.size()) coins[i]->setLocalRotation(initialRotation[i]);
    }
}

}  // namespace game
