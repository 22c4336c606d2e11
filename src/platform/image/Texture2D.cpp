/*
 * Builds textures from a size, from pixels or from encoded bytes. Size and pixels live in one
 * ImageData that is replaced as a whole, so they change together.
 */
#include "platform/image/Texture2D.h"

#include <algorithm>

#include "platform/image/ImageCodec.h"

namespace folimo {

Texture2D::Texture2D(int width, int height) {
    image_.width = std::max(0, width);
    image_.height = std::max(0, height);
    // Four bytes per pixel; the cast comes first so the product is not computed in int.
    image_.rgba.assign(static_cast<std::size_t>(image_.width) * image_.height * 4, 0);
}

std::shared_ptr<Texture2D> Texture2D::Create(ImageData image, std::string name) {
    if (!image.IsValid()) return nullptr;
    std::shared_ptr<Texture2D> texture(new Texture2D(std::move(image)));
    texture->name = std::move(name);
    return texture;
}

std::shared_ptr<Texture2D> Texture2D::FromBytes(std::span<const std::uint8_t> bytes, std::string name) {
    auto image = DecodeImage(bytes);
    return image ? Create(std::move(*image), std::move(name)) : nullptr;
}

bool Texture2D::LoadImage(std::span<const std::uint8_t> bytes) {
    // Decoded into a local first, so a failure leaves image_ alone; sprites holding this texture
    // see the new picture.
    auto image = DecodeImage(bytes);
    if (!image) return false;
    image_ = std::move(*image);
    return true;
}

std::vector<std::uint8_t> Texture2D::EncodeToPNG() const { return EncodePng(image_); }

}  // namespace folimo
