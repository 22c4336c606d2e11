#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "platform/runtime/Object.h"

namespace folimo {

// Decoded sound: 16-bit samples, channels interleaved.
class AudioClip : public Object {
public:
    AudioClip(const AudioClip&) = delete;
    AudioClip& operator=(const AudioClip&) = delete;

    // A WAV or MP3 file (or any other format the decoder knows), named by the file name
    // without its extension. Null, with a log line, when it is missing, broken or cut short.
    static std::shared_ptr<AudioClip> FromFile(const std::filesystem::path& path);
    static std::shared_ptr<AudioClip> FromBytes(std::span<const std::uint8_t> bytes, std::string name);
    // Samples made in memory; null when the channel count, frequency or sample count is not usable.
    static std::shared_ptr<AudioClip> Create(std::string name, std::vector<std::int16_t> interleaved, int channels,
                                             int frequency);

    const std::string& name() const { return name_; }
    double length() const { return frequency_ > 0 ? static_cast<double>(samples_) / frequency_ : 0; }
    int channels() const { return channels_; }
    int frequency() const { return frequency_; }
    // Samples per channel.
    std::int64_t samples() const { return samples_; }
    const std::vector<std::int16_t>& data() const { return data_; }

private:
    AudioClip(std::string name, std::vector<std::int16_t> data, int channels, int frequency);

    std::string name_;
    std::vector<std::int16_t> data_;
    int channels_;
    int frequency_;
    std::int64_t samples_;
};

}  // namespace folimo
