#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "framework/localization/LanguageTypeVorn.h"
#include "framework/localization/LocalizeNotification.h"

namespace folimo {

struct Font;

// The interface language: the loaded language table, the three interface fonts,
// lookups by key and the language-changed notification. A static class; its state
// lives in the current Runtime.
class LocaliZationMgr {
public:
    using TextAndFont = std::pair<std::string, std::shared_ptr<Font>>;

    static constexpr std::string_view NONETEXT = "The translation machine is out of order~";
    static constexpr std::string_view NonBreakingSpace = "\u00A0";

    static constexpr std::string_view EnFontPath = "Font/Mostardesign - Sofia Pro Soft Bold";
    static constexpr std::string_view EnFontRegularPath = "Font/Mostardesign - Sofia Pro Soft Regular";
    static constexpr std::string_view ZHFontPath = "Font/FZY4J";
    static constexpr std::string_view LanguagePathPrefix = "Language/";

    // Raised at the end of every switch, once the new table is in place.
    static LocalizeNotification& OnLocalize();
    static LanguageTypeVorn CurrentLanguage();
    // Which of an entry's two texts is shown: -1 until SetPlatform, then 1.
    static int platformIndex();
    static const std::shared_ptr<Font>& EnFont();
    static const std::shared_ptr<Font>& EnFontRegular();
    static const std::shared_ptr<Font>& ZHFont();

    // Fonts, platform, then the stored language (default "en").
    static void Init();
    static void LoadFont();
    static void SetPlatform();
    static LanguageTypeVorn LanguageNameToType(std::string_view code);
    static std::string TypeToName(LanguageTypeVorn type);
    // Stores the language's code, loads its table and raises OnLocalize, also when it is current already.
    static void SetLanguage(LanguageTypeVorn type);

    // The key's text in the current language with the font that suits it; spaces become
    // no-break spaces in Chinese. A missing key gives NONETEXT in the bold English font.
    static TextAndFont Get(std::string_view key, bool isBold = true);
    // The key's text without font or space replacement; a missing key gives the key.
    static std::string GetStrOnly(std::string_view key);
    // Get, then "{0}", "{1}" ... filled with args.
    static TextAndFont GetParamText(std::string_view key, bool isBold, const std::vector<std::string>& args);
    static TextAndFont GetParamText(std::string_view key, const std::vector<std::string>& args);
    static std::string ReplaceKeys(std::string_view text);
};

}  // namespace folimo
