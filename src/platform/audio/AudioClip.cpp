/*
 * Turns files, byte buffers or raw samples into immutable clips. FromFile reads the bytes and
 * passes them to FromBytes, which decodes them and ends in Create, the one place where a clip is
 * built after its format is checked.
 */
#include "platform/audio/AudioClip.h"

#include "platform/audio/AudioDecoder.h"
#include "platform/files/Files.h"
#include "platform/runtime/Log.h"

namespace folimo {

namespace {
std::shared_ptr<AudioClip> Refuse(const std::string& name, const std::string& why) {
    PlatformLog::Warning("audio clip " + name + " not loaded: " + why);
    return nullptr;
}
}  // namespace

AudioClip::AudioClip(std::string name, std::vector<std::int16_t> data, int channels, int frequency)
    : name_(std::move(name)),
      data_(std::move(data)),
      channels_(channels),
      frequency_(frequency),
      samples_(static_cast<std::int64_t>(data_.size()) / channels) {}

std::shared_ptr<AudioClip> AudioClip::Create(std::string name, std::vector<std::int16_t> interleaved, int channels,
                                             int frequency) {
    // This has to come before the constructor, which divides by channels. Seven values in two
    // channels are refused, as the last frame would be incomplete; an empty buffer passes and
    // gives a clip of length 0.
    if (channels < 1 || frequency < 1 || interleaved.size() % static_cast<std::size_t>(channels) != 0) return nullptr;
    // The constructor is private, so std::make_shared could not reach it.
    return std::shared_ptr<AudioClip>(new AudioClip(std::move(name), std::move(interleaved), channels, frequency));
}

std::shared_ptr<AudioClip> AudioClip::FromBytes(std::span<const std::uint8_t> bytes, std::string name) {
    std::string error;
    auto audio = DecodeAudio(bytes, error);
    if (!audio) return Refuse(name, error);
    return Create(std::move(name), std::move(audio->interleaved), audio->channels, audio->frequency);
}

std::shared_ptr<AudioClip> AudioClip::FromFile(const std::filesystem::path& path) {
    auto bytes = Files::ReadBytes(path);
    if (!bytes) return Refuse(path.string(), "cannot read the file");
    return FromBytes(*bytes, path.stem().string());
}

}  // namespace folimo
