#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "platform/image/ImageData.h"

namespace folimo {

// PNG or JPEG bytes to RGBA. Null, with a log line, for other formats, broken or cut-short
// files, and pictures too large to hold (error says why).
std::optional<ImageData> DecodeImage(std::span<const std::uint8_t> bytes, std::string* error = nullptr);

// RGBA to PNG bytes; empty, with a log line, when the image is not valid.
std::vector<std::uint8_t> EncodePng(const ImageData& image);
// RGBA to JPEG bytes (alpha dropped), quality 1 to 100; empty, with a log line, when the image is not valid.
std::vector<std::uint8_t> EncodeJpeg(const ImageData& image, int quality);

}  // namespace folimo
