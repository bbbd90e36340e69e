#include "engine/core/reflection.h"
#include "game/packages/animal_controller.h"
#include "game/packages/camera_rig.h"
#include "game/packages/drag_turn.h"
#include "game/packages/minimap.h"
#include "game/packages/path_follower.h"
#include "game/packages/projectile.h"
#include "game/packages/projectile_launcher.h"
#include "game/packages/run_walk_buttons.h"

namespace game {

void registerPackageTypes() {
    using engine::TypeInfo;
    TypeInfo::of<AnimalController>();
    TypeInfo::of<ProjectileLauncher>();
    TypeInfo::of<Projectile>();
    TypeInfo::of<MinimapItem>();
    TypeInfo::of<MinimapRenderer>();
    TypeInfo::of<PathFollower>();
    TypeInfo::of<CameraRig>();
    TypeInfo::of<DragTurn>();
    TypeInfo::of<RunWalkButtons>();
}

}  // namespace game
