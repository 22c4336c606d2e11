// Writes the sample sounds at build time: one MP3 per NAME[@SECONDS] (0.4 s unless given),
// a tone whose pitch comes from the name, faded in and out.
#include <sndfile.h>

#include <cmath>
#include <cstdlib>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace {
constexpr int kRate = 22050;
constexpr double kDefaultSeconds = 0.4;

// The name sets a pitch from 330 to 769 Hz, and the length sets the sample count: 0.4 s at 22050
// samples a second makes 8820.
std::vector<short> Tone(const std::string& name, double seconds) {
    const double pitch = 330.0 + static_cast<double>(std::hash<std::string>{}(name) % 440);
    const int count = static_cast<int>(kRate * seconds);
    std::vector<short> samples(count);
    for (int i = 0; i < count; ++i) {
        // Ramps over 800 samples, about 36 ms, at both ends so the tone does not start or stop
        // with a click. A sound under 1600 samples never reaches full volume.
        const double fade = std::min({1.0, i / 800.0, (count - i) / 800.0});
        samples[i] = static_cast<short>(12000.0 * fade * std::sin(2 * M_PI * pitch * i / kRate));
    }
    return samples;
}

bool WriteMp3(const std::filesystem::path& path, const std::vector<short>& samples) {
    SF_INFO info{};
    info.samplerate = kRate;
    info.channels = 1;
    info.format = SF_FORMAT_MPEG | SF_FORMAT_MPEG_LAYER_III;
    SNDFILE* file = sf_open(path.c_str(), SFM_WRITE, &info);
    if (!file) {
        // With no handle to ask, sf_strerror(nullptr) tells why the last open failed.
        std::fprintf(stderr, "cannot write %s: %s\n", path.c_str(), sf_strerror(nullptr));
        return false;
    }
    // Fewer samples written than given counts as failure; the file is closed in either case.
    const auto written = sf_write_short(file, samples.data(), static_cast<sf_count_t>(samples.size()));
    sf_close(file);
    return written == static_cast<sf_count_t>(samples.size());
}
}  // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fputs("usage: folimo-devserver-sounds OUTDIR NAME[@SECONDS]...\n", stderr);
        return 2;
    }
    const std::filesystem::path out = argv[1];
    std::filesystem::create_directories(out);
    for (int i = 2; i < argc; ++i) {
        const std::string arg = argv[i];
        const auto at = arg.find('@');
        const std::string name = arg.substr(0, at);
        char* end = nullptr;
        const double seconds = at == std::string::npos ? kDefaultSeconds : std::strtod(arg.c_str() + at + 1, &end);
        // The negated range test also refuses NaN. end stays null without an '@'; otherwise it
        // must reach the end of the text, so "beep@1s" is refused for its "s" and "beep@" for its
        // length of 0.
        if (name.empty() || !(seconds > 0 && seconds <= 60) || (end && *end)) {
            std::fprintf(stderr, "not NAME[@SECONDS]: %s\n", arg.c_str());
            return 2;
        }
        if (!WriteMp3(out / (name + ".mp3"), Tone(name, seconds))) return 1;
    }
    return 0;
}
