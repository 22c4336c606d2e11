#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "platform/image/ImageData.h"
#include "platform/runtime/Object.h"

namespace folimo {

// A picture held in memory, shared by the sprites and raw images that show it.
class Texture2D : public Object {
public:
    // Transparent black pixels of the given size.
    Texture2D(int width, int height);
    Texture2D(const Texture2D&) = delete;
    Texture2D& operator=(const Texture2D&) = delete;

    // Null when the image is not valid.
    static std::shared_ptr<Texture2D> Create(ImageData image, std::string name = {});
    // Null, with a log line, when the bytes are not a PNG or JPEG picture.
    static std::shared_ptr<Texture2D> FromBytes(std::span<const std::uint8_t> bytes, std::string name = {});

    // Takes the size and pixels of a PNG or JPEG picture; false, and unchanged, when it does not decode.
    bool LoadImage(std::span<const std::uint8_t> bytes);
    std::vector<std::uint8_t> EncodeToPNG() const;

    int width() const { return image_.width; }
    int height() const { return image_.height; }
    const ImageData& image() const { return image_; }

    std::string name;

private:
    explicit Texture2D(ImageData image) : image_(std::move(image)) {}

    ImageData image_;
};

}  // namespace folimo
