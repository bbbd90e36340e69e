// TryTexturesScript: the skin station. A player who walks in wearing another skin is offered the
// station's skin (the material of its first child) behind a rewarded video, with a countdown
// "Showing Add in: N". The countdown's end starts the video, Yes starts it at once, No closes the
// panel; the paid video puts the skin on the player for this visit of the world and removes the
// station. Nothing is stored. The countdown carries over between entries within one load.
#pragma once

#include "engine/core/reflection.h"

namespace engine {
class Button;
class Label;
class ModelRenderer;
}  // namespace engine

namespace game {

class TryTexturesScript : public engine::Behaviour {
    MENAGERIE_BEHAVIOUR(TryTexturesScript)
    static engine::Ref<TryTexturesScript> instacne;
    engine::Ref<engine::ModelRenderer> playerSkins;
    engine::ObjectRef panel;
    engine::Ref<engine::Button> yesButton, noButton;
    bool isAnimalInside = false;
    bool isWaitingForResponse = false;
    float Timetoshowadd = 5;  // seconds; never restored
    engine::Ref<engine::Label> timeRemaningtext;
    engine::ObjectRef sameMaterialtext;
    bool isOpenworld = false;
    bool add = false;

    static constexpr double kSameSkinNotice = 2.3;

    static void describe(engine::TypeBuilder<TryTexturesScript>& t);
    void onCreate() override;
    void onFirstFrame() override;
    void onTriggerEnter(const engine::Contact& contact) override;
    void onTriggerExit(const engine::Contact& contact) override;

    void OnYesButtonClick();
    void OnNoButtonClick();
    void Countdown();  // the repeating call, once a second
    void HideSameMaterialText();
    void ChangeTexture();

  private:
    void showPanel();
    void hidePanel();
    void refreshText();
    bool wearingOffer() const;
};

}  // namespace game
