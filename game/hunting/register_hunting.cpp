/*
 * Registers the hunting world's behaviour types and its rewards with the engine, and adds the
 * reset step that empties the static references some of those types keep.
 */
#include "engine/core/reflection.h"
#include "game/common/run_reset.h"
#include "game/hunting/charge_buttons.h"
#include "game/hunting/gamemanager_open.h"
#include "game/hunting/hunting_rewards.h"
#include "game/hunting/path_and_marker.h"
#include "game/hunting/player_attacks.h"
#include "game/hunting/prey.h"
#include "game/hunting/sounds_shuffel.h"
#include "game/hunting/try_textures_script.h"
#include "game/hunting/world_zones.h"

namespace game {

void registerHuntingTypes() {
    using engine::TypeInfo;
    TypeInfo::of<Gamemanager_open>();
    TypeInfo::of<ModeCollider>();
    TypeInfo::of<pileofcoins>();
    TypeInfo::of<attackesfreeopen>();
    TypeInfo::of<TimeManager_ForCoins>();
    TypeInfo::of<freecash>();
    TypeInfo::of<openworld_gameplay>();
    TypeInfo::of<Sounds_shuffel>();
    TypeInfo::of<TryTexturesScript>();
    TypeInfo::of<Player_movement_controller_open>();
    TypeInfo::of<Attack_controller_Particles_Character>();
    TypeInfo::of<collider_Check>();
    TypeInfo::of<buttonwaitfrontspikes>();
    TypeInfo::of<buttonwaitstonefire>();
    TypeInfo::of<Runner_general>();
    TypeInfo::of<Random_Runner_General>();
    TypeInfo::of<Horse_controller_general>();
    TypeInfo::of<waypoint_openworld>();
    TypeInfo::of<arrow_size>();
    registerHuntingRewards();
    // One entry under the manager's name clears four statics held by four classes.
    // TryTexturesScript::onCreate claims its slot only while that is empty, so a reference left
    // set would keep the next station out. A type that gains such a static needs its own line
    // here.
    RunReset::add("Gamemanager_open", [] {
        Gamemanager_open::instance = {};
        buttonwaitfrontspikes::instance = {};
        buttonwaitstonefire::instance = {};
        TryTexturesScript::instacne = {};
    });
}

}  // namespace game
