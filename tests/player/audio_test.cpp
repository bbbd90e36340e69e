/*
 * Checks the sounds that are synthesized from clip names and the mixer that plays them. The first
 * tests follow a name to its kind and then to its samples, which are measured for peak, length,
 * pitch and loop seam. The mixer tests start voices with play and pull output through run, where
 * each call continues from the point the last one reached. The clip returned by ensureClip serves
 * as the reference for what a voice should put out.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "player/audio.h"

using namespace player;

namespace {

// Counts sign changes between neighbours in [from, to), as a rough measure of pitch. Zero counts
// as positive, so -1, 0, 1 is one crossing and not two. to must not exceed the size of s.
int zeroCrossings(const std::vector<float>& s, std::size_t from, std::size_t to) {
    int count = 0;
    for (std::size_t i = from + 1; i < to; ++i)
        count += (s[i - 1] < 0) != (s[i] < 0);
    return count;
}

float seconds(const Clip& clip) {
    return float(clip.samples.size()) / kAudioSampleRate;
}

}  // namespace

TEST(ClipSynthesis, NamesPickTheirSoundByTheFirstMatchingRule) {
    struct Case {
        const char* name;
        ClipKind kind;
    };
    // The last entry fixes the order of the rules: "coin_click" fits both coin and click, and
    // click has to win. "door" fits none of the others and falls back to Tone.
    const Case cases[] = {
        {"ui_click", ClipKind::Click},
        {"CoinPickup", ClipKind::Coin},
        {"tiger_roar", ClipKind::Growl},
        {"wolf-growl", ClipKind::Growl},
        {"cow_moo", ClipKind::Animal},
        {"goat_bleat", ClipKind::Animal},
        {"sheep_baa", ClipKind::Animal},
        {"punch", ClipKind::Thump},
        {"hit_wall", ClipKind::Thump},
        {"big_explosion", ClipKind::Explosion},
        {"typewriter", ClipKind::Tick},
        {"menu_music", ClipKind::Music},
        {"forest_ambient", ClipKind::Music},
        {"engine_loop", ClipKind::Music},
        {"door", ClipKind::Tone},
        {"coin_click", ClipKind::Click},
    };
    for (const Case& c : cases)
        EXPECT_EQ(classifyClip(c.name), c.kind) << c.name;
}

TEST(ClipSynthesis, ClipsAreDeterministicAudibleAndInRange) {
    for (const char* name : {"click", "coin", "roar", "moo", "bleat", "hit", "explosion", "type",
                             "music", "door", "window"}) {
        Clip a = synthesizeClip(name), b = synthesizeClip(name);
        EXPECT_EQ(a.samples, b.samples) << name;
        ASSERT_FALSE(a.samples.empty()) << name;
        float peak = 0;
        for (float v : a.samples)
            peak = std::max(peak, std::fabs(v));
        EXPECT_GT(peak, 0.2f) << name;
        EXPECT_LE(peak, 1.0f) << name;
    }
    EXPECT_NE(synthesizeClip("door").samples, synthesizeClip("window").samples);
    EXPECT_LT(seconds(synthesizeClip("type")), seconds(synthesizeClip("click")) + 0.001f);
    EXPECT_GT(seconds(synthesizeClip("explosion")), 0.5f);
}

TEST(ClipSynthesis, CoinRisesAndMusicLoopsWithoutASeam) {
    Clip coin = synthesizeClip("coin");
    // The first note is measured from the start to 200 samples before the 0.08 second mark, which
    // keeps the change of note out of it. The windows differ in length, so crossings are compared
    // per sample.
    std::size_t split = std::size_t(0.08f * kAudioSampleRate);
    float firstRate = float(zeroCrossings(coin.samples, 0, split - 200)) / float(split - 200);
    float secondRate = float(zeroCrossings(coin.samples, split, split * 2)) / float(split);
    EXPECT_GT(secondRate, firstRate * 1.2f);

    Clip music = synthesizeClip("music");
    EXPECT_TRUE(music.loopsSeamlessly);
    EXPECT_FALSE(coin.loopsSeamlessly);
    // The jump from the last sample back to the first is no bigger than a normal step.
    float seam = std::fabs(music.samples.front() - music.samples.back());
    float biggestStep = 0;
    for (std::size_t i = 1; i < music.samples.size(); ++i) {
        biggestStep = std::max(biggestStep, std::fabs(music.samples[i] - music.samples[i - 1]));
    }
    EXPECT_LE(seam, biggestStep * 1.01f);
}

class MixerTest : public ::testing::Test {
  protected:
    std::vector<float> run(int frames) {
        // 99 is far outside the range of audio, so a frame that mix fails to write shows up in the
        // checks.
        std::vector<float> out(std::size_t(frames), 99.0f);
        mixer.mix(out.data(), frames);
        return out;
    }
    Mixer mixer;
};

TEST_F(MixerTest, OneShotVoicePlaysTheClipScaledThenFallsSilent) {
    const Clip& clip = mixer.ensureClip("coin");
    int length = int(clip.samples.size());
    mixer.setMasterVolume(0.5f);
    mixer.play(3, "coin", 0.8f, 1.0f, false);
    std::vector<float> out = run(length + 100);
    for (int i = 0; i < length; i += 97)
        EXPECT_NEAR(out[i], clip.samples[i] * 0.4f, 1e-5f);
    EXPECT_FALSE(mixer.isPlaying(3));
    for (int i = length; i < length + 100; ++i)
        EXPECT_EQ(out[i], 0.0f);
}

TEST_F(MixerTest, LoopingVoiceWrapsAroundAndStopSilencesIt) {
    const Clip& clip = mixer.ensureClip("click");
    int length = int(clip.samples.size());
    mixer.play(0, "click", 1.0f, 1.0f, true);
    std::vector<float> out = run(length * 2 + 10);
    EXPECT_TRUE(mixer.isPlaying(0));
    // Frame length + 5 is sample 5 of the second pass. The run ends ten frames into the third
    // pass, so the voice must still be playing.
    EXPECT_NEAR(out[length + 5], clip.samples[5], 1e-5f);
    mixer.stop(0);
    for (float v : run(64))
        EXPECT_EQ(v, 0.0f);
}

TEST_F(MixerTest, DoublePitchFinishesInHalfTheTimeAndBadArgumentsAreHarmless) {
    int length = int(mixer.ensureClip("door").samples.size());
    mixer.play(1, "door", 1.0f, 2.0f, false);
    // At pitch 2 each frame uses up two samples. The two extra frames cover the rounding of an odd
    // length: 101 samples give 52 frames, enough for 104.
    run(length / 2 + 2);
    EXPECT_FALSE(mixer.isPlaying(1));

    // Voices run from 0 to kVoices - 1, so these are the nearest invalid numbers on both sides.
    // Voice 1 has already ended, so any sound below could only come from these calls.
    mixer.play(-1, "door", 1, 1, false);
    mixer.play(Mixer::kVoices, "door", 1, 1, false);
    for (float v : run(32))
        EXPECT_EQ(v, 0.0f);
}

TEST_F(MixerTest, VoicesAddUpAndTheSumIsClipped) {
    // Every voice plays the same clip from the same start, so the waves add up in phase and push
    // the sum towards the limit.
    for (int v = 0; v < Mixer::kVoices; ++v)
        mixer.play(v, "music", 1.0f, 1.0f, true);
    float peak = 0;
    for (float v : run(4096))
        peak = std::max(peak, std::fabs(v));
    EXPECT_GT(peak, 0.9f);
    EXPECT_LE(peak, 1.0f);
}
