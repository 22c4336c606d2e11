#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace folimo {

class AudioClip;
class Node;
class Sprite;
struct Font;
struct IconAtlas;
struct SkeletonData;

// Assets shipped with the app, by extension-less path without regard to letter case:
// layouts (assets/layouts, .json), sprites (assets/sprites, .png/.jpg), text assets
// (assets/text), fonts (assets/fonts), icon atlases (assets/sprites, .json), audio clips
// (assets/sound) and skeleton data (assets/anim, .json). Each is read once per Runtime; a
// miss gives null and a log line.
class Resources {
public:
    // The layout as a template outside the scene, owned here; Instantiate copies it.
    static const Node* LoadLayout(std::string_view path);
    static std::shared_ptr<Sprite> LoadSprite(std::string_view path);
    static std::optional<std::string> LoadText(std::string_view path);
    static std::shared_ptr<Font> LoadFont(std::string_view path);
    static std::shared_ptr<const IconAtlas> LoadIconAtlas(std::string_view path);
    static std::shared_ptr<AudioClip> LoadAudioClip(std::string_view path);
    static std::shared_ptr<const SkeletonData> LoadSkeletonData(std::string_view path);
};

}  // namespace folimo
