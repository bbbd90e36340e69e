#include "game/goat/mission_triggers.h"

#include "engine/animation/animator.h"
#include "engine/audio/audio.h"
#include "engine/graphics/model_renderer.h"
#include "engine/graphics/renderers.h"
#include "engine/physics_components/physics_components.h"
#include "game/goat/game_level_manager.h"
#include "game/goat/package_seams.h"

namespace game {

namespace {
bool isGoat(const engine::Contact& c) {
    return c.other && c.other->compareTag("Animal");
}
bool isRival(const engine::Contact& c) {
    return c.other && c.other->compareTag("Opponent");
}
GameLevelManager* manager() {
    return GameLevelManager::Ins.get();
}
void setChild(engine::GameObject& o, int index, bool active) {
    if (engine::GameObject* c = o.child(index)) c->setActive(active);
}
}  // namespace

// ---- Eat ----

void Eat::describe(engine::TypeBuilder<Eat>& t) {
    t.operation("hide", &Eat::hide);
}

void Eat::onCollisionEnter(const engine::Contact& contact) {
    if (!isGoat(contact)) return;
    if (auto* audio = gameObject().get<engine::AudioSource>()) audio->play();
    setChild(gameObject(), 0, true);
    if (auto* body = gameObject().get<engine::Rigidbody>()) body->setKinematic(true);
    // Gone from sight and from the way at once, however the snack is drawn and shaped.
    if (auto* mesh = gameObject().get<engine::MeshRenderer>()) mesh->setEnabled(false);
    if (auto* look = gameObject().get<engine::ModelRenderer>()) look->setEnabled(false);
    if (auto* collider = gameObject().get<engine::MeshCollider>()) collider->setEnabled(false);
    if (auto* ball = gameObject().get<engine::SphereCollider>()) ball->setEnabled(false);
    invoke("hide", 2.0);
}

void Eat::hide() {
    gameObject().setActive(false);
}

// ---- Fail ----

void Fail::describe(engine::TypeBuilder<Fail>& t) {
    t.field("splash", &Fail::splash);
    t.operation("Failed", &Fail::Failed);
}

void Fail::onTriggerEnter(const engine::Contact& contact) {
    if (!isGoat(contact)) return;
    if (engine::GameObject* mark = splash.get()) {
        // The mark lands in line with the goat but at this trigger's height: goat at (3, 5, 7) and
        // trigger at y 1 give (3, 1, 7).
        const engine::Vec3 at = contact.other->position();
        mark->setPosition({at.x, gameObject().position().y, at.z});
        mark->setActive(true);
    }
    world().time().timeScale = 0.5f;
    if (GameLevelManager* m = manager()) {
        m->ActivePlayer(false);
        m->Wrekeded();
    }
    invoke("Failed", 2.0);  // game time: 4 real seconds at half speed
}

void Fail::Failed() {
    world().time().timeScale = 1.0f;
    if (GameLevelManager* m = manager()) m->Failed();
}

// ---- FinishLevel4 ----

void FinishLevel4::describe(engine::TypeBuilder<FinishLevel4>& t) {
    t.field("Check_Race", &FinishLevel4::Check_Race);
    t.field("Goat1", &FinishLevel4::Goat1);
    t.field("Goat2", &FinishLevel4::Goat2);
}

// Check_Race lets the first arrival alone decide the race. A rival first fails the level; the goat
// first stops the player and swaps child 1 for child 0, and a rival arriving later no longer
// counts.
void FinishLevel4::onTriggerEnter(const engine::Contact& contact) {
    if (isRival(contact) && !Check_Race) {
        if (GameLevelManager* m = manager()) m->Failed();
        Check_Race = true;
    } else if (isGoat(contact) && !Check_Race) {
        Check_Race = true;
        if (auto* mesh = gameObject().get<engine::MeshRenderer>()) mesh->setEnabled(false);
        if (GameLevelManager* m = manager()) m->ActivePlayer(false);
        setChild(gameObject(), 0, true);
        setChild(gameObject(), 1, false);
    }
    if (isRival(contact)) {
        for (const engine::ObjectRef* rival : {&Goat1, &Goat2}) {
            if (!*rival) continue;
            if (auto* a = (*rival)->get<engine::Animator>()) {
                a->setBool("idle", true);
                a->setBool("run", false);
            }
        }
    }
}

// ---- GetReward ----

engine::Ref<GetReward> GetReward::Ins;

void GetReward::describe(engine::TypeBuilder<GetReward>& t) {
    t.field("No", &GetReward::No);
    t.field("OtherObj", &GetReward::OtherObj);
}

void GetReward::onFirstFrame() {
    Ins = this;
}

// Only offers the reward: the panel opens, and the number and TakenObject record which pickup is
// meant. Leaving closes the panel but does not clear those two.
void GetReward::onTriggerEnter(const engine::Contact& contact) {
    if (!isGoat(contact)) return;
    OtherObj = contact.other;
    GameLevelManager* m = manager();
    if (m && m->WatchPanel) m->WatchPanel->setActive(true);
    seams::setRewardNumber(No);
    GameLevelManager::TakenObject = gameObject();
}

void GetReward::onTriggerExit(const engine::Contact& contact) {
    if (!isGoat(contact)) return;
    if (auto* box = gameObject().get<engine::BoxCollider>()) box->setEnabled(true);
    GameLevelManager* m = manager();
    if (m && m->WatchPanel) m->WatchPanel->setActive(false);
}

// ---- Rampsucces ----

void Rampsucces::describe(engine::TypeBuilder<Rampsucces>& t) {
    t.operation("Celebrated", &Rampsucces::Celebrated);
}

// The player is stopped first, child 0 is shown for 3 seconds, and only then is the level reported
// as won.
void Rampsucces::onTriggerEnter(const engine::Contact& contact) {
    if (!isGoat(contact)) return;
    if (GameLevelManager* m = manager()) m->ActivePlayer(false);
    setChild(gameObject(), 0, true);
    invoke("Celebrated", 3.0);
}

void Rampsucces::Celebrated() {
    setChild(gameObject(), 0, false);
    if (GameLevelManager* m = manager()) m->Success();
}

// ---- Rescue ----

void Rescue::describe(engine::TypeBuilder<Rescue>& t) {
    t.field("Destination", &Rescue::Destination);
    t.field("InjuredGoat", &Rescue::InjuredGoat);
    t.field("Mdgimage", &Rescue::Mdgimage);
    t.field("noteSeconds", &Rescue::noteSeconds);
    t.field("carriedLook", &Rescue::carriedLook);
    t.field("nextObjective", &Rescue::nextObjective);
    t.field("OtherObj", &Rescue::OtherObj);
}

void Rescue::onTriggerEnter(const engine::Contact& contact) {
    if (!isGoat(contact)) return;
    // The first child of the goat's root serves as the carrier: carry() switches it on and puts
    // the injured goat on it.
    OtherObj = contact.other->root()->child(0);
    setChild(gameObject(), 0, false);
    // With the collider off, a second contact cannot start carry() again.
    if (auto* box = gameObject().get<engine::BoxCollider>()) box->setEnabled(false);
    if (Destination) Destination->setActive(true);
    GameLevelManager* m = manager();
    if (m && m->FadeIn) m->FadeIn->setActive(true);
    startSequence(carry());
}

engine::Sequence Rescue::carry() {
    co_await engine::wait(2.8);
    if (engine::GameObject* carrier = OtherObj.get()) {
        carrier->setActive(true);
        if (Mdgimage) Mdgimage->setActive(true);
        if (engine::GameObject* injured = InjuredGoat.get()) {
            injured->setPositionAndRotation(carrier->position(), carrier->rotation());
            injured->setParent(carrier);
            if (auto* a = injured->get<engine::Animator>()) a->setBool("Injury", false);
        }
        // Lying down suits the ground; on the goat's back the little one rides upright.
        if (engine::GameObject* look = carriedLook.get()) {
            look->setLocalPosition({0, 0, 0});
            look->setLocalRotation(engine::Quat::identity());
            look->setLocalScale({0.6f, 0.6f, 0.6f});
        }
        if (GameLevelManager* m = manager(); m && !nextObjective.empty())
            m->showObjective(nextObjective);
    }
    co_await engine::wait(0.3);
    GameLevelManager* m = manager();
    if (m && m->FadeIn) m->FadeIn->setActive(false);
    if (noteSeconds <= 0) co_return;
    // The note says what comes next and then makes way for the road home and its arch.
    co_await engine::wait(noteSeconds);
    if (Mdgimage) Mdgimage->setActive(false);
}

// ---- OffCutScene ----

void OffCutScene::describe(engine::TypeBuilder<OffCutScene>& t) {
    t.operation("OffCutS", &OffCutScene::OffCutS);
    t.operation("OnThatObject", &OffCutScene::OnThatObject);
}

void OffCutScene::OffCutS() {
    if (GameLevelManager* m = manager()) m->Skip();
}

// It is the animator alone that is switched off; the object stays active.
void OffCutScene::OnThatObject() {
    if (auto* a = gameObject().get<engine::Animator>()) a->setEnabled(false);
}

}  // namespace game
