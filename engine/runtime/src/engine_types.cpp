// Every component type of the engine's modules, described up front so that content can name
// them before any code has touched them.
#include "engine/animation/animator.h"
#include "engine/animation/clip_player.h"
#include "engine/audio/audio.h"
#include "engine/content/scene_switch.h"
#include "engine/core/reflection.h"
#include "engine/graphics/graphics.h"
#include "engine/navigation_components/navigation.h"
#include "engine/physics_components/physics_components.h"
#include "engine/ui/ui.h"

namespace engine {

void registerEngineComponentTypes() {
    TypeInfo::of<SceneSwitch>();
    TypeInfo::of<Animator>();
    TypeInfo::of<ClipPlayer>();
    TypeInfo::of<AudioSource>();
    TypeInfo::of<Camera>();
    TypeInfo::of<MeshRenderer>();
    TypeInfo::of<ModelRenderer>();
    TypeInfo::of<SpriteRenderer>();
    TypeInfo::of<TerrainRenderer>();
    TypeInfo::of<ParticleEffect>();
    TypeInfo::of<TerrainObject>();
    TypeInfo::of<BoxCollider>();
    TypeInfo::of<SphereCollider>();
    TypeInfo::of<CapsuleCollider>();
    TypeInfo::of<MeshCollider>();
    TypeInfo::of<CharacterMover>();
    TypeInfo::of<TerrainCollider>();
    TypeInfo::of<Rigidbody>();
    registerNavigationTypes();
    TypeInfo::of<UiRect>();
    TypeInfo::of<Canvas>();
    TypeInfo::of<Label>();
    TypeInfo::of<Image>();
    TypeInfo::of<Button>();
    TypeInfo::of<PressRelease>();
    TypeInfo::of<KeyRelay>();
    TypeInfo::of<Thumbstick>();
    TypeInfo::of<ControlHelp>();
    TypeInfo::of<KeyShortcut>();
    TypeInfo::of<KeyToggle>();
    TypeInfo::of<Slider>();
    TypeInfo::of<WorldText>();
}

}  // namespace engine
