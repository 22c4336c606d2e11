#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace folimo {

struct DecodedAudio {
    std::vector<std::int16_t> interleaved;
    int channels = 0;
    int frequency = 0;
};

// Any format libsndfile reads (WAV, MP3, ...) from memory; null with the reason in error.
std::optional<DecodedAudio> DecodeAudio(std::span<const std::uint8_t> bytes, std::string& error);

}  // namespace folimo
