#include "game/runner/gates.h"

#include "engine/physics_components/physics_components.h"
#include "game/runner/gun_player.h"
#include "game/runner/gun_ui_manager.h"

namespace game {

namespace rules = runner_rules;

namespace {

// Sets one door: its operation, its label and its panel's tint.
void setDoor(engine::WorldText* label, Gun_OperationType* door, engine::SpriteRenderer* panel,
             type_operation type, int number, engine::Color tint) {
    // Each of the three parts may be null and is then left out; hiddenDoor relies on this by
    // passing no label.
    if (door) {
        door->type = type;
        door->number = number;
    }
    if (label) label->text = rules::operationLabel(type, number);
    if (panel) panel->color = tint;
}

int drawOperand(engine::Random& random, type_operation type) {
    const bool small = type == type_operation::multi || type == type_operation::div;
    return random.range(1, small ? rules::kMultiplyMax : rules::kAddMax);
}

// The hidden door: a drawn operation behind "?".
void hiddenDoor(engine::Random& random, engine::WorldText* label, Gun_OperationType* door,
                engine::SpriteRenderer* panel, engine::Color clr3) {
    const auto type = static_cast<type_operation>(random.range(0, 3));
    const int number = drawOperand(random, type);
    setDoor(nullptr, door, panel, type, number, clr3);
    if (label) label->text = "?";
}

}  // namespace

// ---- One door's operation ----

void Gun_OperationType::describe(engine::TypeBuilder<Gun_OperationType>& t) {
    // Content names a component by "type", so the door's operation (`type`) is written as
    // "operation", its one name in content and scenarios.
    t.field("operation", &Gun_OperationType::type);
    t.field("number", &Gun_OperationType::number);
    t.field("active", &Gun_OperationType::active);
    t.field("other_collider", &Gun_OperationType::other_collider);
}

void Gun_OperationType::onFirstFrame() {
    active = true;
}

void Gun_OperationType::apply(Gun_Player& squad) {
    if (!active) return;
    const engine::Result<int> after = rules::applyOperation(squad.counter, type, number);
    Gun_UiManager* ui = Gun_UiManager::instance.get();
    if (after) {
        const int c = *after;
        squad.counter = c;
        squad.pistols_visible();
        if (rules::harmful(type) && c <= 0) {
            squad.stopRun();
            if (ui) ui->show_lose();
        }
        if (ui) ui->counter_ui(c);
    }
    active = false;
    if (Gun_OperationType* twin = other_collider.get()) twin->active = false;
}

// ---- A single door ----

void Gun_OperationsOneDoor::describe(engine::TypeBuilder<Gun_OperationsOneDoor>& t) {
    using D = Gun_OperationsOneDoor;
    t.field("text", &D::text);
    t.field("collider", &D::collider);
    t.field("animated", &D::animated);
    t.field("direction", &D::direction);
    t.field("speed", &D::speed);
    t.field("sprite1", &D::sprite1);
    t.field("clr1", &D::clr1);
    t.field("clr2", &D::clr2);
    t.field("clr3", &D::clr3);
    t.operation("generate_operation", &D::generate_operation);
}

void Gun_OperationsOneDoor::onFirstFrame() {
    direction = {1, 0, 0};
    generate_operation();
}

void Gun_OperationsOneDoor::generate_operation() {
    const int draw = world().random().range(0, 4);
    if (draw == 4) {
        random_generate(text.get(), collider.get(), sprite1.get());
        return;
    }
    const auto type = static_cast<type_operation>(draw);
    const int k = drawOperand(world().random(), type);
    setDoor(text.get(), collider.get(), sprite1.get(), type, k, rules::harmful(type) ? clr1 : clr2);
}

void Gun_OperationsOneDoor::random_generate(engine::WorldText* label, Gun_OperationType* door,
                                            engine::SpriteRenderer* panel) {
    hiddenDoor(world().random(), label, door, panel, clr3);
}

void Gun_OperationsOneDoor::onFrame() {
    if (!animated) return;
    engine::GameObject& gate = gameObject();
    // The direction is in the gate's own axes and is turned into world space here, while the
    // limits below are compared with the world x.
    gate.translate(gate.rotation() * (direction * (speed * time().deltaTime)));
    const float x = gate.position().x;
    // The direction is set and not flipped. An unturned gate that overshoots a limit keeps heading
    // back on the next frames, where flipping could trap it at the edge.
    if (x >= rules::kSlideFar)
        direction = {-1, 0, 0};
    else if (x <= rules::kSlideNear)
        direction = {1, 0, 0};
}

// ---- A pair of doors ----

void Gun_OperationsTwoDoors::describe(engine::TypeBuilder<Gun_OperationsTwoDoors>& t) {
    using D = Gun_OperationsTwoDoors;
    t.field("text_1", &D::text_1);
    t.field("text_2", &D::text_2);
    t.field("collider1", &D::collider1);
    t.field("collider2", &D::collider2);
    t.field("sprite1", &D::sprite1);
    t.field("sprite2", &D::sprite2);
    t.field("clr1", &D::clr1);
    t.field("clr2", &D::clr2);
    t.field("clr3", &D::clr3);
    t.field("is_start_op", &D::is_start_op);
    t.operation("start_operation", &D::start_operation);
    t.operation("generate_operation", &D::generate_operation);
}

void Gun_OperationsTwoDoors::onFirstFrame() {
    if (is_start_op)
        start_operation();
    else
        generate_operation();
}

void Gun_OperationsTwoDoors::start_operation() {
    const int side = world().random().range(0, 1);
    const int a = world().random().range(1, rules::kStartAddMax);
    const int m = world().random().range(1, rules::kMultiplyMax);
    struct Door {
        engine::WorldText* label;
        Gun_OperationType* door;
        engine::SpriteRenderer* panel;
    };
    Door one{text_1.get(), collider1.get(), sprite1.get()};
    Door two{text_2.get(), collider2.get(), sprite2.get()};
    Door& adds = side == 1 ? two : one;
    Door& multiplies = side == 1 ? one : two;
    setDoor(adds.label, adds.door, adds.panel, type_operation::increase, a, clr2);
    setDoor(multiplies.label, multiplies.door, multiplies.panel, type_operation::multi, m, clr2);
}

void Gun_OperationsTwoDoors::generate_operation() {
    const int r = world().random().range(0, 6);
    const int side = world().random().range(0, 1);
    engine::WorldText* firstLabel = side == 1 ? text_2.get() : text_1.get();
    engine::WorldText* secondLabel = side == 1 ? text_1.get() : text_2.get();
    Gun_OperationType* firstDoor = side == 1 ? collider2.get() : collider1.get();
    Gun_OperationType* secondDoor = side == 1 ? collider1.get() : collider2.get();
    engine::SpriteRenderer* firstPanel = side == 1 ? sprite2.get() : sprite1.get();
    engine::SpriteRenderer* secondPanel = side == 1 ? sprite1.get() : sprite2.get();

    // The patterns: what the first door shows, then what the second one needs.
    static constexpr type_operation kFirst[7] = {type_operation::increase, type_operation::increase,
                                                 type_operation::multi,    type_operation::decrease,
                                                 type_operation::decrease, type_operation::div,
                                                 type_operation::div};
    static constexpr type_operation kSecond[7] = {
        type_operation::multi, type_operation::random,   type_operation::random,
        type_operation::multi, type_operation::increase, type_operation::increase,
        type_operation::multi};
    const type_operation first = kFirst[r];
    setDoor(firstLabel, firstDoor, firstPanel, first, drawOperand(world().random(), first),
            rules::harmful(first) ? clr1 : clr2);
    const type_operation second = kSecond[r];
    if (second == type_operation::random)
        random_generate(secondLabel, secondDoor, secondPanel);
    else
        setDoor(secondLabel, secondDoor, secondPanel, second, drawOperand(world().random(), second),
                clr2);
}

void Gun_OperationsTwoDoors::random_generate(engine::WorldText* label, Gun_OperationType* door,
                                             engine::SpriteRenderer* panel) {
    hiddenDoor(world().random(), label, door, panel, clr3);
}

}  // namespace game
