/*
 * Registers the goat scene's behaviour types with the engine's reflection and adds a reset hook
 * for the state they keep in statics. It has to run before a scene that uses these types by name
 * is loaded.
 */
#include "engine/core/reflection.h"
#include "game/common/run_reset.h"
#include "game/goat/cattle.h"
#include "game/goat/checkpoints.h"
#include "game/goat/game_level_manager.h"
#include "game/goat/goat_ad_rewards.h"
#include "game/goat/loose_props.h"
#include "game/goat/mission_triggers.h"
#include "game/goat/panel_toggle.h"
#include "game/shared/typing_texts.h"

namespace game {

void registerGoatGameplayTypes() {
    using engine::TypeInfo;
    TypeInfo::of<GameLevelManager>();
    TypeInfo::of<Checkpoints>();
    TypeInfo::of<Eat>();
    TypeInfo::of<Fail>();
    TypeInfo::of<FinishLevel4>();
    TypeInfo::of<GetReward>();
    TypeInfo::of<Rampsucces>();
    TypeInfo::of<Rescue>();
    TypeInfo::of<OffCutScene>();
    TypeInfo::of<cattle_controller>();
    TypeInfo::of<cattle_controller_2>();
    TypeInfo::of<PlayerController>();
    TypeInfo::of<Soccerball>();
    TypeInfo::of<PowerUp>();
    TypeInfo::of<PanelToggle>();
    registerGoatRewards();
    // Statics outlive the scene's objects. Without this hook a new run would start with the
    // previous run's manager, taken object, reward pickup and checkpoint number.
    RunReset::add("GameLevelManager", [] {
        GameLevelManager::Ins = {};
        GameLevelManager::p = 0;
        GameLevelManager::TakenObject = {};
        GetReward::Ins = {};
        Checkpoints::no = 0;
    });
}

}  // namespace game
