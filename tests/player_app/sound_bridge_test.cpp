// The engine's logical voices mirrored on the sound device (here an unopened one: the mixer
// still keeps its voices, it just sends them nowhere).
#include <gtest/gtest.h>

#include <memory>

#include "bridges.h"
#include "engine/audio/audio.h"

namespace {

class SoundBridgeTest : public ::testing::Test {
  protected:
    void SetUp() override {
        audio = &world.addService(std::make_unique<engine::AudioSystem>());
        audio->setClipSeconds("moo", 10);
        audio->setClipSeconds("coin", 10);
    }
    engine::AudioSource& source(const char* name, const char* clip) {
        auto& s = world.createObject(name).add<engine::AudioSource>();
        s.setClip(clip);
        return s;
    }
    int playingCount() const {
        int n = 0;
        for (int v = 0; v < player::Mixer::kVoices; ++v)
            n += out.isPlaying(v);
        return n;
    }

    engine::World world;
    engine::AudioSystem* audio = nullptr;
    player::AudioOut out;
    app::SoundBridge bridge{out};
};

TEST_F(SoundBridgeTest, NewVoicesStartOnTheirOwnDeviceVoiceAndEndedOnesStop) {
    engine::AudioSource& moo = source("Cow", "moo");
    engine::AudioSource& coin = source("Coin", "coin");
    world.tick();
    moo.play();
    coin.play();
    bridge.update(world);
    EXPECT_EQ(playingCount(), 2);

    moo.stop();
    bridge.update(world);
    EXPECT_EQ(playingCount(), 1);

    // Updating again with nothing new changes nothing (no restart of the running voice).
    bridge.update(world);
    EXPECT_EQ(playingCount(), 1);
}

TEST_F(SoundBridgeTest, MoreVoicesThanTheDeviceHasLeaveTheExtraOnesSilentWithoutHarm) {
    world.tick();
    for (int i = 0; i < player::Mixer::kVoices + 4; ++i)
        source("Source", "moo").play();
    bridge.update(world);
    EXPECT_EQ(playingCount(), player::Mixer::kVoices);
}

}  // namespace
