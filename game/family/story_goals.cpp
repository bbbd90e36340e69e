#include "game/family/story_goals.h"

#include "engine/animation/animator.h"
#include "engine/audio/audio.h"
#include "engine/base/log.h"
#include "engine/graphics/camera.h"
#include "engine/graphics/renderers.h"
#include "engine/physics_components/physics_components.h"
#include "game/common/object_switches.h"
#include "game/common/services.h"
#include "game/common/stored_keys.h"
#include "game/family/followers.h"
#include "game/family/gamemanager_porani.h"
#include "game/packages/minimap.h"

namespace game {

namespace rules = story_rules;

engine::Ref<final_trigger> final_trigger::instance;

namespace {
gamemanager_porani* manager() {
    return gamemanager_porani::instance.get();
}
void startWin(float wait) {
    if (gamemanager_porani* m = manager()) m->Level_Win(wait);
}
// T is the rival's follower component and must have a moveSpeed. An empty reference or an object
// without that component is passed over.
template <class T>
void stopRival(const engine::ObjectRef& rival) {
    if (engine::GameObject* o = rival.get())
        if (auto* follower = o->get<T>()) follower->moveSpeed = 0;
}
}  // namespace

// ---- final_trigger ----

void final_trigger::describe(engine::TypeBuilder<final_trigger>& t) {
    using F = final_trigger;
    t.staticField("instance", &F::instance);
    t.field("player", &F::player);
    t.field("au", &F::au);
    t.field("racetiger", &F::racetiger);
    t.field("fadePanel", &F::fadePanel);
    t.field("mainCamera", &F::mainCamera);
    t.field("controlls", &F::controlls);
    t.field("pointer", &F::pointer);
    t.field("miniMap", &F::miniMap);
    t.field("tigerPosition", &F::tigerPosition);
    t.field("heartPosition", &F::heartPosition);
    t.field("tiger", &F::tiger);
    t.field("heart", &F::heart);
    t.field("camera_Size", &F::camera_Size);
    t.field("cavecutscene", &F::cavecutscene);
    t.field("caveCamera", &F::caveCamera);
    t.field("camera_eat_8", &F::camera_eat_8);
    t.field("eat_cut_8", &F::eat_cut_8);
    t.field("tiger1", &F::tiger1);
    t.field("tiger2", &F::tiger2);
    t.operation("level_8", &F::level_8);
}

void final_trigger::onFirstFrame() {
    // The first trigger to get here keeps the place, and later ones leave it alone. Until then
    // meat_collection finds no goal to call.
    if (!instance) instance = this;
    if (!player) player = world().findWithTag("Animal");
    if (!au) au = gameObject().get<engine::AudioSource>();
    if (!racetiger) racetiger = world().findWithTag("tigerrace");
}

void final_trigger::onTriggerEnter(const engine::Contact& contact) {
    if (!contact.other) return;
    if (contact.other->compareTag("race"))
        if (gamemanager_porani* m = manager()) m->failBecause(m->lossRival);
    if (!contact.other->compareTag("Animal")) return;
    if (engine::AudioSource* sound = au.get()) sound->play();
    if (gamemanager_porani* m = manager()) setActive(m->winParticles, true);
    playerArrived(settings().getInt(keys::nowlevel));
}

void final_trigger::playerArrived(int level) {
    switch (level) {
        case 0:
            if (gamemanager_porani* m = manager();
                m && m->checkpoints_count >= rules::kCheckpointsToWin)
                startWin(rules::kWinWaitCheckpoints);
            break;
        case 1:
            startWin(rules::kWinWaitCave);
            break;
        case 3:
            stopRival<race_tiger>(racetiger);
            startWin(rules::kWinWaitRace4);
            break;
        case 4:
            startSequence(level5());
            break;
        case 6:
            startSequence(level7());
            break;
        case 8:
            stopRival<tiger_race_9>(tiger1);
            stopRival<tiger_race_9>(tiger2);
            startWin(rules::kWinWaitRace9);
            break;
        default:
            break;
    }
}

engine::Sequence final_trigger::level5() {
    co_await engine::waitRealtime(0.5);
    setActive(fadePanel, true);
    co_await engine::waitRealtime(1.8);
    if (engine::GameObject* partner = tiger.get()) {
        // The partner is resized even when no target position is set; it then stays where it
        // stood.
        partner->setLocalScale({1.3f, 1.3f, 1.3f});
        if (engine::GameObject* at = tigerPosition.get())
            partner->setPositionAndRotation(at->position(), at->rotation());
    }
    if (engine::GameObject* h = heart.get()) {
        if (engine::GameObject* at = heartPosition.get())
            h->setPositionAndRotation(at->position(), at->rotation());
        if (auto* animator = h->get<engine::Animator>()) animator->setEnabled(true);
    }
    if (engine::GameObject* first = gameObject().child(0)) first->setActive(false);
    setCamera(mainCamera, false);
    setCamera(camera_Size, true);
    // This short wait lets the new camera take over while the fade panel still covers the picture.
    co_await engine::waitRealtime(0.01);
    setActive(controlls, false);
    setActive(pointer, false);
    setActive(miniMap, false);
    setActive(fadePanel, false);
    if (engine::GameObject* partner = tiger.get())
        if (engine::GameObject* first = partner->child(0)) first->setActive(false);
    co_await engine::waitRealtime(5);
    startWin(rules::kWinWaitPartner);
}

// The panel comes up at 1 s, the cave scene shows at 2.3 s and the win starts at 4.8 s, all in
// real time.
engine::Sequence final_trigger::level7() {
    co_await engine::waitRealtime(1);
    setActive(fadePanel, true);
    setActive(controlls, false);
    setActive(pointer, false);
    setActive(miniMap, false);
    co_await engine::waitRealtime(1.3);
    setCamera(mainCamera, false);
    setCamera(caveCamera, true);
    // The sequence belongs to the trigger and not to the player, so it carries on after the player
    // is switched off.
    setActive(player, false);
    setActive(fadePanel, false);
    setActive(cavecutscene, true);
    co_await engine::waitRealtime(2.5);
    startWin(rules::kWinWaitFamilyCave);
}

void final_trigger::level_8() {
    // The trigger may be switched off when the third animal is counted, so it is activated before
    // a sequence is started on it.
    gameObject().setActive(true);
    startSequence(level8());
}

// The panel covers the picture from 0.8 s to 2.8 s, when the player gives way to the eating scene
// and its camera; the win starts at 5.8 s.
engine::Sequence final_trigger::level8() {
    co_await engine::waitRealtime(0.8);
    setActive(fadePanel, true);
    setActive(controlls, false);
    setActive(pointer, false);
    setActive(miniMap, false);
    co_await engine::waitRealtime(2);
    setActive(fadePanel, false);
    setCamera(mainCamera, false);
    setCamera(camera_eat_8, true);
    setActive(player, false);
    setActive(eat_cut_8, true);
    co_await engine::waitRealtime(3);
    startWin(rules::kWinWaitEating);
}

// ---- meat_collection ----

void meat_collection::describe(engine::TypeBuilder<meat_collection>& t) {
    using M = meat_collection;
    t.field("count", &M::count);
    t.field("sheap", &M::sheap).required();
    t.field("cattel", &M::cattel).required();
    t.field("horse", &M::horse).required();
    t.field("isSheapActive", &M::isSheapActive);
    t.field("isHorseActive", &M::isHorseActive);
    t.field("isCattelActive", &M::isCattelActive);
    t.field("isPosition", &M::isPosition);
    t.field("skin", &M::skin);
    t.field("but", &M::but);
    t.field("win", &M::win);
    t.field("lastActiveObject", &M::lastActiveObject);
    t.operation("function_button", &M::function_button);
}

void meat_collection::onFrame() {
    // The count is tested before the loop raises it, so the third animal closes the level one
    // frame after it was counted. The win flag keeps level_8 from being called again on later
    // frames.
    if (count == 3 && !win) {
        win = true;
        if (final_trigger* goal = final_trigger::instance.get())
            goal->level_8();
        else
            engine::logWarning("meat_collection: no goal trigger to close the level");
    }
    // Pointers to the members let one loop serve the three animals and clear the right flag.
    struct Prey {
        engine::ObjectRef* animal;
        bool* uncounted;
    };
    for (Prey prey : {Prey{&sheap, &isSheapActive}, Prey{&horse, &isHorseActive},
                      Prey{&cattel, &isCattelActive}}) {
        engine::GameObject* animal = prey.animal->get();
        // An animal counts once it is set but inactive. One whose reference is empty is passed
        // over and adds nothing, so killed prey has to be switched off and not just removed.
        if (!*prey.uncounted || !animal || animal->activeInHierarchy()) continue;
        if (auto* marker = animal->get<MinimapItem>()) marker->setEnabled(false);
        // There is a single piece of meat, this object itself, and it moves to the latest kill.
        gameObject().setPosition(animal->position());
        if (engine::MeshRenderer* meat = skin.get()) meat->setEnabled(true);
        isPosition = false;
        if (engine::GameObject* button = but.get()) button->setActive(true);
        lastActiveObject = animal;
        *prey.uncounted = false;
        count += 1;
        // If two animals vanish in the same frame, the second is handled in the next one, and the
        // meat and lastActiveObject then follow it.
        return;  // one a frame
    }
}

void meat_collection::function_button() {
    // Only the mesh is hidden; the count stays, so using the button has no effect on the win.
    if (engine::MeshRenderer* meat = skin.get()) meat->setEnabled(false);
}

// ---- level10winer ----

void level10winer::describe(engine::TypeBuilder<level10winer>& t) {
    t.field("pig1", &level10winer::pig1).required();
    t.field("pig2", &level10winer::pig2).required();
    t.field("pig3", &level10winer::pig3).required();
    t.field("pig4", &level10winer::pig4).required();
    t.field("win", &level10winer::win);
}

void level10winer::onFrame() {
    if (win) return;
    // One active pig is enough to hold the win back, while an empty reference counts as a pig
    // already gone.
    for (const engine::ObjectRef* pig : {&pig1, &pig2, &pig3, &pig4})
        if (*pig && (*pig)->activeInHierarchy()) return;
    win = true;
    startWin(rules::kWinWaitPigs);
}

int level10winer::pigsGone() const {
    int gone = 0;
    for (const engine::ObjectRef* pig : {&pig1, &pig2, &pig3, &pig4})
        if (!*pig || !(*pig)->activeInHierarchy()) ++gone;
    return gone;
}

// ---- DestructibleObject ----

void DestructibleObject::describe(engine::TypeBuilder<DestructibleObject>& t) {
    t.field("fracturedVersion", &DestructibleObject::fracturedVersion).required();
    t.field("destructionForce", &DestructibleObject::destructionForce);
    t.field("obj", &DestructibleObject::obj);
}

void DestructibleObject::onCollisionEnter(const engine::Contact& contact) {
    if (contact.other && contact.other->compareTag("Animal")) shatter(*contact.other);
}

void DestructibleObject::shatter(const engine::GameObject& by) {
    // Several contacts may arrive before the object is gone; the first switches it off below, and
    // this test stops the rest from making more copies.
    if (!gameObject().activeInHierarchy()) return;
    engine::GameObject* copy =
        engine::instantiate(fracturedVersion, gameObject().position(), gameObject().rotation());
    obj = copy;
    if (copy) {
        // The offset is not normalised, so a greater distance gives a stronger push. With the
        // object at x = 3, the player at x = 1 and a destructionForce of 100, every piece gets 200
        // along x.
        const engine::Vec3 away = (gameObject().position() - by.position()) * destructionForce;
        for (auto* body : copy->getAllInChildren<engine::Rigidbody>(true))
            body->addForce(away);
    }
    // The whole object disappears even if no broken copy could be made.
    gameObject().setActive(false);
}

// ---- story_checkpoint ----

void story_checkpoint::describe(engine::TypeBuilder<story_checkpoint>& t) {
    t.field("marker", &story_checkpoint::marker);
}

void story_checkpoint::onTriggerEnter(const engine::Contact& contact) {
    if (!contact.other || !contact.other->compareTag("Animal")) return;
    // The checkpoint switches itself off below, so a further contact stops here and the count
    // rises once per checkpoint.
    if (!gameObject().activeInHierarchy()) return;
    if (gamemanager_porani* m = manager()) m->checkpoints_count += 1;
    setActive(marker, false);
    gameObject().setActive(false);
}

}  // namespace game
