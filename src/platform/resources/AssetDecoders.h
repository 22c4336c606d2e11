#pragma once

#include <filesystem>
#include <memory>

namespace folimo {

class AudioClip;
class Sprite;

// The one place where asset files become the media services' objects.
std::shared_ptr<Sprite> DecodeSpriteFile(const std::filesystem::path& file);
std::shared_ptr<AudioClip> DecodeAudioClipFile(const std::filesystem::path& file);

}  // namespace folimo
