#include "game/hunting/try_textures_script.h"

#include <cmath>

#include "engine/graphics/model_renderer.h"
#include "engine/ui/widgets.h"
#include "game/ads/rewarded_video_adz.h"
#include "game/hunting/gamemanager_open.h"
#include "game/hunting/hunting_rewards.h"
#include "game/hunting/skin.h"
#include "game/hunting/world_zones.h"

namespace game {

engine::Ref<TryTexturesScript> TryTexturesScript::instacne;

namespace {
// The tiger model on the pad, wearing the coat on offer.
const engine::ModelRenderer* offeredSkin(const engine::GameObject& station) {
    const engine::GameObject* look = station.child(0);
    return look ? look->getInChildren<engine::ModelRenderer>(true) : nullptr;
}
}  // namespace

void TryTexturesScript::describe(engine::TypeBuilder<TryTexturesScript>& t) {
    using S = TryTexturesScript;
    t.staticField("instacne", &S::instacne);
    t.field("playerSkins", &S::playerSkins);
    t.field("panel", &S::panel);
    t.field("yesButton", &S::yesButton);
    t.field("noButton", &S::noButton);
    t.field("isAnimalInside", &S::isAnimalInside);
    t.field("isWaitingForResponse", &S::isWaitingForResponse);
    t.field("Timetoshowadd", &S::Timetoshowadd);
    t.field("timeRemaningtext", &S::timeRemaningtext);
    t.field("sameMaterialtext", &S::sameMaterialtext);
    t.field("isOpenworld", &S::isOpenworld);
    t.field("add", &S::add);
    t.operation("OnYesButtonClick", &S::OnYesButtonClick);
    t.operation("OnNoButtonClick", &S::OnNoButtonClick);
    // This operation and the next are also started by name through invokeRepeating and invoke, so
    // a rename must change those strings as well.
    t.operation("Countdown", &S::Countdown);
    t.operation("HideSameMaterialText", &S::HideSameMaterialText);
}

void TryTexturesScript::onCreate() {
    if (!instacne) instacne = this;
}

void TryTexturesScript::onFirstFrame() {
    if (panel) panel->setActive(false);
    // The listeners capture a Ref instead of this and test it on each click, so a click that finds
    // it empty does nothing.
    auto self = engine::Ref<TryTexturesScript>(this);
    if (engine::Button* yes = yesButton.get())
        yes->onClick.listeners.push_back([self] {
            if (TryTexturesScript* s = self.get()) s->OnYesButtonClick();
        });
    if (engine::Button* no = noButton.get())
        no->onClick.listeners.push_back([self] {
            if (TryTexturesScript* s = self.get()) s->OnNoButtonClick();
        });
}

bool TryTexturesScript::wearingOffer() const {
    const engine::ModelRenderer* offer = offeredSkin(gameObject());
    const engine::ModelRenderer* body = playerSkins.get();
    return offer && body && sameSkin(body->material, offer->material);
}

void TryTexturesScript::onTriggerEnter(const engine::Contact& contact) {
    if (!touchedByPlayer(contact)) return;
    isAnimalInside = true;
    if (wearingOffer()) {
        if (sameMaterialtext) sameMaterialtext->setActive(true);
        // The notice goes by this timer alone; walking out does not hide it.
        invoke("HideSameMaterialText", kSameSkinNotice);
        return;
    }
    showPanel();
    if (isOpenworld)
        if (Gamemanager_open* m = Gamemanager_open::instance.get()) m->DifferentSoundsOF();
}

void TryTexturesScript::onTriggerExit(const engine::Contact& contact) {
    if (!touchedByPlayer(contact)) return;
    isAnimalInside = false;
    hidePanel();
}

void TryTexturesScript::HideSameMaterialText() {
    if (sameMaterialtext) sameMaterialtext->setActive(false);
}

void TryTexturesScript::showPanel() {
    if (panel) panel->setActive(true);
    isWaitingForResponse = true;
    add = true;
    refreshText();
    // A second entry without an exit between would otherwise leave two repeats running and take 2
    // off each second.
    cancelInvoke("Countdown");
    invokeRepeating("Countdown", 1.0, 1.0);
}

void TryTexturesScript::hidePanel() {
    if (panel) panel->setActive(false);
    isWaitingForResponse = false;
    add = false;
    cancelInvoke("Countdown");
}

void TryTexturesScript::refreshText() {
    if (engine::Label* text = timeRemaningtext.get())
        text->text = "Showing Add in: " + std::to_string(std::lrint(Timetoshowadd));
}

void TryTexturesScript::Countdown() {
    Timetoshowadd -= 1;
    refreshText();
    if (Timetoshowadd <= 0) {
        // The countdown ends in the video it announced.
        hidePanel();
        RewardedVideoAdz::request(hunting_rewards::kTrySkin);
    }
}

void TryTexturesScript::OnYesButtonClick() {
    if (isOpenworld)
        if (Gamemanager_open* m = Gamemanager_open::instance.get()) m->DifferentSoundsON();
    hidePanel();
    RewardedVideoAdz::request(hunting_rewards::kTrySkin);
}

void TryTexturesScript::OnNoButtonClick() {
    if (isOpenworld)
        if (Gamemanager_open* m = Gamemanager_open::instance.get()) m->DifferentSoundsON();
    hidePanel();
}

void TryTexturesScript::ChangeTexture() {
    const engine::ModelRenderer* offer = offeredSkin(gameObject());
    if (offer) applySkin(playerSkins.get(), offer->material);
    gameObject().setActive(false);
}

}  // namespace game
