/*
 * Runs the sound manager against a recording audio output and a clock moved by hand, so that play
 * order, timing and end actions can be checked exactly. A test starts effects, voice lines or
 * music, advances frames, then compares the clips that reached the output, callback counters or
 * the sources' playing state. Effects replace one another, while a voice line keeps its own timing
 * beside them. Music depends on the saved setting as well as on the event that announces a change.
 */
#include "framework/event/BrenvikEventManager.h"
#include "framework/event/BrenvikEventName.h"
#include "framework/event/CommonEventParams.h"
#include "framework/sound/AudioPathConstants.h"
#include "framework/sound/SoundManager.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/RecordingAudioOutput.h"
#include "shell/app/BrenvikAppSetting.h"
#include "support/AppSceneApp.h"

using namespace folimo;

namespace {

class Sounds : public test::AppSceneApp {
protected:
    // The runtime takes ownership of the output; the member is a plain pointer for reading back
    // what was played. Installing it in the constructor puts it in place before any test body asks
    // for a sound.
    Sounds() { output = &rt().InstallService<AudioOutput>(std::make_unique<RecordingAudioOutput>()); }
    SoundManager& sound() { return *SoundManager::Instance(); }
    std::vector<std::string> Played() const {
        std::vector<std::string> names;
        for (const auto& p : output->played()) names.push_back(p.clip);
        return names;
    }
    // A clip of the given length, made here so its timing is exact.
    static std::shared_ptr<AudioClip> Clip(std::string name, double seconds) {
        // A length of 0.5 gives 500 silent samples at 1000 per second, so the clip lasts exactly
        // half a second. The cast truncates, so lengths should be whole milliseconds.
        return AudioClip::Create(std::move(name), std::vector<std::int16_t>(static_cast<std::size_t>(seconds * 1000)), 1, 1000);
    }
    void SendMusic(bool on) {
        BrenvikEventManager::Instance().SendEventMessage(BrenvikEventName::MusicSetting,
                                                         std::make_shared<CommonBoolDataEventParams>(on));
    }

    RecordingAudioOutput* output = nullptr;
};

TEST_F(Sounds, SecondEffectStopsTheFirstAndOnlyItsEndActionRuns) {
    std::vector<std::string> ended;
    sound().PlayClipByRes(Clip("first", 1.0), false, 1, [&] { ended.push_back("first"); });
    RunFrames(3, 0.1);
    sound().PlayClipByRes(Clip("second", 0.5), false, 1, [&] { ended.push_back("second"); });
    // Two seconds outlast both clips, so an end action surviving from the replaced clip would have
    // shown up by now.
    Advance(2.0, 0.1);
    EXPECT_EQ(ended, std::vector<std::string>{"second"});
    EXPECT_EQ(Played(), (std::vector<std::string>{"first", "second"}));
    sound().StopClip();  // the finished routine cleared itself: nothing left to stop
}

TEST_F(Sounds, TimerTwoPlaysTwiceOneLengthApartThenEnds) {
    int ended = 0;
    sound().PlayClipByRes(Clip("tick", 0.5), false, 2, [&] { ++ended; });
    Advance(0.4, 0.1);
    EXPECT_EQ(output->played().size(), 1u);
    Advance(0.1, 0.1);  // one clip length after the first
    EXPECT_EQ(output->played().size(), 2u);
    EXPECT_EQ(ended, 0);
    // The second play runs from 0.5 s to 1.0 s, and the end action belongs to the whole request,
    // not to a single play.
    Advance(0.5, 0.1);
    EXPECT_EQ(ended, 1);
}

TEST_F(Sounds, MissingClipEndsAtOnceAndIsLookedUpOnce) {
    int ended = 0;
    sound().PlayClipByPath("Sound/not_shipped", false, 1, [&] { ++ended; });
    EXPECT_EQ(ended, 1);
    // Counting from here leaves out what the first lookup logged.
    const auto warnings = log.Lines().size();
    sound().PlayClipByPath("Sound/not_shipped", false, 1, [&] { ++ended; });
    EXPECT_EQ(ended, 2);
    EXPECT_EQ(log.Lines().size(), warnings) << "the empty result is kept, so nothing is looked up again";
    EXPECT_TRUE(Played().empty());
}

TEST_F(Sounds, ShippedEffectPlaysByItsPathInAnyCase) {
    sound().PlayClipByPath(AudioPathConstants::S1, false, 1, nullptr);
    sound().PlayClipByPath("sound/s1", false, 1, nullptr);
    ASSERT_EQ(output->played().size(), 2u);
    EXPECT_EQ(output->played()[0].clip, output->played()[1].clip);
}

TEST_F(Sounds, MusicFollowsTheSwitch) {
    BrenvikAppSetting::Instance().InitAppSetting();  // first start: music on
    RunFrames(1);
    EXPECT_TRUE(sound().sourceBgm->isPlaying());
    // At five seconds the effect cannot run out within the next frame, so its silence must come
    // from the switch.
    sound().PlayClipByRes(Clip("effect", 5.0), false, 1, nullptr);
    BrenvikAppSetting::Instance().SetMusicOffOn(false);
    RunFrames(1);
    EXPECT_FALSE(sound().sourceBgm->isPlaying());
    EXPECT_FALSE(sound().SourceEffect->isPlaying()) << "the effect stops with the music";
    SendMusic(true);  // the switch itself is still off
    RunFrames(1);
    EXPECT_FALSE(sound().sourceBgm->isPlaying());
    BrenvikAppSetting::Instance().SetMusicOffOn(true);
    RunFrames(1);
    EXPECT_TRUE(sound().sourceBgm->isPlaying());
    EXPECT_TRUE(sound().sourceBgm->loop);
}

TEST_F(Sounds, VoiceLineRunsItsEndStepsAfterItsLengthEvenWhenAnEffectFollows) {
    int voiceEnded = 0, effectEnded = 0;
    sound().PlayVoice(Clip("voice", 2.0), nullptr, "talk", [&] { ++voiceEnded; }).Forget();
    RunFrames(2, 0.1);
    sound().PlayClipByRes(Clip("effect", 0.5), false, 1, [&] { ++effectEnded; });
    Advance(0.6, 0.1);
    EXPECT_EQ(effectEnded, 1);
    EXPECT_EQ(voiceEnded, 0);
    // The effect ended inside the first 0.8 s; this brings the total to 2.3 s, past the voice's
    // own 2.0 s.
    Advance(1.5, 0.1);
    EXPECT_EQ(voiceEnded, 1);
}

TEST_F(Sounds, VoiceLineOfAGoneCallerNeverCallsBack) {
    CancellationTokenSource caller;
    int ended = 0;
    sound().PlayVoice(Clip("voice", 1.0), nullptr, "talk", [&] { ++ended; }, caller.Token()).Forget();
    // Cancelled before a frame passes; the two seconds that follow are twice the clip's length,
    // ample time for a stray callback.
    caller.Cancel();
    Advance(2.0, 0.1);
    EXPECT_EQ(ended, 0);
}

}  // namespace
