// The small pieces: a melon eaten on contact, a ball kicked free, a power-up that bursts.
#include <gtest/gtest.h>

#include "engine/graphics/model_renderer.h"
#include "engine/physics_components/physics_components.h"
#include "game/goat/loose_props.h"
#include "game/goat/mission_triggers.h"
#include "goat_world.h"

namespace {

// The tests call the handlers directly, without a simulated collision, and fill in only the other
// object. A handler that starts to read more of the contact needs more set here.
engine::Contact touchedBy(engine::GameObject* other) {
    engine::Contact c;
    c.other = other;
    return c;
}

TEST(RollingMelon, OnlyTheGoatEatsItAndItIsGoneTwoSecondsLater) {
    GoatWorld g;
    engine::GameObject& melon = g.make("Melon");
    auto& look = melon.add<engine::ModelRenderer>();  // drawn and shaped as the level's melon
    auto& ball = melon.add<engine::SphereCollider>();
    auto& body = melon.add<engine::Rigidbody>();
    engine::GameObject& juice = g.make("Juice", &melon);
    juice.setActive(false);
    auto& eat = melon.add<game::Eat>();

    engine::GameObject& stranger = g.make("Rival");
    eat.onCollisionEnter(touchedBy(&stranger));
    EXPECT_TRUE(look.enabled());

    eat.onCollisionEnter(touchedBy(g.goat));
    EXPECT_TRUE(juice.activeSelf());
    EXPECT_TRUE(body.isKinematic);
    EXPECT_FALSE(look.enabled()) << "eaten: out of sight";
    EXPECT_FALSE(ball.enabled()) << "eaten: out of the way";
    g.seconds(1.9);
    EXPECT_TRUE(melon.activeSelf());
    g.seconds(0.2);
    EXPECT_FALSE(melon.activeSelf());
}

TEST(Ball, OnlySomethingOnTheKickLayerSetsItFree) {
    GoatWorld g;
    engine::GameObject& ball = g.make("Ball");
    auto& body = ball.add<engine::Rigidbody>();
    body.constraints = {"all"};
    auto& kick = ball.add<game::Soccerball>();
    // Gives the new component a frame before its first contact.
    g.world->tick();

    engine::GameObject& walker = g.make("Walker");
    kick.onCollisionEnter(touchedBy(&walker));
    EXPECT_EQ(body.constraints, std::vector<std::string>{"all"});

    engine::GameObject& boot = g.make("Boot");
    // The layer decides: neither the walker nor the boot has been given a tag.
    boot.setLayer(game::Soccerball::kKickLayer);
    kick.onCollisionEnter(touchedBy(&boot));
    EXPECT_TRUE(body.constraints.empty());
}

TEST(PowerUpPickup, APlayerTaggedVisitorRemovesIt) {
    GoatWorld g;
    engine::GameObject& power = g.make("PowerUp");
    auto& pickup = power.add<game::PowerUp>();
    pickup.onTriggerEnter(touchedBy(g.goat));  // the goat is tagged "Animal", not "Player"
    g.world->tick();
    EXPECT_FALSE(power.destroying());

    engine::GameObject& player = g.make("Hero");
    player.setTag("Player");
    pickup.onTriggerEnter(touchedBy(&player));
    // Checked without a tick in between, so the handler itself must request the removal.
    EXPECT_TRUE(power.destroying());
}

}  // namespace
