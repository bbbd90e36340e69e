#include "game/goat/checkpoints.h"

#include "engine/animation/animator.h"
#include "engine/audio/audio.h"
#include "engine/graphics/model_renderer.h"
#include "engine/graphics/renderers.h"
#include "game/common/services.h"
#include "game/common/stored_counter.h"
#include "game/common/stored_keys.h"
#include "game/goat/cattle.h"
#include "game/goat/game_level_manager.h"
#include "game/goat/goat_rules.h"
#include "game/goat/package_seams.h"

namespace game {

int Checkpoints::no = 0;

void Checkpoints::describe(engine::TypeBuilder<Checkpoints>& t) {
    t.field("otherobj", &Checkpoints::otherobj);
    t.staticField("no", &Checkpoints::no);
    t.operation("destroy", &Checkpoints::destroy);
    t.operation("Active", &Checkpoints::Active);
    t.operation("Success", &Checkpoints::Success);
}

void Checkpoints::onTriggerEnter(const engine::Contact& contact) {
    if (!contact.other || !contact.other->compareTag("Animal")) return;
    otherobj = contact.other;
    engine::GameObject& self = gameObject();
    // The first match wins, so an object tagged "Circle" counts as a coin even if it is named
    // "Finish".
    if (self.compareTag("Circle")) {
        collectCoin();
    } else if (self.name() == "Finish") {
        reachFinish(*contact.other);
    } else if (self.compareTag("Fight")) {
        wakeFight();
    } else if (self.compareTag("Bush")) {
        eatGrass();
    }
}

void Checkpoints::collectCoin() {
    if (auto* sprite = gameObject().get<engine::SpriteRenderer>()) sprite->setEnabled(false);
    // A coin's disc goes at once and a small pop takes its place for the moment that is left.
    if (auto* disc = gameObject().findChild("Spin")) disc->setActive(false);
    if (auto* pop = gameObject().findChild("Pop")) pop->setActive(true);
    if (auto* audio = gameObject().get<engine::AudioSource>()) audio->play();
    // Stored before the manager is asked to show the coins, so the display is refreshed after the
    // total has changed.
    addToStoredCounter(keys::Coins, 1);
    if (GameLevelManager* manager = GameLevelManager::Ins.get()) manager->showCoins();
    // The object stays active for 0.6 seconds so that the pop and the sound have time to play. The
    // name must match the operation listed in describe.
    invoke("destroy", 0.6);
}

void Checkpoints::reachFinish(engine::GameObject& goat) {
    seams::setControl(&goat, false);
    GameLevelManager* manager = GameLevelManager::Ins.get();
    if (manager) {
        manager->ActivePlayer(false);
        if (auto* audio = manager->LevelAudio.get()) audio->setEnabled(false);
    }
    // The order of the children matters: 0 is switched on, 1 is switched off, and 2 marks where
    // the goat is placed and which way it faces.
    if (auto* c = gameObject().child(0)) c->setActive(true);
    if (auto* c = gameObject().child(1)) c->setActive(false);
    if (auto* a = goat.get<engine::Animator>()) a->setBool("Finish", true);
    if (auto* spot = gameObject().child(2))
        goat.setPositionAndRotation(spot->position(), spot->rotation());
}

void Checkpoints::wakeFight() {
    // The ring painted on the ground goes once the fight is on, whichever way it is drawn.
    if (auto* mesh = gameObject().get<engine::MeshRenderer>()) mesh->setEnabled(false);
    if (auto* ring = gameObject().get<engine::ModelRenderer>()) ring->setEnabled(false);
    if (auto* cowObject = gameObject().child(0))
        if (auto* cow = cowObject->get<cattle_controller>()) cow->setEnabled(true);
    if (auto* c = gameObject().child(1)) c->setActive(false);
    if (GameLevelManager* manager = GameLevelManager::Ins.get())
        if (auto* hand = manager->Hand.get()) hand->setActive(true);
}

void Checkpoints::eatGrass() {
    if (auto* c = gameObject().child(0)) c->setActive(false);
    // Grass pays one coin as well, and gets its sound and delayed switch-off from the same call.
    collectCoin();
    GameLevelManager* manager = GameLevelManager::Ins.get();
    // Uses the current spot; the cursor moves on at the end, even without a manager.
    if (manager) manager->GoatGrassAnimate(no);
    // A melon needs this name and the "Bush" tag, since the tag is what leads here. The ammunition
    // is added before its display is updated.
    if (gameObject().name() == "MelonPick" && manager) {
        manager->addAmmunition(1);
        manager->UpdateFireUpdate();
    }
    no = goat_rules::nextGrassSpot(no);
}

void Checkpoints::destroy() {
    gameObject().setActive(false);
}

void Checkpoints::Active() {
    // Undoes what a pickup switched off, and hides the pop so that it can show again next time.
    gameObject().setActive(true);
    if (auto* c = gameObject().child(0)) c->setActive(true);
    if (auto* pop = gameObject().findChild("Pop")) pop->setActive(false);
    if (auto* sprite = gameObject().get<engine::SpriteRenderer>()) sprite->setEnabled(true);
}

void Checkpoints::Success() {
    if (GameLevelManager* manager = GameLevelManager::Ins.get()) manager->Success();
    gameObject().setActive(false);
}

}  // namespace game
