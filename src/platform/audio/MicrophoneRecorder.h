#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <mutex>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/runtime/Runtime.h"

namespace folimo {

class AudioClip;

// Records the microphone into memory and keeps recordings as 16-bit WAV files in a folder,
// each named by one safe path segment (a name given by a page never leaves its folder).
// The default is the scripted recorder of headless runs and tests; the desktop runner installs
// the SDL one. Without a capture device a recording does not start.
class MicrophoneRecorder : public RuntimeService {
public:
    static std::unique_ptr<MicrophoneRecorder> CreateDefault(Runtime& runtime);

    virtual bool HasCaptureDevice() const = 0;
    // A new recording of at most maxSeconds (what comes later is dropped); false, with a log
    // line, without a capture device.
    bool Start(double maxSeconds);
    // Ends the recording and saves it as folder/name.wav: the clip, or null when nothing was
    // recording, the name is refused or the file cannot be written.
    std::shared_ptr<AudioClip> StopAndSave(const std::filesystem::path& folder, std::string_view name);
    bool isRecording() const { return recording_; }
    // Gain on what is recorded (samples saturate).
    float volume = 1;

    // folder/name.wav (a name may end in ".wav" already), or null unless name is a safe segment.
    static std::optional<std::filesystem::path> RecordingPath(const std::filesystem::path& folder, std::string_view name);
    // A saved recording, or null (refused name, missing or broken file).
    static std::shared_ptr<AudioClip> Load(const std::filesystem::path& folder, std::string_view name);

protected:
    // The backend's capture; samples then arrive through Heard, from any thread.
    virtual bool OpenCapture() = 0;
    virtual void CloseCapture() = 0;
    void Heard(std::span<const std::int16_t> interleaved);
    int frequency = 16000;
    int channels = 1;

private:
    bool recording_ = false;
    std::mutex mutex_;  // the samples are shared with the capture thread
    std::vector<std::int16_t> samples_;
    std::size_t maxSamples_ = 0;
};

// The recorder of tests and headless runs: a capture device only when told, and it hears what
// the test hands it.
class ScriptedMicrophone final : public MicrophoneRecorder {
public:
    bool HasCaptureDevice() const override { return hasDevice; }
    void Hear(std::span<const std::int16_t> mono) { Heard(mono); }

    bool hasDevice = false;
    int captures = 0;  // recordings started

protected:
    bool OpenCapture() override {
        ++captures;
        return hasDevice;
    }
    void CloseCapture() override {}
};

}  // namespace folimo
