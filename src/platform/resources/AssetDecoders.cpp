/*
 * Turns an image file into a sprite by way of its bytes and a texture, and hands audio files
 * straight to AudioClip.
 */
#include "platform/resources/AssetDecoders.h"

#include "platform/audio/AudioClip.h"
#include "platform/files/Files.h"
#include "platform/image/Sprite.h"
#include "platform/image/Texture2D.h"

namespace folimo {

std::shared_ptr<Sprite> DecodeSpriteFile(const std::filesystem::path& file) {
    const auto bytes = Files::ReadBytes(file);
    // An unreadable file and bytes that give no texture both end as null.
    if (!bytes) return nullptr;
    const std::string name = file.stem().string();
    auto texture = Texture2D::FromBytes(*bytes, name);
    return texture ? Sprite::Create(std::move(texture), name) : nullptr;
}

std::shared_ptr<AudioClip> DecodeAudioClipFile(const std::filesystem::path& file) { return AudioClip::FromFile(file); }

}  // namespace folimo
