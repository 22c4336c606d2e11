#include "platform/resources/AssetDecoders.h"

#include "platform/runtime/Log.h"

namespace folimo {

// The image and audio services are not part of this build yet: a found file still loads as null.
std::shared_ptr<Sprite> DecodeSpriteFile(const std::filesystem::path& file) {
    PlatformLog::Warning("sprite decoding is not available yet; " + file.string() + " loads as none");
    return nullptr;
}

std::shared_ptr<AudioClip> DecodeAudioClipFile(const std::filesystem::path& file) {
    PlatformLog::Warning("audio decoding is not available yet; " + file.string() + " loads as none");
    return nullptr;
}

}  // namespace folimo
