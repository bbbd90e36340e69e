#include "game/runner/gun_player.h"

#include <algorithm>
#include <cmath>

#include "engine/animation/animator.h"
#include "engine/base/log.h"
#include "engine/graphics/model_renderer.h"
#include "engine/graphics/renderers.h"
#include "engine/input/input.h"
#include "game/common/game_counts.h"
#include "game/runner/enemies.h"
#include "game/runner/game_manager.h"
#include "game/runner/gates.h"
#include "game/runner/gun_pistol.h"
#include "game/runner/gun_ui_manager.h"
#include "game/runner/runner_rules.h"

namespace game {

namespace rules = runner_rules;

engine::Ref<Gun_Player> Gun_Player::Ins;

void Gun_Player::describe(engine::TypeBuilder<Gun_Player>& t) {
    using P = Gun_Player;
    t.field("speed_player", &P::speed_player);
    t.field("horizontal_speed", &P::horizontal_speed);
    t.field("rb", &P::rb);
    t.field("presspos", &P::presspos);
    t.field("actualpos", &P::actualpos);
    t.field("counter", &P::counter);
    t.field("final_counter", &P::final_counter);
    t.field("car_final", &P::car_final);
    t.field("gamerun", &P::gamerun);
    t.field("is_final", &P::is_final);
    t.field("pistols_parent", &P::pistols_parent);
    t.field("pistols", &P::pistols).atLeast(1);
    t.field("weapons", &P::weapons).atLeast(counts::runnerSkins);
    t.field("_cam", &P::_cam);
    t.field("bg_color", &P::bg_color).atLeast(9);
    t.field("go", &P::go);
    t.operation("Game_Run", &P::Game_Run);
    t.operation("pistols_visible", &P::pistols_visible);
    t.operation("All_Dead", &P::All_Dead);
    t.operation("Off_Player", &P::Off_Player);
}

void Gun_Player::onFirstFrame() {
    Ins = this;
    // Draws from the first nine colours at most, or from fewer when the list is shorter.
    if (engine::Camera* cam = _cam.get(); cam && !bg_color.empty())
        cam->clearColor = bg_color[static_cast<std::size_t>(
            world().random().range(0, std::min<int>(8, int(bg_color.size()) - 1)))];
    instantiate_weapons();
    manage_pistols();
    counter = 1;
    rb = gameObject().get<engine::Rigidbody>();
}

// The entries of `pistols` start as position markers, and each is replaced by a copy of the
// selected skin's template. An entry whose marker or copy is lacking is left as it was.
void Gun_Player::instantiate_weapons() {
    int s = GameManager::getactivSkin();
    if (s < 0 || s >= static_cast<int>(weapons.size())) {
        engine::logWarning(
            "Gun_Player: stored \"activSkin\" = {} names no member template (0..{}); "
            "showing skin 0",
            s, static_cast<int>(weapons.size()) - 1);
        s = 0;
    }
    if (weapons.empty()) return;
    const engine::TemplateRef& look = weapons[static_cast<std::size_t>(s)];
    for (engine::ObjectRef& slot : pistols) {
        engine::GameObject* marker = slot.get();
        if (!marker) continue;
        engine::GameObject* copy = engine::instantiate(look, pistols_parent.get());
        if (!copy) continue;
        const engine::Vec3 at = marker->localPosition();
        // Takes the marker's place across and along the track but keeps the template's own height.
        copy->setLocalPosition({at.x, copy->localPosition().y, at.z});
        // Overwritten on each pass, so `go` ends up as the last member made, the one Off_Player
        // acts on.
        go = copy;
        slot = copy;
    }
}

// Starts at 1, leaving the leader in slot 0 shown, which agrees with the starting `counter` of 1.
void Gun_Player::manage_pistols() {
    for (std::size_t i = 1; i < pistols.size(); ++i) {
        engine::GameObject* member = pistols[i].get();
        if (!member) continue;
        member->setName("pistol" + std::to_string(i));
        showMember(static_cast<int>(i), false);
    }
}

void Gun_Player::showMember(int i, bool shown) {
    engine::GameObject* member = pistols[static_cast<std::size_t>(i)].get();
    if (!member) return;
    // Everything the member draws: its model, and any shape still drawn on its body.
    for (auto* r : member->getAllInChildren<engine::ModelRenderer>(true))
        r->setEnabled(shown);
    if (engine::GameObject* body = member->child(0))
        for (auto* r : body->getAllInChildren<engine::MeshRenderer>(true))
            r->setEnabled(shown);
    if (auto* gun = member->get<Gun_Pistol>()) {
        if (gun->WaterMelonGun) gun->WaterMelonGun->setActive(shown);
        gun->active = shown;
    }
}

void Gun_Player::setRun(int i, bool run) {
    engine::GameObject* member = pistols[static_cast<std::size_t>(i)].get();
    if (!member) return;
    if (auto* anim = member->getInChildren<engine::Animator>(true)) anim->setBool("run", run);
}

int Gun_Player::shownMembers() const {
    int shown = 0;
    for (const engine::ObjectRef& m : pistols)
        if (m)
            if (auto* gun = m->get<Gun_Pistol>(); gun && gun->active) ++shown;
    return shown;
}

// Does nothing with an empty squad. Setting `gamerun` comes last and releases movement, steering
// and the guns.
void Gun_Player::Game_Run() {
    if (pistols.empty()) return;
    setRun(0, true);
    if (engine::GameObject* leader = pistols[0].get())
        if (auto* gun = leader->get<Gun_Pistol>(); gun && gun->WaterMelonGun)
            gun->WaterMelonGun->setActive(true);
    gamerun = true;
}

void Gun_Player::onPhysicsStep() {
    if (!gamerun) return;
    if (engine::Rigidbody* body = rb.get()) {
        const engine::Vec3 v = body->velocity();
        // Written anew each step so that collisions cannot slow the squad or lift it. Sideways
        // velocity is left alone.
        body->setVelocity({v.x, 0, speed_player});
    }
}

void Gun_Player::stopRun() {
    if (engine::Rigidbody* body = rb.get()) body->setVelocity({0, 0, 0});
    gamerun = false;
    // Stopped members stand rather than run on the spot (a loss then lays them down).
    for (std::size_t i = 0; i < pistols.size(); ++i)
        setRun(static_cast<int>(i), false);
}

void Gun_Player::onFrame() {
    // A press before the run starts (the start tap) still sets where a drag begins.
    if (!gamerun) {
        if (auto* input = world().service<engine::Input>(); input && input->pointerDown())
            presspos = input->pointerPosition();
        return;
    }
    if (is_final) {
        final_counter -= rules::kCountdownRate * time().smoothDeltaTime;
        if (Gun_UiManager* ui = Gun_UiManager::instance.get())
            ui->counter_ui(static_cast<int>(std::trunc(final_counter)));
        if (final_counter <= 0) {
            stopRun();
            is_final = false;
            // While the car still drives, its end (on screen) decides when the win shows.
            const Gun_Car* chased = car_final.get();
            if (!chased || !chased->active)
                if (Gun_UiManager* ui = Gun_UiManager::instance.get()) ui->show_win();
            Gun_Bullet::retireAll();
        }
    }
    steer();
}

void Gun_Player::steer() {
    auto* input = world().service<engine::Input>();
    if (!input) return;
    // A new press restarts the drag from its own position. Otherwise the squad would jump by the
    // distance between the last release and this press.
    if (input->pointerDown()) presspos = input->pointerPosition();
    if (!input->pointerHeld()) return;
    actualpos = input->pointerPosition();
    const engine::Vec3 p = gameObject().position();
    // The drag is scaled by frame time. A drag of 30 at a frame time of 1/60 s and a
    // horizontal_speed of 2 moves the squad by 1, and the clamp then holds it on the track.
    const float x =
        std::clamp(p.x + (actualpos.x - presspos.x) * time().smoothDeltaTime * horizontal_speed,
                   -static_cast<float>(rules::kSteerLimit), static_cast<float>(rules::kSteerLimit));
    gameObject().setPosition({x, p.y, p.z});
    // Makes the next frame measure only new movement, so a finger held still does not steer.
    presspos = actualpos;
}

// Brings the shown members in line with `counter`. With 30 slots and a count of 12, slots 0 to 11
// are shown; with a count of 45 all 30 are, and the surplus exists only as a number. A count of
// zero or less shows none.
void Gun_Player::pistols_visible() {
    const int n = static_cast<int>(pistols.size());
    const int c = counter;
    if (n >= c) {
        for (int i = 0; i < n; ++i)
            showMember(i, false);
        for (int i = 0; i < c; ++i) {
            showMember(i, true);
            setRun(i, true);
        }
    } else {
        for (int i = 0; i < n; ++i) {
            showMember(i, true);
            setRun(i, true);
        }
    }
}

void Gun_Player::All_Dead() {
    const int last = std::min(counter, static_cast<int>(pistols.size()));
    for (int i = 0; i < last; ++i)
        if (engine::GameObject* member = pistols[static_cast<std::size_t>(i)].get())
            if (auto* anim = member->getInChildren<engine::Animator>(true))
                anim->setBool("die", true);
}

void Gun_Player::Off_Player(bool active) {
    if (engine::GameObject* member = go.get())
        if (auto* body = member->get<engine::Rigidbody>()) body->setKinematic(active);
}

// Sorts contacts by the tag of the collider's own object when there is one. Barrels and walls end
// the run with the whole shown squad dying; the boss ends it only while active, and plays its
// attack instead.
void Gun_Player::onTriggerEnter(const engine::Contact& contact) {
    engine::GameObject* other =
        contact.otherCollider ? &contact.otherCollider->gameObject() : contact.other;
    if (!other) return;
    Gun_UiManager* ui = Gun_UiManager::instance.get();
    if (other->compareTag("barrell") || other->compareTag("wall")) {
        stopRun();
        if (ui) ui->show_lose();
        All_Dead();
    }
    if (other->compareTag("devil")) {
        if (auto* boss = other->get<Gun_DevilEnemy>(); boss && boss->active) {
            stopRun();
            if (auto* anim = boss->anim.get()) anim->play("attack");
            if (ui) ui->show_lose();
        }
    }
    if (other->compareTag("finish")) {
        is_final = true;
        // Fixes the countdown's start at the moment of crossing. The run itself goes on until the
        // countdown ends in onFrame.
        final_counter = static_cast<float>(counter);
        if (Gun_Car* car = car_final.get()) {
            if (auto* anim = car->anim.get()) anim->play("escape");
            car->active = true;
        }
        // Removes the finish trigger, so that a second contact cannot restart the countdown.
        world().destroy(*other);
    }
    if (other->compareTag("opera")) {
        // An inactive door is ignored, so a door whose operation was used up, or whose twin was
        // taken, has no further effect.
        if (auto* door = other->get<Gun_OperationType>(); door && door->active) door->apply(*this);
    }
}

}  // namespace game
