/*
 * Fills bracket placeholders with values read from the StickerAlbum that Provider finds at the
 * time of the call. A value function returns null when what it reads from is absent, which leaves
 * the placeholder in the text, while an empty string removes it. It runs only if its placeholder
 * occurs.
 */
#include "framework/localization/LocaReplaceKey.h"

#include <optional>

#include "platform/runtime/Provider.h"

namespace folimo {

namespace {
void ReplaceAll(std::string& text, std::string_view placeholder, std::string_view value) {
    // The search resumes behind the inserted value, so a value that itself contains the
    // placeholder cannot make the loop endless.
    for (auto at = text.find(placeholder); at != std::string::npos; at = text.find(placeholder, at + value.size()))
        text.replace(at, placeholder.size(), value);
}

const StickerAlbum* Atlas() { return Provider<StickerAlbum>::Find(); }

// A sticker or book without a name shows nothing in its place.
std::optional<std::string> AtlasName() {
    auto* atlas = Atlas();
    auto sticker = atlas ? atlas->GetNewAtlasResult() : nullptr;
    if (!sticker) return std::nullopt;
    return sticker->atlasName.value_or("");
}

std::optional<std::string> BookName() {
    auto* atlas = Atlas();
    auto sticker = atlas ? atlas->GetCurrentAltas() : nullptr;
    if (!sticker || !sticker->pictureBook) return std::nullopt;
    return sticker->pictureBook->bookName.value_or("");
}

std::optional<std::string> PeopleNum() {
    auto* atlas = Atlas();
    if (!atlas) return std::nullopt;
    return std::to_string(atlas->GetAltasReadPeopleNum());
}
}  // namespace

std::string LocaReplaceKey::ReplaceKeyStr(std::string_view text) {
    if (text.find('[') == std::string_view::npos || text.find(']') == std::string_view::npos) return std::string(text);
    return ReplaceKeyData(text);
}

std::string LocaReplaceKey::ReplaceKeyData(std::string_view text) {
    std::string out(text);
    const struct {
        std::string_view placeholder;
        std::optional<std::string> (*value)();
    } kPlaceholders[] = {{ATLASNAME_KEY, AtlasName}, {BOOKNAME_KEY, BookName}, {ATLASREADNUM_KEY, PeopleNum}};
    // The passes share out, so an earlier value is searched too: a sticker named "[BookName]"
    // would have that filled by the second pass.
    for (const auto& [placeholder, value] : kPlaceholders) {
        if (out.find(placeholder) == std::string::npos) continue;
        if (auto v = value()) ReplaceAll(out, placeholder, *v);
    }
    return out;
}

}  // namespace folimo
