#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "framework/records/AtlasResult.h"

namespace folimo {

// What the placeholders read of the sticker album, which lives above the framework.
class StickerAlbum {
public:
    // The pending new sticker, or null.
    virtual std::shared_ptr<AtlasResult> GetNewAtlasResult() const = 0;
    // The sticker opened last, or null.
    virtual std::shared_ptr<AtlasResult> GetCurrentAltas() const = 0;
    virtual int GetAltasReadPeopleNum() const = 0;
    virtual ~StickerAlbum() = default;
};

// Bracket placeholders of language texts, filled from the sticker album at lookup time.
struct LocaReplaceKey {
    static constexpr std::string_view ATLASNAME_KEY = "[AtlasName]";
    static constexpr std::string_view BOOKNAME_KEY = "[BookName]";
    static constexpr std::string_view ATLASREADNUM_KEY = "[PeopleNum]";

    // ReplaceKeyData when the text holds both "[" and "]", else the text as it is.
    static std::string ReplaceKeyStr(std::string_view text);
    // Each placeholder the text holds, in the order above; one without a value stays as written.
    static std::string ReplaceKeyData(std::string_view text);
};

}  // namespace folimo
