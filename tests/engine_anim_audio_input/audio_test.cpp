// Audio sources and the voices the system keeps for them, headless.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "engine/audio/audio.h"
#include "engine/base/log.h"
#include "field_filling.h"
#include "support/log_capture.h"

using namespace engine;

namespace {

using menagerie::testing::logLinesWith;

// A world with an audio system and one source, set to a half-second clip. The world owns the
// service and the objects, and the system is added before the source so that the source can find
// it.
struct AudioTest : ::testing::Test {
    World world;
    AudioSystem& audio = world.addService(std::make_unique<AudioSystem>());
    GameObject& speaker = world.createObject("speaker");
    AudioSource& source = speaker.add<AudioSource>();

    void SetUp() override {
        ASSERT_TRUE(audio
                        .loadClips(Json::parse(R"({"moo": {"seconds": 0.5},
                                                     "bell": {"seconds": 2}})"))
                        .status.ok());
        source.setClip("moo");
    }
    // Frames until the main voice stops, up to `limit`.
    int framesUntilSilent(int limit = 600) {
        // Returns the number of the tick that ended the voice, counting from 1, or -1 if it was
        // still playing at the limit. The limit keeps a voice that does not end from hanging the
        // test.
        for (int f = 1; f <= limit; ++f) {
            world.tick();
            if (!source.isPlaying()) return f;
        }
        return -1;
    }
};

}  // namespace

TEST_F(AudioTest, AVoiceStopsAfterItsClipLengthDividedByPitch) {
    struct Case {
        float pitch;
        float timeScale;
        int frames;
    };
    // 0.5 s at 60 frames a second; playback runs in real time, so a paused game still finishes.
    const Case cases[] = {{1, 1, 30}, {2, 1, 15}, {0.5f, 1, 60}, {1, 0, 30}};
    for (const Case& c : cases) {
        source.pitch = c.pitch;
        world.time().timeScale = c.timeScale;
        source.play();
        EXPECT_TRUE(source.isPlaying());
        EXPECT_EQ(framesUntilSilent(), c.frames) << "pitch " << c.pitch << " scale " << c.timeScale;
        // A finished voice is removed from the list, so the next case starts with none.
        EXPECT_EQ(audio.voiceCount(), 0u);
    }
}

TEST_F(AudioTest, PlayRestartsTheMainVoiceAndStopEndsIt) {
    source.play();
    for (int i = 0; i < 20; ++i)
        world.tick();
    // The second play() replaces the voice and does not add one. It starts again from 0 and so
    // lasts the full 30 frames, not the 10 that were left.
    source.play();
    ASSERT_EQ(audio.voiceCount(), 1u);
    EXPECT_EQ(audio.voices()[0].position, 0);
    EXPECT_EQ(framesUntilSilent(), 30);

    source.play();
    world.tick();
    source.stop();
    EXPECT_FALSE(source.isPlaying());
    EXPECT_EQ(audio.voiceCount(), 0u);
}

TEST_F(AudioTest, AOneShotPlaysOnTopAndOutlivesStop) {
    source.play();
    source.playOneShot("bell", 0.5f);
    ASSERT_EQ(audio.voiceCount(), 2u);
    EXPECT_TRUE(source.isPlaying());  // the one-shot did not replace the main voice
    source.stop();
    ASSERT_EQ(audio.voiceCount(), 1u);
    EXPECT_EQ(audio.voices()[0].clip, "bell");
    EXPECT_FALSE(source.isPlaying());  // a one-shot is not the main voice
    // The two-second bell lasts 120 frames: it is still there after 119 and gone after one more.
    for (int i = 0; i < 119; ++i)
        world.tick();
    EXPECT_EQ(audio.voiceCount(), 1u);
    world.tick();
    EXPECT_EQ(audio.voiceCount(), 0u);
}

TEST_F(AudioTest, ALoopingVoiceKeepsPlayingAndWrapsItsPosition) {
    source.loop = true;
    source.play();
    for (int i = 0; i < 45; ++i)
        world.tick();
    ASSERT_TRUE(source.isPlaying());
    // 45 frames are 0.75 seconds; taking off one 0.5-second clip length leaves 0.25.
    EXPECT_NEAR(audio.voices()[0].position, 0.25, 1e-4);
    EXPECT_TRUE(audio.voices()[0].loop);
}

TEST_F(AudioTest, ADisabledOrInactiveSourceIsSilentAndDisablingStopsItsVoices) {
    source.setEnabled(false);
    // A play request on a disabled source is dropped, not kept until it is enabled.
    source.play();
    source.playOneShot("bell");
    EXPECT_EQ(audio.voiceCount(), 0u);

    source.setEnabled(true);
    speaker.setActive(false);
    source.play();
    EXPECT_EQ(audio.voiceCount(), 0u);

    speaker.setActive(true);
    source.play();
    source.playOneShot("bell");
    EXPECT_EQ(audio.voiceCount(), 2u);
    // Disabling ends one-shots as well, whereas stop() leaves them playing.
    source.setEnabled(false);
    EXPECT_EQ(audio.voiceCount(), 0u);
    EXPECT_FALSE(source.isPlaying());
}

TEST_F(AudioTest, ADestroyedSourceTakesItsVoicesWithIt) {
    // A looping voice does not end by itself, so its absence below can only come from the
    // destroyed source.
    source.loop = true;
    source.play();
    world.destroy(speaker);
    world.tick();
    EXPECT_EQ(audio.voiceCount(), 0u);
}

TEST_F(AudioTest, PlayOnAwakePlaysWhenTheSourceIsEnabled) {
    world.beginBatch();  // as content does: fields are filled before the source wakes
    auto& radio = world.createObject("radio").add<AudioSource>();
    ASSERT_EQ(testing_support::fill(radio, {{"clip", "bell"}, {"playOnAwake", true}}), "");
    EXPECT_FALSE(radio.isPlaying());
    // Closing the batch wakes the source, which then starts with its clip already filled in.
    // Without the batch it would wake before playOnAwake was set.
    world.endBatch();
    EXPECT_TRUE(radio.isPlaying());
    radio.setEnabled(false);
    // The sound starts each time the source is enabled, not just the first time.
    radio.setEnabled(true);
    EXPECT_TRUE(radio.isPlaying());
}

TEST_F(AudioTest, WiredPlayAndStopOperationsDriveTheSource) {
    // Operations are called by name, as wired content does, and call() returns true when it has
    // run one.
    EXPECT_TRUE(source.call("Play"));
    EXPECT_TRUE(source.isPlaying());
    EXPECT_TRUE(source.call("Stop"));
    EXPECT_FALSE(source.isPlaying());
}

TEST_F(AudioTest, VoicesCarryTheSourceVolumeTimesMasterAndTheSourcePlace) {
    speaker.setPosition({1, 2, 3});
    source.volume = 0.8f;
    source.spatial = true;
    source.play();
    source.playOneShot("bell", 0.5f);
    audio.setMasterVolume(0.5f);
    auto voices = audio.voices();
    ASSERT_EQ(voices.size(), 2u);
    // 0.8 source x 0.5 master = 0.4. The one-shot also has its own 0.5, giving 0.2.
    EXPECT_FLOAT_EQ(voices[0].volume, 0.4f);
    EXPECT_FLOAT_EQ(voices[1].volume, 0.2f);
    EXPECT_EQ(voices[0].source, source.handle());
    EXPECT_TRUE(voices[0].spatial);
    EXPECT_EQ(voices[0].worldPosition, (Vec3{1, 2, 3}));
    source.volume = 0.1f;  // a fade on the source reaches a voice already playing
    EXPECT_FLOAT_EQ(audio.voices()[0].volume, 0.05f);
    // The master volume is capped at 1.
    audio.setMasterVolume(2);
    EXPECT_EQ(audio.masterVolume(), 1);
    audio.setMasterVolume(0);
    EXPECT_EQ(audio.voices()[0].volume, 0);
    EXPECT_TRUE(source.isPlaying());  // muted is still playing
}

TEST_F(AudioTest, AnUnknownClipPlaysForOneSecondWithOneWarning) {
    log().clearRecent();
    source.setClip("unheard_of_clip");
    source.play();
    // An unknown clip is treated as one second long, 60 frames, so whatever waits for the sound to
    // end still moves on.
    EXPECT_EQ(framesUntilSilent(), 60);
    source.play();
    source.playOneShot("unheard_of_clip");
    // The clip was started three times, as main voice and as one-shot, but is reported once.
    EXPECT_EQ(logLinesWith("unheard_of_clip"), 1);
}

TEST_F(AudioTest, BadClipEntriesAreNamedAndTheGoodOnesStillLoad) {
    // One good entry, one whose length is text, and one without a length. The load reports failure
    // yet keeps the good entry, so loaded is 1.
    auto result = audio.loadClips(Json::parse(R"({"baa": {"seconds": 0.75},
                                                   "oink": {"seconds": "long"},
                                                   "neigh": {}})"));
    EXPECT_FALSE(result.status.ok());
    EXPECT_NE(result.status.message().find("neigh"), std::string::npos) << result.status.message();
    EXPECT_EQ(result.loaded, 1);
    EXPECT_EQ(audio.clipSeconds("baa"), 0.75);
    EXPECT_TRUE(audio.hasClip("moo"));  // earlier clips are kept

    // The clip list must be a JSON object of names; an array is refused.
    EXPECT_FALSE(audio.loadClips(Json::array()).status.ok());
    auto missing = audio.loadClipsFile("/nonexistent/clips.json");
    EXPECT_FALSE(missing.status.ok());
    EXPECT_NE(missing.status.message().find("could not open"), std::string::npos);
}

TEST(AudioWithoutSystem, ASourceInAWorldWithNoAudioSystemStaysSilentSafely) {
    World world;
    auto& source = world.createObject("s").add<AudioSource>();
    // With no system to play it, the source accepts each call and simply does not count as
    // playing.
    source.setClip("moo");
    source.play();
    source.playOneShot("moo");
    world.tick();
    EXPECT_FALSE(source.isPlaying());
}
