/*
 * Encodes short tones, decodes them again and compares length, channel count, frequency and name.
 * WriteTone produces the file, Read returns its bytes, and the same sound then goes through
 * FromFile and FromBytes, which have to agree. Damaged bytes must give a null clip and a log line,
 * and clips built in memory are refused when their numbers do not fit together.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <sndfile.h>

#include "platform/audio/AudioClip.h"
#include "support/TestApp.h"

namespace folimo {
namespace {

using Bytes = std::vector<std::uint8_t>;

// A tone written with libsndfile, which encodes MP3 through LAME.
std::filesystem::path WriteTone(const std::filesystem::path& path, int format, double seconds, int rate, int channels) {
    SF_INFO info{};
    info.samplerate = rate;
    info.channels = channels;
    info.format = format;
    SNDFILE* file = sf_open(path.c_str(), SFM_WRITE, &info);
    EXPECT_NE(file, nullptr) << sf_strerror(nullptr);
    // EXPECT does not leave the function, so a null file has to be caught here before anything is
    // written to it.
    if (!file) return path;
    // A frame holds one sample per channel: 1.5 s at 22050 Hz is 33075 frames, which in stereo
    // makes 66150 values in the buffer.
    const auto frames = static_cast<sf_count_t>(std::lround(seconds * rate));
    std::vector<float> samples(static_cast<std::size_t>(frames * channels));
    for (std::size_t i = 0; i < samples.size(); ++i) samples[i] = 0.4f * std::sin(static_cast<float>(i) * 0.06f);
    sf_writef_float(file, samples.data(), frames);
    sf_close(file);
    return path;
}

Bytes Read(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), {});
}

constexpr int kWav = SF_FORMAT_WAV | SF_FORMAT_PCM_16;
constexpr int kMp3 = SF_FORMAT_MPEG | SF_FORMAT_MPEG_LAYER_III;

class AudioClipDecode : public test::TestApp {};

TEST_F(AudioClipDecode, WavAndMp3ReportTheirLengthChannelsAndFrequency) {
    struct Case {
        const char* file;
        int format;
        int rate;
        int channels;
    };
    const Case cases[] = {{"tone.wav", kWav, 44100, 1},
                          {"stereo.wav", kWav, 22050, 2},
                          {"tone.mp3", kMp3, 44100, 1},
                          {"stereo.mp3", kMp3, 32000, 2}};
    for (const auto& c : cases) {
        const auto path = WriteTone(dataPath() / c.file, c.format, 1.5, c.rate, c.channels);
        for (const auto& clip : {AudioClip::FromFile(path), AudioClip::FromBytes(Read(path), "bytes")}) {
            ASSERT_TRUE(clip) << c.file;
            // MP3 codes sound in blocks of 1152 samples at these rates, about 26 ms at 44100 Hz,
            // so the length need not come back exactly.
            EXPECT_NEAR(clip->length(), 1.5, 0.05) << c.file;
            EXPECT_EQ(clip->channels(), c.channels) << c.file;
            EXPECT_EQ(clip->frequency(), c.rate) << c.file;
            EXPECT_EQ(clip->data().size(), static_cast<std::size_t>(clip->samples() * c.channels)) << c.file;
        }
        EXPECT_EQ(AudioClip::FromFile(path)->name(), path.stem().string());
    }
}

TEST_F(AudioClipDecode, BrokenOrCutShortFilesGiveNoClipAndALogLine) {
    const Bytes mp3 = Read(WriteTone(dataPath() / "t.mp3", kMp3, 1.5, 44100, 1));
    const Bytes wav = Read(WriteTone(dataPath() / "t.wav", kWav, 1.5, 8000, 1));
    struct Case {
        const char* what;
        Bytes bytes;
    };
    // Half an MP3 still holds whole blocks, but it must be refused and not become a shorter clip.
    // The 44 bytes are a WAV header with no samples behind it.
    const Case cases[] = {
        {"empty", {}},
        {"mp3 cut in half", Bytes(mp3.begin(), mp3.begin() + static_cast<long>(mp3.size() / 2))},
        {"mp3 first bytes", Bytes(mp3.begin(), mp3.begin() + 40)},
        {"wav header only", Bytes(wav.begin(), wav.begin() + 44)},
        {"wav header cut", Bytes(wav.begin(), wav.begin() + 30)},
        {"text", {'n', 'o', 't', ' ', 's', 'o', 'u', 'n', 'd'}},
    };
    for (const auto& c : cases) {
        // Each case uses the name "broken", so a line left from the case before would satisfy the
        // check.
        log.Clear();
        EXPECT_EQ(AudioClip::FromBytes(c.bytes, "broken"), nullptr) << c.what;
        EXPECT_TRUE(log.Contains("audio clip broken not loaded")) << c.what << "\n" << log.All();
    }
    EXPECT_EQ(AudioClip::FromFile(dataPath() / "missing.mp3"), nullptr);
}

TEST_F(AudioClipDecode, ClipsMadeInMemoryCheckTheirShape) {
    // 16000 values over 2 channels are 8000 samples per channel, which last 1.0 s at 8000 Hz.
    // Three values cannot be split over 2 channels, and with zero channels or a zero frequency no
    // length can be worked out.
    auto clip = AudioClip::Create("beep", std::vector<std::int16_t>(8000 * 2), 2, 8000);
    ASSERT_TRUE(clip);
    EXPECT_EQ(clip->samples(), 8000);
    EXPECT_DOUBLE_EQ(clip->length(), 1.0);
    EXPECT_EQ(AudioClip::Create("odd", std::vector<std::int16_t>(3), 2, 8000), nullptr);
    EXPECT_EQ(AudioClip::Create("mute", {}, 0, 8000), nullptr);
    EXPECT_EQ(AudioClip::Create("slow", {}, 1, 0), nullptr);
}

}  // namespace
}  // namespace folimo
