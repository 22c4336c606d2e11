/*
 * Serves interface texts and their fonts from one LocaState per Runtime. SetLanguage is where the
 * language changes: it stores the choice, loads the matching table and tells the listeners. Get,
 * GetStrOnly and GetParamText read that table through Prepared and Lookup, then fill the sticker
 * album's placeholders; GetParamText also fills numbered items. Init restores the saved language,
 * and the first lookup runs it if no table load has been tried yet.
 */
#include "framework/localization/LocaliZationMgr.h"

#include "framework/localization/FormatItems.h"
#include "framework/localization/LocaReplaceKey.h"
#include "framework/localization/LocailzationData.h"
#include "framework/log/PicBookDebug.h"
#include "framework/storage/LocalDataMgr.h"
#include "platform/resources/Resources.h"
#include "platform/runtime/Runtime.h"
#include "platform/ui/Font.h"

namespace folimo {

namespace {
struct LocaState {
    LocalizeNotification onLocalize;
    LanguageTypeVorn currentLanguage = LanguageTypeVorn::English;
    LocailzationData data;
    int platformIndex = -1;
    std::shared_ptr<Font> enFont, enFontRegular, zhFont;
    // A switch loads its table once; a lookup never loads again, so a table that cannot
    // be loaded is reported once instead of being re-entered from every lookup.
    bool tableLoaded = false;
    bool tableUsable = false;
};

LocaState& State() { return RuntimeStatic<LocaState>::Get(); }

// Before Init, the first lookup sets everything up.
LocaState& Prepared() {
    auto& s = State();
    // Checked apart from tableLoaded because SetLanguage may have run without Init, and Lookup
    // would then index the variants with -1.
    if (s.platformIndex < 0) LocaliZationMgr::SetPlatform();
    if (!s.tableLoaded) LocaliZationMgr::Init();
    return s;
}

// The shown variant of key, or null (logged when the table itself is sound).
const std::string* Lookup(const LocaState& s, std::string_view key) {
    if (auto it = s.data.LanguageData.find(key); it != s.data.LanguageData.end())
        return &it->second[static_cast<std::size_t>(s.platformIndex)];
    if (s.tableUsable) PicBookDebug::LogError("多语言数据未查询到key : ", key);
    return nullptr;
}

void ReplaceSpaces(std::string& text) {
    std::string out;
    out.reserve(text.size());
    // The byte of a space never occurs inside a longer UTF-8 character, so Chinese text can be
    // scanned byte by byte.
    for (char c : text)
        if (c == ' ')
            out += LocaliZationMgr::NonBreakingSpace;
        else
            out += c;
    text = std::move(out);
}
}  // namespace

LocalizeNotification& LocaliZationMgr::OnLocalize() { return State().onLocalize; }
LanguageTypeVorn LocaliZationMgr::CurrentLanguage() { return State().currentLanguage; }
int LocaliZationMgr::platformIndex() { return State().platformIndex; }
const std::shared_ptr<Font>& LocaliZationMgr::EnFont() { return State().enFont; }
const std::shared_ptr<Font>& LocaliZationMgr::EnFontRegular() { return State().enFontRegular; }
const std::shared_ptr<Font>& LocaliZationMgr::ZHFont() { return State().zhFont; }

void LocaliZationMgr::Init() {
    LoadFont();
    SetPlatform();
    SetLanguage(LanguageNameToType(LocalDataMgr::Instance().Getlanguage()));
}

void LocaliZationMgr::LoadFont() {
    auto& s = State();
    if (!s.enFont) s.enFont = Resources::LoadFont(EnFontPath);
    if (!s.enFontRegular) s.enFontRegular = Resources::LoadFont(EnFontRegularPath);
    if (!s.zhFont) s.zhFont = Resources::LoadFont(ZHFontPath);
}

// Index 1 picks the second variant, which comes from column 4 of the table.
void LocaliZationMgr::SetPlatform() { State().platformIndex = 1; }

LanguageTypeVorn LocaliZationMgr::LanguageNameToType(std::string_view code) {
    if (code == "en") return LanguageTypeVorn::English;
    if (code == "zh-Hans") return LanguageTypeVorn::ChineseSimplified;
    PicBookDebug::LogError("unknown interface language code \"", code, "\", English is used");
    return LanguageTypeVorn::English;
}

// Inverse of LanguageNameToType. The code is both the saved setting and the end of the table's
// path, so the two functions must agree.
std::string LocaliZationMgr::TypeToName(LanguageTypeVorn type) {
    return type == LanguageTypeVorn::English ? "en" : "zh-Hans";
}

void LocaliZationMgr::SetLanguage(LanguageTypeVorn type) {
    auto& s = State();
    s.currentLanguage = type;
    const std::string code = TypeToName(type);
    LocalDataMgr::Instance().SetLanguage(code);
    // Set before the listeners run: one that looks up a text would otherwise re-enter Init through
    // Prepared, and so SetLanguage, without end.
    s.tableLoaded = true;
    s.tableUsable = s.data.Load(std::string(LanguagePathPrefix) + code);
    // Raised last so that listeners read the new table; it is raised even when the load failed.
    if (s.onLocalize.HasListeners()) s.onLocalize.Raise();
}

LocaliZationMgr::TextAndFont LocaliZationMgr::Get(std::string_view key, bool isBold) {
    // Returns before Prepared, so nothing is loaded and the font is null until LoadFont has run.
    if (key.empty()) return {std::string(key), EnFont()};
    auto& s = Prepared();
    if (!s.enFont || !s.zhFont) LoadFont();
    const std::string* text = Lookup(s, key);
    if (!text) return {std::string(NONETEXT), s.enFont};
    const bool english = s.currentLanguage == LanguageTypeVorn::English;
    TextAndFont result{ReplaceKeys(*text), !english ? s.zhFont : isBold ? s.enFont : s.enFontRegular};
    // Runs after the placeholders are filled, so spaces in book names change too; arguments that
    // GetParamText adds later keep their ordinary spaces.
    if (s.currentLanguage == LanguageTypeVorn::ChineseSimplified) ReplaceSpaces(result.first);
    return result;
}

std::string LocaliZationMgr::GetStrOnly(std::string_view key) {
    if (key.empty()) return std::string(key);
    const std::string* text = Lookup(Prepared(), key);
    // Falls back to the key itself, where Get falls back to NONETEXT, and leaves spaces unchanged
    // in either language.
    return text ? ReplaceKeys(*text) : std::string(key);
}

LocaliZationMgr::TextAndFont LocaliZationMgr::GetParamText(std::string_view key, bool isBold,
                                                           const std::vector<std::string>& args) {
    auto result = Get(key, isBold);
    bool missing = false;
    result.first = FillFormatItems(result.first, args, missing);
    if (missing) PicBookDebug::LogError("language text of ", key, " has items beyond its ", args.size(), " arguments");
    return result;
}

LocaliZationMgr::TextAndFont LocaliZationMgr::GetParamText(std::string_view key, const std::vector<std::string>& args) {
    return GetParamText(key, true, args);
}

std::string LocaliZationMgr::ReplaceKeys(std::string_view text) { return LocaReplaceKey::ReplaceKeyStr(text); }

}  // namespace folimo
