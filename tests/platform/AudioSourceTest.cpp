/*
 * Drives an AudioSource with frames and reads the outcome from a recording output instead of a
 * sound device. played() collects the sounds that were started and Sounding() holds those running
 * now, so a test can tell a sound that goes on from one started again. New values for loop, volume
 * and mute reach a running sound when the next frame runs, while Play, Pause, Stop and
 * deactivation show at once.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/RecordingAudioOutput.h"
#include "platform/runtime/ComponentRegistry.h"
#include "support/TestApp.h"

namespace folimo {
namespace {

// Silence at 1000 samples per second, so 0.5 s is 500 values.
std::shared_ptr<AudioClip> Clip(const char* name, double seconds) {
    constexpr int kRate = 1000;
    return AudioClip::Create(name, std::vector<std::int16_t>(static_cast<std::size_t>(seconds * kRate)), 1, kRate);
}

class AudioSourceTest : public test::TestApp {
protected:
    // The recording output is installed before the source exists. The runtime takes it over
    // through the unique_ptr, and the fixture keeps only a reference.
    AudioSourceTest() : output(rt().InstallService<AudioOutput>(std::make_unique<RecordingAudioOutput>())) {
        source = rt().Scene().CreateChild("Sound")->AddComponent<AudioSource>();
        RunFrames(1);
    }

    RecordingAudioOutput& output;
    AudioSource* source = nullptr;
};

TEST_F(AudioSourceTest, PlayOneShotRecordsTheClipAndEndsWithIt) {
    source->volume = 0.5f;
    source->PlayOneShot(Clip("ding", 0.5), 0.5f);
    ASSERT_EQ(output.played().size(), 1u);
    EXPECT_EQ(output.played()[0].clip, "ding");
    // Source volume times the volume of the call: 0.5 * 0.5 = 0.25.
    EXPECT_FLOAT_EQ(output.played()[0].volume, 0.25f);
    EXPECT_FALSE(output.played()[0].loop);
    EXPECT_EQ(source->clip, nullptr);
    EXPECT_TRUE(source->isPlaying());

    // At 60 frames per second 0.5 s lasts 30 frames: after 29 the clip still sounds, and the next
    // frame ends it.
    RunFrames(29);
    EXPECT_TRUE(source->isPlaying());
    EXPECT_EQ(output.Sounding().size(), 1u);
    RunFrames(1);
    EXPECT_FALSE(source->isPlaying());
    EXPECT_TRUE(output.Sounding().empty());
}

TEST_F(AudioSourceTest, ALoopingSourceKeepsPlayingAcrossFramesUntilStop) {
    source->clip = Clip("bgm", 0.5);
    source->loop = true;
    source->Play();
    Advance(2.1);
    EXPECT_TRUE(source->isPlaying());
    // 2.1 s are four passes of 0.5 s plus 0.1 s, and all the passes count as one start.
    EXPECT_NEAR(source->time(), 0.1, 1e-6);
    EXPECT_EQ(output.played().size(), 1u);
    ASSERT_EQ(output.Sounding().size(), 1u);
    EXPECT_TRUE(output.Sounding()[0].loop);

    source->Stop();
    EXPECT_FALSE(source->isPlaying());
    EXPECT_EQ(source->time(), 0);
    EXPECT_TRUE(output.Sounding().empty());
    RunFrames(10);
    EXPECT_EQ(output.played().size(), 1u);
}

TEST_F(AudioSourceTest, APlayedClipRunsOnTheUnscaledClockAndEnds) {
    // Stops the scaled clock; a source that followed it would stay at 0 below.
    Time::SetTimeScale(0);
    source->clip = Clip("voice", 1.0);
    source->Play();
    Advance(0.5);
    EXPECT_NEAR(source->time(), 0.5, 1e-6);
    // Playing again replaces the running sound: two starts are recorded, but one sounds.
    source->Play();
    EXPECT_EQ(source->time(), 0);
    EXPECT_EQ(output.Sounding().size(), 1u);
    Advance(1.0);
    EXPECT_FALSE(source->isPlaying());
    EXPECT_TRUE(output.Sounding().empty());
    EXPECT_EQ(output.played().size(), 2u);
}

TEST_F(AudioSourceTest, APausedClipGoesOnWhereItWasHeld) {
    source->clip = Clip("voice", 1.0);
    source->Play();
    Advance(0.25);
    source->Pause();
    EXPECT_FALSE(source->isPlaying());
    EXPECT_TRUE(output.Sounding().empty());
    Advance(2);
    ASSERT_TRUE(source->UnPause());
    ASSERT_EQ(output.Sounding().size(), 1u);
    EXPECT_NEAR(output.Sounding()[0].startTime, 0.25, 1e-6);
    // 0.25 s + 0.8 s passes the end at 1.0 s, while a clip begun again would still have 0.2 s to
    // go.
    Advance(0.8);
    EXPECT_FALSE(source->isPlaying()) << "the rest of the clip, not the whole";
    EXPECT_FALSE(source->UnPause()) << "nothing is held any more";

    source->Play();
    source->Pause();
    source->Stop();
    EXPECT_FALSE(source->UnPause()) << "a stop forgets the held place";
}

TEST_F(AudioSourceTest, LoopVolumeAndMuteChangesReachTheSound) {
    source->clip = Clip("bgm", 1.0);
    source->Play();
    Advance(0.25);
    source->loop = true;
    source->volume = 0.4f;
    RunFrames(1);
    ASSERT_EQ(output.Sounding().size(), 1u);
    EXPECT_TRUE(output.Sounding()[0].loop);
    EXPECT_NEAR(output.Sounding()[0].startTime, 0.25 + 1.0 / 60, 1e-6);  // the change lands in the next frame
    EXPECT_FLOAT_EQ(output.Sounding()[0].volume, 0.4f);

    // Mute silences the sound but leaves volume as set, so 0.4 returns without being assigned
    // again.
    source->mute = true;
    RunFrames(1);
    EXPECT_FLOAT_EQ(output.Sounding()[0].volume, 0.0f);
    source->mute = false;
    RunFrames(1);
    EXPECT_FLOAT_EQ(output.Sounding()[0].volume, 0.4f);
    Advance(3);
    EXPECT_TRUE(source->isPlaying());
}

TEST_F(AudioSourceTest, AnInactiveSourcePlaysNothingAndStopsWhenDisabled) {
    source->clip = Clip("bgm", 1.0);
    source->loop = true;
    source->Play();
    source->node()->SetActive(false);
    EXPECT_FALSE(source->isPlaying());
    EXPECT_TRUE(output.Sounding().empty());

    // Neither call may reach the output, so the count stays at the one start made while active.
    source->Play();
    source->PlayOneShot(Clip("ding", 0.1));
    EXPECT_EQ(output.played().size(), 1u);
    EXPECT_TRUE(log.Contains("ignored: the source is disabled or inactive"));

    source->node()->SetActive(true);
    source->clip = nullptr;
    source->Play();
    EXPECT_TRUE(log.Contains("ignored: there is no clip"));
    EXPECT_FALSE(source->isPlaying());
}

TEST_F(AudioSourceTest, LayoutsCanCreateItAndCopiesKeepSettingsOnly) {
    auto made = ComponentRegistry::Global().Create("AudioSource");
    ASSERT_NE(dynamic_cast<AudioSource*>(made.get()), nullptr);

    source->clip = Clip("bgm", 1.0);
    source->loop = true;
    source->volume = 0.3f;
    source->Play();
    Node* copy = Node::Instantiate(*source->node());
    auto* copied = copy->GetComponent<AudioSource>();
    ASSERT_NE(copied, nullptr);
    // The copy shares the clip object but not the state of playing: the original sounds and the
    // copy is silent.
    EXPECT_EQ(copied->clip, source->clip);
    EXPECT_TRUE(copied->loop);
    EXPECT_FLOAT_EQ(copied->volume, 0.3f);
    EXPECT_FALSE(copied->isPlaying());
}

}  // namespace
}  // namespace folimo
