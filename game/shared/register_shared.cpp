#include "engine/core/reflection.h"
#include "game/common/run_reset.h"
#include "game/shared/attacker_general.h"
#include "game/shared/camera_rotation_mainmenu.h"
#include "game/shared/hit_feedback.h"
#include "game/shared/typing_texts.h"

namespace game {

void registerSharedTypes() {
    using engine::TypeInfo;
    TypeInfo::of<TypingText>();
    TypeInfo::of<texttyper>();
    TypeInfo::of<Typing>();
    TypeInfo::of<Camera_Rotation_mainmenu>();
    TypeInfo::of<Attacker_general>();
    TypeInfo::of<FloatingText>();
    TypeInfo::of<HitShake>();
    TypeInfo::of<StrikeMarker>();
    TypeInfo::of<StrikeReach>();
    RunReset::add("TypingText", [] { TypingText::ins = {}; });
}

}  // namespace game
