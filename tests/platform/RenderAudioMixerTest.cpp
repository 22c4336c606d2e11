/*
 * Feeds short hand-written clips to AudioMixer and compares the exact 16-bit samples it writes.
 * Voices are started first and buffers are then pulled with Mix(). A voice keeps its position from
 * one buffer to the next, so the order and the length of the Mix calls decide which samples are
 * expected.
 */
#include <gtest/gtest.h>

#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/render/AudioMixer.h"

namespace folimo {
namespace {

std::shared_ptr<const AudioClip> Clip(std::vector<std::int16_t> samples, int channels = 1, int frequency = 48000) {
    return AudioClip::Create("clip", std::move(samples), channels, frequency);
}

std::shared_ptr<const AudioClip> Constant(std::int16_t value, int frames) {
    return Clip(std::vector<std::int16_t>(static_cast<std::size_t>(frames), value));
}

std::vector<std::int16_t> Mix(AudioMixer& mixer, int frames, int channels = 2) {
    // Filled with -1 so that samples the mixer leaves unwritten show up; silence has to be written
    // as zeros. Mix is told only the frame count, so channels must match the mixer's own or the
    // buffer has the wrong size.
    std::vector<std::int16_t> out(static_cast<std::size_t>(frames) * channels, -1);
    mixer.Mix(out.data(), frames);
    return out;
}

TEST(RenderAudioMixer, VoicesOfEveryChannelAreSummedAtTheirVolumesAndClipped) {
    struct Case {
        const char* what;
        std::int16_t a, b;
        float volumeA, volumeB;
        std::int16_t expected;
    };
    // The first case gives 1000 * 1.0 + 2000 * 0.5 = 2000. Sums of 60000 and -60000 have to stop
    // at the limits of 16 bits, not wrap round.
    const Case cases[] = {
        {"music and an effect", 1000, 2000, 1.0f, 0.5f, 2000},
        {"silenced music under an effect", 1000, -3000, 0.0f, 1.0f, -3000},
        {"too loud together", 30000, 30000, 1.0f, 1.0f, 32767},
        {"too loud below", -30000, -30000, 1.0f, 1.0f, -32768},
    };
    for (const auto& c : cases) {
        AudioMixer mixer(48000, 2);
        mixer.Start({Constant(c.a, 100), 0, c.volumeA, false});
        mixer.Start({Constant(c.b, 100), 0, c.volumeB, false});
        const auto out = Mix(mixer, 10);
        for (std::int16_t s : out) ASSERT_EQ(s, c.expected) << c.what;
    }
}

TEST(RenderAudioMixer, AVoiceEndsWithItsClipUnlessItLoops) {
    const std::vector<std::int16_t> ramp{0, 100, 200, 300, 400};
    AudioMixer mixer(48000, 1);
    mixer.Start({Clip(ramp), 0, 1, false});
    const auto once = Mix(mixer, 8, 1);
    EXPECT_EQ(once, (std::vector<std::int16_t>{0, 100, 200, 300, 400, 0, 0, 0}));
    // The voice is removed in the same buffer in which its clip ran out.
    EXPECT_EQ(mixer.voiceCount(), 0u);

    mixer.Start({Clip(ramp), 0, 1, true});
    EXPECT_EQ(Mix(mixer, 8, 1), (std::vector<std::int16_t>{0, 100, 200, 300, 400, 0, 100, 200}));
    // Eight frames of a five-frame loop end at position 3, so the next buffer starts with 300.
    EXPECT_EQ(Mix(mixer, 3, 1), (std::vector<std::int16_t>{300, 400, 0})) << "it goes on in the next buffer";

    AudioMixer late(48000, 1);
    late.Start({Clip(ramp, 1, 4), 0.5, 1, false});  // 4 frames a second: half a second in is the third frame
    const auto rest = Mix(late, 48000, 1);
    EXPECT_EQ(rest[0], 200);
    // Five frames at 4 a second last 1.25 seconds, so 5.0 lies beyond the end.
    late.Start({Clip(ramp, 1, 4), 5.0, 1, false});
    EXPECT_EQ(late.voiceCount(), 0u) << "a start past the end plays nothing";
}

TEST(RenderAudioMixer, ClipsAreResampledAndSpreadOverTheOutputChannels) {
    AudioMixer stereo(48000, 2);
    // Each output frame moves half a clip frame on: positions 0, 0.5, 1, 1.5 and 2 give 0, 50,
    // 100, 150 and 200, each written to both sides.
    stereo.Start({Clip({0, 100, 200}, 1, 24000), 0, 1, false});
    EXPECT_EQ(Mix(stereo, 5), (std::vector<std::int16_t>{0, 0, 50, 50, 100, 100, 150, 150, 200, 200}))
        << "half the rate: every other frame lies between two of the clip's";

    AudioMixer mono(48000, 1);
    // Each frame holds 1000 and 3000, and one output channel gets their average, 2000.
    mono.Start({Clip({1000, 3000, 1000, 3000}, 2), 0, 1, false});
    EXPECT_EQ(Mix(mono, 2, 1), (std::vector<std::int16_t>{2000, 2000})) << "both sides of a stereo clip";

    AudioMixer sides(48000, 2);
    // Opposite signs show mistakes: mixing the sides would give 0, and swapping them would turn
    // the signs round.
    sides.Start({Clip({1000, -1000}, 2), 0, 1, false});
    EXPECT_EQ(Mix(sides, 1), (std::vector<std::int16_t>{1000, -1000}));
}

TEST(RenderAudioMixer, VolumeChangesAndStopsReachTheNextBuffer) {
    AudioMixer mixer(48000, 1);
    const auto id = mixer.Start({Constant(1000, 1000), 0, 1, false});
    EXPECT_EQ(Mix(mixer, 1, 1)[0], 1000);
    mixer.SetVolume(id, 0.25f);
    EXPECT_EQ(Mix(mixer, 1, 1)[0], 250);
    mixer.Stop(id);
    EXPECT_EQ(Mix(mixer, 1, 1)[0], 0);
    // Stopping twice or setting the volume of an ended voice must be harmless and must not bring
    // it back.
    mixer.Stop(id);
    mixer.SetVolume(id, 1);
    EXPECT_EQ(Mix(mixer, 1, 1)[0], 0) << "an ended voice stays ended";
    EXPECT_NE(mixer.Start({nullptr, 0, 1, false}), id) << "a voice without a clip still gets its own id";
}

}  // namespace
}  // namespace folimo
