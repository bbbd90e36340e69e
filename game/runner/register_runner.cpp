#include "engine/core/reflection.h"
#include "game/common/run_reset.h"
#include "game/runner/coin_reward.h"
#include "game/runner/enemies.h"
#include "game/runner/game_manager.h"
#include "game/runner/gates.h"
#include "game/runner/gun_cam_follow.h"
#include "game/runner/gun_game_controller.h"
#include "game/runner/gun_manageskin.h"
#include "game/runner/gun_panel.h"
#include "game/runner/gun_pistol.h"
#include "game/runner/gun_player.h"
#include "game/runner/gun_ui_manager.h"
#include "game/runner/menu.h"
#include "game/runner/obstacles.h"
#include "game/runner/runner_ad_rewards.h"
#include "game/runner/skin_stage_camera.h"
#include "game/runner/sound_manager.h"

namespace game {

void registerRunnerTypes() {
    using engine::TypeInfo;
    TypeInfo::of<GameManager>();
    TypeInfo::of<Gun_GameController>();
    TypeInfo::of<Menu>();
    TypeInfo::of<Gun_Player>();
    TypeInfo::of<Gun_Pistol>();
    TypeInfo::of<Gun_Bullet>();
    TypeInfo::of<Gun_CamFollow>();
    TypeInfo::of<Gun_FinalViewTrigger>();
    TypeInfo::of<Gun_OperationType>();
    TypeInfo::of<Gun_OperationsOneDoor>();
    TypeInfo::of<Gun_OperationsTwoDoors>();
    TypeInfo::of<Gun_BarrellObstacle>();
    TypeInfo::of<Gun_WallObstacle>();
    TypeInfo::of<Gun_Enemy>();
    TypeInfo::of<Gun_DevilEnemy>();
    TypeInfo::of<Gun_Car>();
    TypeInfo::of<SoundManager>();
    TypeInfo::of<Gun_UiManager>();
    TypeInfo::of<Gun_manageskin>();
    TypeInfo::of<coinReward>();
    TypeInfo::of<Gun_Panel>();
    TypeInfo::of<SkinStageCamera>();
    registerRunnerRewards();
    // A new run of the app starts with no runner object alive.
    RunReset::add("Runner", [] {
        GameManager::instance = {};
        SoundManager::instance = {};
        Gun_GameController::instance = {};
        coinReward::instance = {};
        Gun_UiManager::instance = {};
        Gun_Player::Ins = {};
        Gun_manageskin::instance = {};
        Gun_Bullet::clearPark();
    });
}

}  // namespace game
