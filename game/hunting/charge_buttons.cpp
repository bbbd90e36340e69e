#include "game/hunting/charge_buttons.h"

#include "engine/base/log.h"
#include "engine/ui/press_release.h"
#include "engine/ui/widgets.h"
#include "game/ads/rewarded_video_adz.h"
#include "game/common/services.h"
#include "game/common/stored_counter.h"
#include "game/common/stored_keys.h"
#include "game/hunting/hunting_rewards.h"

namespace game {

engine::Ref<buttonwaitfrontspikes> buttonwaitfrontspikes::instance;
engine::Ref<buttonwaitstonefire> buttonwaitstonefire::instance;

// ---- What both buttons do ----

void ChargeButton::onCreate() {
    // References set in the scene are kept; only empty ones are filled in, with the button first
    // because the badge and overlay are looked up among its children.
    if (!button) button = &gameObject();
    if (engine::GameObject* b = button.get()) {
        if (!adimage) adimage = b->child(1);
        if (!image) image = b->child(2);
    }
    if (!events) events = gameObject().get<engine::PressRelease>();
}

void ChargeButton::onFirstFrame() {
    if (!settings().hasKey(key())) {
        // A new player starts with two charges of each attack.
        settings().setInt(key(), kFirstCharges);
    } else {
        const int stored = settings().getInt(key());
        // A negative value is repaired in the settings as well, so a stored -3 becomes 0 and the
        // relay goes off below.
        if (stored < 0) {
            engine::logWarning("hunting: stored \"{}\" is {}; it counts as 0", key(), stored);
            settings().setInt(key(), 0);
        }
        if (count() <= 0) setRelay(false);
    }
    Showtext();
}

int ChargeButton::count() const {
    const int stored = settings().getInt(key());
    return stored < 0 ? 0 : stored;
}

void ChargeButton::Showtext() {
    const int n = count();
    if (engine::Label* label = countLabel()) label->text = std::to_string(n);
    if (engine::GameObject* badge = adimage.get()) badge->setActive(n == 0);
}

void ChargeButton::Button_Function() {
    // A paused game spends no charge (the attack itself does nothing then either).
    if (time().timeScale <= 0) return;
    const int n = count();
    if (n <= 0) return;
    // Stored before the redraw, since Showtext reads the count back from the settings: with 1
    // left, 0 is stored, the label reads 0 and the badge appears.
    settings().setInt(key(), n - 1);
    Showtext();
    startSequence(cooldown());
}

engine::Sequence ChargeButton::cooldown() {
    // Both ways of pressing are shut for the wait: the widget and the relay that fires the attack.
    setInteractable(false);
    setRelay(false);
    if (engine::GameObject* overlay = image.get()) overlay->setActive(true);
    co_await engine::wait(kCooldown);
    // The count is read again after the wait, so charges gained meanwhile are seen. After the last
    // charge it is still 0 and the relay stays off, though the button itself becomes interactable
    // again.
    if (count() != 0) setRelay(true);
    if (engine::GameObject* overlay = image.get()) overlay->setActive(false);
    setInteractable(true);
}

void ChargeButton::addattackes() {
    addToStoredCounter(key(), kAddedCharges);
    chargesAdded();
}

void ChargeButton::chargesAdded() {
    Showtext();
    setRelay(true);
}

void ChargeButton::WatchForCharges() {
    RewardedVideoAdz::request(badgeReward());
}

void ChargeButton::setRelay(bool on) {
    if (engine::PressRelease* relay = events.get()) relay->setEnabled(on);
}

void ChargeButton::setInteractable(bool on) {
    if (engine::GameObject* b = button.get())
        if (auto* widget = b->get<engine::Button>()) widget->setInteractable(on);
}

// ---- The front spikes ----

void buttonwaitfrontspikes::describe(engine::TypeBuilder<buttonwaitfrontspikes>& t) {
    t.staticField("instance", &buttonwaitfrontspikes::instance);
    t.field("spikesText", &buttonwaitfrontspikes::spikesText);
    describeCommon(t);
}

void buttonwaitfrontspikes::onCreate() {
    // The first live button keeps the shared reference, through which the free-attack reward finds
    // it to refresh.
    if (!instance) instance = this;
    ChargeButton::onCreate();
}

const char* buttonwaitfrontspikes::key() const {
    return keys::buttonCountfrontspikes;
}

engine::Label* buttonwaitfrontspikes::countLabel() const {
    return spikesText.get();
}

const char* buttonwaitfrontspikes::badgeReward() const {
    return hunting_rewards::kMoreFrontSpikes;
}

// ---- The stone fire ----

void buttonwaitstonefire::describe(engine::TypeBuilder<buttonwaitstonefire>& t) {
    t.staticField("instance", &buttonwaitstonefire::instance);
    t.field("stoneText", &buttonwaitstonefire::stoneText);
    describeCommon(t);
}

void buttonwaitstonefire::onCreate() {
    if (!instance) instance = this;
    ChargeButton::onCreate();
}

const char* buttonwaitstonefire::key() const {
    return keys::buttonCountstone;
}

engine::Label* buttonwaitstonefire::countLabel() const {
    return stoneText.get();
}

const char* buttonwaitstonefire::badgeReward() const {
    return hunting_rewards::kMoreStoneFire;
}

}  // namespace game
