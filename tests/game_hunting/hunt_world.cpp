/*
 * Builds a complete hunting scene in memory and drives it by hand. The constructor sets up the
 * services, the player and the manager inside one batch and runs a first frame; the animal
 * builders later add wild animals in batches of their own. Tests then move time only through
 * frames and seconds, and read the result from the meter, the health bars or the animators. The
 * world owns every object, so the pointers kept beside it are plain views.
 */
#include "hunt_world.h"

#include "engine/animation/animator.h"
#include "engine/input/input.h"
#include "engine/physics_components/physics_components.h"
#include "engine/runtime/settings_service.h"
#include "engine/settings/settings_store.h"
#include "engine/ui/widgets.h"
#include "game/hunting/gamemanager_open.h"
#include "game/hunting/player_attacks.h"
#include "game/hunting/prey.h"
#include "game/register.h"
#include "game/shared/attacker_general.h"

namespace {
// Appends the parameters with a starting value of 0, which for a bool means false.
void addParameters(engine::Animator& a, std::initializer_list<const char*> bools,
                   std::initializer_list<const char*> ints = {}) {
    for (const char* b : bools)
        a.parameters.push_back({b, engine::ParameterType::Bool, 0});
    for (const char* i : ints)
        a.parameters.push_back({i, engine::ParameterType::Int, 0});
}
}  // namespace

HuntWorld::HuntWorld() {
    game::registerTypes();
    world = std::make_unique<engine::World>();
    // The settings live in memory, so coins and charge counts stored by one test don't reach the
    // next.
    world->addService(std::make_unique<engine::Settings>(engine::SettingsStore::inMemory()));
    world->addService(std::make_unique<engine::PhysicsSystem>());
    world->addService(std::make_unique<engine::Input>());

    // Components are added first and their fields filled afterwards, so the batch stays open until
    // the references between player, manager and panels are all in place.
    world->beginBatch();
    player = &make("Player");
    player->setTag("Animal");
    playerAnimator = &player->add<engine::Animator>();
    addParameters(*playerAnimator, {"hurt", "die"}, {"State", "Mode"});
    playerBody = &player->add<engine::Rigidbody>();
    // With no ground in this world, a kinematic body without gravity keeps the player exactly
    // where a test puts it.
    playerBody->isKinematic = true;
    playerBody->useGravity = false;
    playerBody->constraints = {"rotationX", "rotationY", "rotationZ"};
    bite = &player->add<game::Player_movement_controller_open>();
    bite->animator = playerAnimator;
    bite->rb = playerBody;

    engine::GameObject& root = make("Gamemanager_open");
    manager = &root.add<game::Gamemanager_open>();
    meter = &make("Meter").add<engine::Slider>();
    // The player's meter counts damage upwards: 0 is unhurt and 100 is dead, the reverse of the
    // animals' bars.
    meter->minValue = 0;
    meter->maxValue = 100;
    manager->playerHealth = meter;
    manager->healthPanelslider = &make("MeterCopy").add<engine::Slider>();
    manager->healthPanelslider->maxValue = 100;
    manager->remainingHealthText = &make("RemainingHealth").add<engine::Label>();
    // Each field gets its own object, but all share the name "Panel", so they can be told apart
    // only through the manager's fields.
    for (auto* panel :
         {&manager->hurtImage, &manager->_healthPanel, &manager->_modePanel, &manager->_failedPanel,
          &manager->_pausedPanel, &manager->_freeAttackes, &manager->_pileofGold})
        *panel = &make("Panel");
    manager->differentSounds = &make("Sounds");
    manager->minimap = &make("Map");
    // Panels start hidden, so a test that finds one active knows the manager opened it. The sounds
    // and the map stay active.
    for (auto* panel :
         {&manager->hurtImage, &manager->_healthPanel, &manager->_modePanel, &manager->_failedPanel,
          &manager->_pausedPanel, &manager->_freeAttackes, &manager->_pileofGold})
        (*panel)->setActive(false);
    world->endBatch();
    world->tick();
}

HuntWorld::~HuntWorld() {
    world.reset();
}

engine::GameObject& HuntWorld::make(const std::string& name, engine::GameObject* parent) {
    return world->createObject(name, parent);
}

namespace {
// A full bar that counts down from 100. The child's name must stay "HealthBar", since
// HuntWorld::health finds it by that name.
engine::Slider& healthBar(HuntWorld& w, engine::GameObject& animal) {
    auto& bar = w.make("HealthBar", &animal).add<engine::Slider>();
    bar.minValue = 0;
    bar.maxValue = 100;
    bar.value = 100;
    return bar;
}
// Opens no batch itself: the caller holds one open until it has added the controller and given it
// its bar.
engine::GameObject& wildAnimal(HuntWorld& w, const char* name, engine::Vec3 at) {
    engine::GameObject& o = w.make(name);
    o.setTag("random");
    o.setPosition(at);
    addParameters(o.add<engine::Animator>(), {"run", "attack", "die"});
    o.add<engine::Rigidbody>().isKinematic = true;
    return o;
}
}  // namespace

// damage is what the animal loses to a player's bite, so 100 kills it at once; biteDamage is what
// it adds to the player's meter. The first bite reaches attackRadius, 3 here, and later ones reach
// 4.
game::Attacker_general& HuntWorld::predator(engine::Vec3 at, int damage, int biteDamage) {
    world->beginBatch();
    engine::GameObject& o = wildAnimal(*this, "Predator", at);
    auto& p = o.add<game::Attacker_general>();
    p.health = &healthBar(*this, o);
    p.damage = damage;
    p.biteDamage = biteDamage;
    p.attackRadius = 3;
    p.damageRange = 4;
    world->endBatch();
    return p;
}

game::Runner_general& HuntWorld::runner(engine::Vec3 at) {
    world->beginBatch();
    engine::GameObject& o = wildAnimal(*this, "Runner", at);
    auto& r = o.add<game::Runner_general>();
    r.health = &healthBar(*this, o);
    world->endBatch();
    return r;
}

game::Random_Runner_General& HuntWorld::wanderer(engine::Vec3 at) {
    world->beginBatch();
    engine::GameObject& o = wildAnimal(*this, "Wanderer", at);
    auto& r = o.add<game::Random_Runner_General>();
    r.health = &healthBar(*this, o);
    world->endBatch();
    return r;
}

// Gives -1 when the child or its slider is absent, which no real reading can equal because the
// bars start at 0.
float HuntWorld::health(const engine::GameObject& animal) const {
    const engine::GameObject* bar = animal.findChild("HealthBar");
    const auto* slider = bar ? bar->get<engine::Slider>() : nullptr;
    return slider ? slider->value : -1;
}

// Adding 0.5 before the cast rounds to the nearest frame: a quotient of 149.9999 gives 150 frames,
// not 149. The length is in frames run, so a paused game gets the same number of ticks while its
// play time stands still.
void HuntWorld::seconds(double s) {
    frames(static_cast<int>(s / world->time().frameStep + 0.5));
}

void HuntWorld::frames(int n) {
    for (int i = 0; i < n; ++i)
        world->tick();
}

void HuntWorld::setMode(int mode) {
    playerAnimator->setInteger("Mode", mode);
}

// The mode has to be set before the press and cleared last, or later frames would still show the
// player attacking. The call itself uses up half a second, which tests that add up times must
// count.
void HuntWorld::biteOnce() {
    setMode(1001);
    bite->Attack(true);
    bite->Attack(false);
    seconds(0.5);
    setMode(0);
}
