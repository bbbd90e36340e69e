// Gun_Player: the runner's squad. One moving body carrying a fixed set of member slots; how many
// members show follows the squad count, which the gates change. It runs forward on its own,
// steers by dragging, loses on an obstacle, an active boss or a count of zero after a harmful
// door, and after the finish counts down to the win while the car escapes.
#pragma once

#include <vector>

#include "engine/content/content_library.h"
#include "engine/core/reflection.h"
#include "engine/graphics/camera.h"
#include "engine/physics_components/physics_components.h"

namespace game {

class Gun_Car;

class Gun_Player : public engine::Behaviour {
    MENAGERIE_BEHAVIOUR(Gun_Player)

    static engine::Ref<Gun_Player> Ins;
    float speed_player = 12;
    float horizontal_speed = 1.5f;
    engine::Ref<engine::Rigidbody> rb;
    engine::Vec2 presspos, actualpos;
    int counter = 1;
    float final_counter = 0;
    engine::Ref<Gun_Car> car_final;
    bool gamerun = false;
    bool is_final = false;
    engine::ObjectRef pistols_parent;
    std::vector<engine::ObjectRef> pistols;
    std::vector<engine::TemplateRef> weapons;
    engine::Ref<engine::Camera> _cam;
    std::vector<engine::Color> bg_color;
    engine::ObjectRef go;

    static void describe(engine::TypeBuilder<Gun_Player>& t);

    void onFirstFrame() override;
    void onPhysicsStep() override;
    void onFrame() override;
    void onTriggerEnter(const engine::Contact& contact) override;

    void Game_Run();
    void instantiate_weapons();
    void manage_pistols();
    void pistols_visible();
    void All_Dead();
    void Off_Player(bool active);

    // Stops the squad where it is: velocity zero, the run off.
    void stopRun();
    // The number of members shown now.
    int shownMembers() const;

  private:
    void showMember(int i, bool shown);
    void setRun(int i, bool run);
    void steer();
};

}  // namespace game
