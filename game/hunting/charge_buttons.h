// The special attacks' charge buttons: buttonwaitfrontspikes and buttonwaitstonefire. Each
// counts its charges in the stored settings only (read again at every use), spends one per use
// and then cools down for 4.3 s. The button's press events go through the relay `events` (the
// hold control on the same object), which fires the attack and is off while no charge is left;
// the badge (the button's second child) shows at zero and offers a video for two more; the
// overlay (its third child) shows during the cooldown.
#pragma once

#include "engine/core/reflection.h"

namespace engine {
class Label;
class PressRelease;
}  // namespace engine

namespace game {

class ChargeButton : public engine::Behaviour {
  public:
    engine::ObjectRef button;
    engine::ObjectRef adimage;  // the badge, the button's second child
    engine::ObjectRef image;    // the cooldown overlay, its third child
    engine::Ref<engine::PressRelease> events;

    static constexpr int kFirstCharges = 2;
    static constexpr int kAddedCharges = 2;
    static constexpr double kCooldown = 4.3;

    void onCreate() override;
    void onFirstFrame() override;

    void Button_Function();
    void Showtext();
    void addattackes();
    // The badge's video for two more charges.
    void WatchForCharges();
    // The free-attack reward raised the stored count: refresh and let the attack fire again.
    void chargesAdded();

    int count() const;  // the stored count, never below 0

  protected:
    virtual const char* key() const = 0;
    virtual engine::Label* countLabel() const = 0;
    virtual const char* badgeReward() const = 0;
    template <class T>
    static void describeCommon(engine::TypeBuilder<T>& t) {
        t.field("button", &T::button);
        t.field("adimage", &T::adimage);
        t.field("image", &T::image);
        t.field("events", &T::events);
        t.operation("Button_Function", &T::Button_Function);
        t.operation("Showtext", &T::Showtext);
        t.operation("addattackes", &T::addattackes);
        t.operation("WatchForCharges", &T::WatchForCharges);
    }

  private:
    void setRelay(bool on);
    void setInteractable(bool on);
    engine::Sequence cooldown();
};

class buttonwaitfrontspikes : public ChargeButton {
    MENAGERIE_BEHAVIOUR(buttonwaitfrontspikes)
    static engine::Ref<buttonwaitfrontspikes> instance;
    engine::Ref<engine::Label> spikesText;

    static void describe(engine::TypeBuilder<buttonwaitfrontspikes>& t);
    void onCreate() override;

  protected:
    const char* key() const override;
    engine::Label* countLabel() const override;
    const char* badgeReward() const override;
};

class buttonwaitstonefire : public ChargeButton {
    MENAGERIE_BEHAVIOUR(buttonwaitstonefire)
    static engine::Ref<buttonwaitstonefire> instance;
    engine::Ref<engine::Label> stoneText;

    static void describe(engine::TypeBuilder<buttonwaitstonefire>& t);
    void onCreate() override;

  protected:
    const char* key() const override;
    engine::Label* countLabel() const override;
    const char* badgeReward() const override;
};

}  // namespace game
