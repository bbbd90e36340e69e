/*
 * Makes the family part's component types known to the reflection system and hooks its shared
 * instances into the run reset. Each type is registered by asking for its TypeInfo, the rewards
 * follow through their own function, and the reset step is stored for later.
 */
#include "engine/core/reflection.h"
#include "game/common/run_reset.h"
#include "game/family/companions.h"
#include "game/family/cutscene_manager.h"
#include "game/family/family_videos.h"
#include "game/family/followers.h"
#include "game/family/gamemanager_porani.h"
#include "game/family/main_manager.h"
#include "game/family/prey.h"
#include "game/family/story_goals.h"
#include "game/family/waypoints.h"

namespace game {

void registerFamilyTypes() {
    using engine::TypeInfo;
    TypeInfo::of<gamemanager_porani>();
    TypeInfo::of<cutscenemanager_gamemanager>();
    TypeInfo::of<agecutscene_sound>();
    TypeInfo::of<image_counter_controller>();
    TypeInfo::of<image_caption>();
    TypeInfo::of<final_trigger>();
    TypeInfo::of<meat_collection>();
    TypeInfo::of<level10winer>();
    TypeInfo::of<DestructibleObject>();
    TypeInfo::of<story_checkpoint>();
    TypeInfo::of<waypoints>();
    TypeInfo::of<waypoint_mover>();
    TypeInfo::of<mother_mover>();
    TypeInfo::of<race_tiger>();
    TypeInfo::of<tiger_race_9>();
    TypeInfo::of<family6_controller>();
    TypeInfo::of<family_walker>();
    TypeInfo::of<family7_child_controller>();
    TypeInfo::of<Player_movement_controller>();
    TypeInfo::of<sheep_controller_3>();
    TypeInfo::of<sheep_controller_8>();
    TypeInfo::of<horse_mover>();
    TypeInfo::of<horse_mover_random>();
    TypeInfo::of<pig_controller>();
    TypeInfo::of<rinocontroller>();
    TypeInfo::of<main_manager>();
    TypeInfo::of<Loading>();
    TypeInfo::of<timed_hide>();
    registerFamilyRewards();
    // The instance references are static and outlive the objects they point to, so a reset must
    // empty them. final_trigger::onFirstFrame, for one, claims the place only while it is empty. A
    // further class with such a static instance needs its own line here.
    RunReset::add("family", [] {
        gamemanager_porani::instance = {};
        cutscenemanager_gamemanager::instance = {};
        final_trigger::instance = {};
        main_manager::instance = {};
    });
}

}  // namespace game
