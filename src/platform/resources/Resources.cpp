/*
 * Loads assets by extension-less path. Each load goes through Locate, which asks the file index of
 * the asset's Kind and warns when nothing matches; Cached then makes the object at first use and
 * returns the stored one afterwards. Layouts follow the same scheme in their own code, while texts
 * are read anew on each call. The indexes and loaded objects sit in one ResourceCache, reached
 * through Cache().
 */
#include "platform/resources/Resources.h"

#include <map>

#include <nlohmann/json.hpp>

#include "platform/anim/SkeletonData.h"
#include "platform/files/Files.h"
#include "platform/resources/AssetDecoders.h"
#include "platform/resources/AssetFiles.h"
#include "platform/resources/IconAtlas.h"
#include "platform/resources/LayoutReader.h"
#include "platform/resources/LayoutSchema.h"
#include "platform/runtime/Runtime.h"
#include "platform/ui/Font.h"

namespace folimo {

namespace {
// Describes where one sort of asset lives. Extensions stand in order of preference, names are the
// leading segments a path may carry and must be lower case, and what is the word used in the
// warning.
struct Kind {
    const char* folder;
    std::vector<std::string> extensions;
    std::vector<std::string> names;
    const char* what;
};
const Kind kLayouts{"layouts", {".json"}, {"layouts", "layout"}, "layout"};
const Kind kSprites{"sprites", {".png", ".jpg", ".jpeg"}, {"sprites", "sprite"}, "sprite"};
// Shares the sprites folder but indexes only JSON files, so an atlas and an image can have the
// same path.
const Kind kAtlases{"sprites", {".json"}, {"sprites", "sprite"}, "icon atlas"};
// "intro.txt" hides "intro.json", because the earlier extension wins.
const Kind kTexts{"text", {".txt", ".json", ".csv", ".bytes", ".xml"}, {"text", "texts"}, "text asset"};
const Kind kFonts{"fonts", {".ttf", ".otf", ".ttc"}, {"fonts", "font"}, "font"};
const Kind kAudio{"sound", {".wav", ".mp3", ".ogg"}, {"sound", "sounds", "audio"}, "audio clip"};
const Kind kSkeletons{"anim", {".json"}, {"anim"}, "skeleton"};

struct ResourceCache {
    // Keyed by the address of the Kind, so lookups must use the constants above and not copies of
    // them.
    std::map<const Kind*, std::unique_ptr<AssetFiles>> files;
    // By file; a file that does not read is kept as null.
    std::map<std::string, std::unique_ptr<Node>> layouts;
    std::map<std::string, std::shared_ptr<Sprite>> sprites;
    std::map<std::string, std::shared_ptr<Font>> fonts;
    std::map<std::string, std::shared_ptr<const IconAtlas>> atlases;
    std::map<std::string, std::shared_ptr<AudioClip>> clips;
    std::map<std::string, std::shared_ptr<const SkeletonData>> skeletons;
};

ResourceCache& Cache() { return RuntimeStatic<ResourceCache>::Get(); }

std::optional<std::filesystem::path> Locate(const Kind& kind, std::string_view path) {
    auto& slot = Cache().files[&kind];
    if (!slot) {
        // The folder is scanned at the first request for its kind; files added later are not found
        // while this index lives.
        const auto folder = Runtime::Require().streamingAssetsPath() / kind.folder;
        slot = std::make_unique<AssetFiles>(folder, kind.extensions, kind.names);
    }
    auto file = slot->Find(path);
    if (!file) PlatformLog::Warning(std::string("no ") + kind.what + " at \"" + std::string(path) + "\"");
    return file;
}

std::optional<std::string> ReadFile(const std::filesystem::path& file) { return Files::ReadText(file); }

// The value read from the file that path names, made once per file (a file that does not
// read is remembered as null too).
template <class Map, class Make>
auto Cached(Map& map, const Kind& kind, std::string_view path, Make make) -> typename Map::mapped_type {
    auto file = Locate(kind, path);
    if (!file) return nullptr;
    // The key is the file found, not the path asked for, so "Sprites/UI/Ok" and "ui/ok" share one
    // entry. A path without a file is not remembered and warns on each request.
    const std::string key = file->string();
    if (auto it = map.find(key); it != map.end()) return it->second;
    auto value = make(*file);
    map.emplace(key, value);
    return value;
}
}  // namespace

// The cache keeps ownership, so the pointer lives no longer than the cache entry. Cached cannot
// serve here: it returns a copy of the stored value, and a unique_ptr cannot be copied.
const Node* Resources::LoadLayout(std::string_view path) {
    auto file = Locate(kLayouts, path);
    if (!file) return nullptr;
    auto& layouts = Cache().layouts;
    if (auto it = layouts.find(file->string()); it != layouts.end()) return it->second.get();
    std::unique_ptr<Node> root;
    if (auto text = ReadFile(*file)) {
        std::vector<std::string> errors;
        root = ReadLayout(*text, file->string(), errors);
        for (const auto& e : errors) PlatformLog::Error(e);
    }
    // A failed read is stored as null, so its errors are logged once and later calls return null
    // straight away.
    return layouts.emplace(file->string(), std::move(root)).first->second.get();
}

std::shared_ptr<Sprite> Resources::LoadSprite(std::string_view path) {
    return Cached(Cache().sprites, kSprites, path, [](const std::filesystem::path& file) { return DecodeSpriteFile(file); });
}

std::optional<std::string> Resources::LoadText(std::string_view path) {
    auto file = Locate(kTexts, path);
    if (!file) return std::nullopt;
    return ReadFile(*file);
}

std::shared_ptr<Font> Resources::LoadFont(std::string_view path) {
    return Cached(Cache().fonts, kFonts, path, [](const std::filesystem::path& file) {
        // Records only the name and the path; the font's contents are not read at this point.
        return std::make_shared<Font>(Font{file.stem().string(), file});
    });
}

std::shared_ptr<const IconAtlas> Resources::LoadIconAtlas(std::string_view path) {
    return Cached(Cache().atlases, kAtlases, path, [](const std::filesystem::path& file) -> std::shared_ptr<const IconAtlas> {
        auto text = ReadFile(file);
        if (!text) return nullptr;
        // With exceptions switched off, malformed text comes back as a discarded value, which the
        // next test catches.
        const auto doc = nlohmann::json::parse(*text, nullptr, false);
        if (doc.is_discarded() || !doc.is_object() || !doc.contains("icons") || !doc["icons"].is_object()) {
            PlatformLog::Error(file.string() + ": not an icon atlas");
            return nullptr;
        }
        auto atlas = std::make_shared<IconAtlas>();
        atlas->name = file.stem().string();
        // A missing sheet is accepted and leaves the field empty, unlike a malformed icon below,
        // which rejects the whole atlas.
        if (doc.contains("sheet") && doc["sheet"].is_string()) atlas->sheet = doc["sheet"].get<std::string>();
        for (const auto& [name, r] : doc["icons"].items()) {
            Rect rect;
            if (!ReadLayoutValue(r, rect)) {
                PlatformLog::Error(file.string() + ": icon " + name + " is not [x, y, width, height]");
                return nullptr;
            }
            atlas->icons.emplace(name, rect);
        }
        return atlas;
    });
}

std::shared_ptr<AudioClip> Resources::LoadAudioClip(std::string_view path) {
    return Cached(Cache().clips, kAudio, path, [](const std::filesystem::path& file) { return DecodeAudioClipFile(file); });
}

std::shared_ptr<const SkeletonData> Resources::LoadSkeletonData(std::string_view path) {
    return Cached(Cache().skeletons, kSkeletons, path, [](const std::filesystem::path& file) -> std::shared_ptr<const SkeletonData> {
        auto text = ReadFile(file);
        if (!text) return nullptr;
        std::string error;
        auto data = SkeletonData::Parse(*text, file.stem().string(), error);
        if (!data) {
            PlatformLog::Error(file.string() + ": " + error);
            return nullptr;
        }
        // The parsed data is moved into a shared const object, so users of the same file share one
        // copy that they cannot change.
        return std::make_shared<const SkeletonData>(std::move(*data));
    });
}

}  // namespace folimo
