/*
 * Collects captured samples in memory between Start and StopAndSave, then applies the gain, writes
 * a WAV file and returns the same samples as a clip. The backend delivers through Heard, possibly
 * on another thread, so samples_ and maxSamples_ are touched only under mutex_. Saving and loading
 * both build their path with RecordingPath and pass it through Files::ResolveInside.
 */
#include "platform/audio/MicrophoneRecorder.h"

#include <algorithm>
#include <cmath>

#include <sndfile.h>

#include "platform/audio/AudioClip.h"
#include "platform/files/Files.h"
#include "platform/runtime/Log.h"

namespace folimo {

namespace {
bool WriteWav(const std::filesystem::path& file, const AudioClip& clip) {
    SF_INFO info{};
    info.samplerate = clip.frequency();
    info.channels = clip.channels();
    info.format = SF_FORMAT_WAV | SF_FORMAT_PCM_16;
    SNDFILE* out = sf_open(file.c_str(), SFM_WRITE, &info);
    if (!out) return false;
    const auto& data = clip.data();
    const sf_count_t written = sf_write_short(out, data.data(), static_cast<sf_count_t>(data.size()));
    // sf_close stands first so that the file is closed even after a short write. Its result counts
    // too, since closing can still flush data. sf_write_short counts single values, not frames,
    // which matches data.size().
    return sf_close(out) == 0 && written == static_cast<sf_count_t>(data.size());
}

std::string_view WithoutWav(std::string_view name) {
    return name.ends_with(".wav") ? name.substr(0, name.size() - 4) : name;
}
}  // namespace

std::unique_ptr<MicrophoneRecorder> MicrophoneRecorder::CreateDefault(Runtime&) {
    // Its hasDevice begins as false, so Start fails on it until that is set.
    return std::make_unique<ScriptedMicrophone>();
}

bool MicrophoneRecorder::Start(double maxSeconds) {
    if (recording_) CloseCapture();
    recording_ = false;
    {
        // The buffer and limit are ready before OpenCapture, because samples may arrive as soon as
        // capture opens.
        std::lock_guard lock(mutex_);
        samples_.clear();
        // Cut to whole frames before multiplying by the channels, so the limit never splits a
        // frame: half a second at 16000 Hz mono allows 8000 values. A negative time allows none.
        maxSamples_ = static_cast<std::size_t>(std::max(0.0, maxSeconds) * frequency) * static_cast<std::size_t>(channels);
    }
    if (!HasCaptureDevice() || !OpenCapture()) {
        PlatformLog::Warning("no recording: no capture device");
        return false;
    }
    recording_ = true;
    return true;
}

void MicrophoneRecorder::Heard(std::span<const std::int16_t> interleaved) {
    std::lock_guard lock(mutex_);
    // The inner min keeps the unsigned subtraction from wrapping. With a limit of 8000 and 7900
    // held, a block of 300 adds only its first 100.
    const std::size_t room = maxSamples_ - std::min(maxSamples_, samples_.size());
    samples_.insert(samples_.end(), interleaved.begin(), interleaved.begin() + std::min(room, interleaved.size()));
}

std::shared_ptr<AudioClip> MicrophoneRecorder::StopAndSave(const std::filesystem::path& folder, std::string_view name) {
    if (!recording_) return nullptr;
    CloseCapture();
    recording_ = false;
    std::vector<std::int16_t> samples;
    {
        std::lock_guard lock(mutex_);
        // Swapping keeps the lock short and leaves the shared buffer empty; the gain is then
        // applied to a private copy.
        samples.swap(samples_);
    }
    // Clamped while still a long, before narrowing: 20000 at a gain of 2 becomes 32767 instead of
    // wrapping to a negative value.
    for (auto& s : samples) s = static_cast<std::int16_t>(std::clamp(std::lround(s * volume), -32768L, 32767L));
    const auto path = RecordingPath(folder, name);
    if (!path) {
        PlatformLog::Warning("recording not saved: refused name");
        return nullptr;
    }
    auto clip = AudioClip::Create(std::string(WithoutWav(name)), std::move(samples), channels, frequency);
    if (!clip || !Files::CreateDirectories(folder)) return nullptr;
    // Resolved again once the folder exists, so a link inside it cannot lead the write out.
    const auto inside = Files::ResolveInside(folder, path->filename());
    if (!inside || !WriteWav(*inside, *clip)) {
        PlatformLog::Warning("recording not saved: " + path->string());
        return nullptr;
    }
    return clip;
}

std::optional<std::filesystem::path> MicrophoneRecorder::RecordingPath(const std::filesystem::path& folder,
                                                                       std::string_view name) {
    const std::string_view stem = WithoutWav(name);
    // The name is tested bare and again with its extension, the form that reaches the disk. "take"
    // and "take.wav" both give take.wav.
    if (!Files::IsSafeSegment(stem) || !Files::IsSafeSegment(std::string(stem) + ".wav")) return std::nullopt;
    return folder / (std::string(stem) + ".wav");
}

std::shared_ptr<AudioClip> MicrophoneRecorder::Load(const std::filesystem::path& folder, std::string_view name) {
    const auto path = RecordingPath(folder, name);
    // A refused name skips the resolving step, so both kinds of refusal end in the same branch.
    const auto inside = path ? Files::ResolveInside(folder, path->filename()) : std::nullopt;
    if (!inside) {
        PlatformLog::Warning("recording not loaded: refused name");
        return nullptr;
    }
    return AudioClip::FromFile(*inside);
}

}  // namespace folimo
