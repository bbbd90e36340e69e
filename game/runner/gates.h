// The runner's arithmetic gates: one door's operation (Gun_OperationType, on the door's trigger,
// tag "opera"), a single door that may slide (Gun_OperationsOneDoor) and a pair of doors side by
// side of which the squad takes one (Gun_OperationsTwoDoors). Operations are drawn on the gate's
// first frame and never change.
#pragma once

#include "engine/core/reflection.h"
#include "engine/graphics/renderers.h"
#include "engine/ui/widgets.h"
#include "game/runner/runner_rules.h"

namespace game {

class Gun_Player;

class Gun_OperationType : public engine::Behaviour {
    MENAGERIE_BEHAVIOUR(Gun_OperationType)

    type_operation type = type_operation::increase;
    int number = 1;
    bool active = false;  // set on the door's first frame, cleared once it or its twin applies
    engine::Ref<Gun_OperationType> other_collider;

    static void describe(engine::TypeBuilder<Gun_OperationType>& t);
    void onFirstFrame() override;

    // The squad ran through this door.
    void apply(Gun_Player& squad);
};

// The colours both gate kinds share; content writes them only where a gate differs.
struct GateLook {
    engine::Color clr1{217 / 255.0f, 69 / 255.0f, 63 / 255.0f, 1};  // "#d9453f" subtract and divide
    engine::Color clr2{53 / 255.0f, 178 / 255.0f, 90 / 255.0f, 1};  // "#35b25a" add and multiply
    engine::Color clr3{63 / 255.0f, 127 / 255.0f, 224 / 255.0f, 1};  // "#3f7fe0" hidden
};

class Gun_OperationsOneDoor : public engine::Behaviour {
    MENAGERIE_BEHAVIOUR(Gun_OperationsOneDoor)

    engine::Ref<engine::WorldText> text;
    engine::Ref<Gun_OperationType> collider;
    bool animated = false;
    engine::Vec3 direction{1, 0, 0};
    float speed = 5;  // a sliding door's units a second
    engine::Ref<engine::SpriteRenderer> sprite1;
    engine::Color clr1 = GateLook{}.clr1, clr2 = GateLook{}.clr2, clr3 = GateLook{}.clr3;

    static void describe(engine::TypeBuilder<Gun_OperationsOneDoor>& t);
    void onFirstFrame() override;
    void onFrame() override;

    void generate_operation();
    void random_generate(engine::WorldText* label, Gun_OperationType* door,
                         engine::SpriteRenderer* panel);
};

class Gun_OperationsTwoDoors : public engine::Behaviour {
    MENAGERIE_BEHAVIOUR(Gun_OperationsTwoDoors)

    engine::Ref<engine::WorldText> text_1, text_2;
    engine::Ref<Gun_OperationType> collider1, collider2;
    engine::Ref<engine::SpriteRenderer> sprite1, sprite2;
    engine::Color clr1 = GateLook{}.clr1, clr2 = GateLook{}.clr2, clr3 = GateLook{}.clr3;
    bool is_start_op = false;

    static void describe(engine::TypeBuilder<Gun_OperationsTwoDoors>& t);
    void onFirstFrame() override;

    void start_operation();
    void generate_operation();
    void random_generate(engine::WorldText* label, Gun_OperationType* door,
                         engine::SpriteRenderer* panel);
};

}  // namespace game
