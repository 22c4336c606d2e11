/*
 * Cuts inline icons out of atlas sheets and caches them per Runtime. A lookup tries the cache
 * first; on a first request the atlas, the icon's rectangle and the sheet sprite are fetched in
 * turn, and a new sprite is created on the sheet's texture. A failed cut is cached too, so it is
 * neither retried nor logged again.
 */
#include "platform/render/InlineIcons.h"

#include <map>
#include <string>

#include "platform/image/Sprite.h"
#include "platform/resources/IconAtlas.h"
#include "platform/resources/Resources.h"
#include "platform/runtime/Runtime.h"

namespace folimo {

namespace {
struct IconCache {
    std::map<std::string, std::shared_ptr<Sprite>, std::less<>> icons;  // a miss is kept as null
};

std::shared_ptr<Sprite> CutIcon(std::string_view atlasName, std::string_view icon) {
    const std::string what = "inline icon \"" + std::string(icon) + "\" of \"" + std::string(atlasName) + "\"";
    const auto atlas = Resources::LoadIconAtlas(atlasName);
    if (!atlas) {
        PlatformLog::Warning(what + ": no such icon atlas");
        return nullptr;
    }
    const Rect* r = atlas->Find(icon);
    const auto sheet = r ? Resources::LoadSprite(atlas->sheet) : nullptr;
    if (!r || !sheet) {
        PlatformLog::Warning(what + (r ? ": the sheet does not load" : ": not in the atlas"));
        return nullptr;
    }
    // The atlas counts from the sheet's own lower-left corner, as sprite rects do.
    const SpriteRect& base = sheet->rect();
    // The sheet may itself be a part of its texture, so its origin is added: base (100, 50) and
    // icon (8, 4) give (108, 54).
    auto sprite = Sprite::Create(sheet->texture(),
                                 {base.x + static_cast<float>(r->x), base.y + static_cast<float>(r->y),
                                  static_cast<float>(r->width), static_cast<float>(r->height)},
                                 {}, std::string(icon));
    if (!sprite) PlatformLog::Warning(what + ": its rectangle leaves the sheet");
    return sprite;
}
}  // namespace

std::shared_ptr<Sprite> FindInlineIcon(std::string_view atlas, std::string_view icon) {
    auto& icons = RuntimeStatic<IconCache>::Get().icons;
    // The newline keeps the two names apart: without it "ab" + "c" and "a" + "bc" would share an
    // entry.
    std::string key = std::string(atlas) + '\n' + std::string(icon);
    if (auto it = icons.find(key); it != icons.end()) return it->second;
    auto sprite = CutIcon(atlas, icon);
    icons.emplace(std::move(key), sprite);
    return sprite;
}

}  // namespace folimo
