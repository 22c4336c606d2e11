/*
 * Turns locale names into SystemLanguage values. The environment lookup takes the first variable
 * that is set and hands its first entry to SystemLanguageFromLocale, which cuts off encoding and
 * modifier and splits the language from the rest. Chinese is decided by script or region in
 * ChineseVariant; other languages are looked up in the table by code alone, so their region plays
 * no part. A code not in the table gives Unknown.
 */
#include "platform/device/SystemLanguage.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <string>
#include <utility>

namespace folimo {

namespace {
using Entry = std::pair<std::string_view, SystemLanguage>;

// ISO 639 codes, with the old ones (iw, in) and the Norwegian and Serbo-Croatian variants.
constexpr std::array kLanguages = {
    Entry{"af", SystemLanguage::Afrikaans},  Entry{"ar", SystemLanguage::Arabic},
    Entry{"be", SystemLanguage::Belarusian}, Entry{"bg", SystemLanguage::Bulgarian},
    Entry{"bs", SystemLanguage::SerboCroatian}, Entry{"ca", SystemLanguage::Catalan},
    Entry{"cs", SystemLanguage::Czech},      Entry{"da", SystemLanguage::Danish},
    Entry{"de", SystemLanguage::German},     Entry{"el", SystemLanguage::Greek},
    Entry{"en", SystemLanguage::English},    Entry{"es", SystemLanguage::Spanish},
    Entry{"et", SystemLanguage::Estonian},   Entry{"eu", SystemLanguage::Basque},
    Entry{"fi", SystemLanguage::Finnish},    Entry{"fo", SystemLanguage::Faroese},
    Entry{"fr", SystemLanguage::French},     Entry{"he", SystemLanguage::Hebrew},
    Entry{"hr", SystemLanguage::SerboCroatian}, Entry{"hu", SystemLanguage::Hungarian},
    Entry{"id", SystemLanguage::Indonesian}, Entry{"in", SystemLanguage::Indonesian},
    Entry{"is", SystemLanguage::Icelandic},  Entry{"it", SystemLanguage::Italian},
    Entry{"iw", SystemLanguage::Hebrew},     Entry{"ja", SystemLanguage::Japanese},
    Entry{"ko", SystemLanguage::Korean},     Entry{"lt", SystemLanguage::Lithuanian},
    Entry{"lv", SystemLanguage::Latvian},    Entry{"nb", SystemLanguage::Norwegian},
    Entry{"nl", SystemLanguage::Dutch},      Entry{"nn", SystemLanguage::Norwegian},
    Entry{"no", SystemLanguage::Norwegian},  Entry{"pl", SystemLanguage::Polish},
    Entry{"pt", SystemLanguage::Portuguese}, Entry{"ro", SystemLanguage::Romanian},
    Entry{"ru", SystemLanguage::Russian},    Entry{"sh", SystemLanguage::SerboCroatian},
    Entry{"sk", SystemLanguage::Slovak},     Entry{"sl", SystemLanguage::Slovenian},
    Entry{"sr", SystemLanguage::SerboCroatian}, Entry{"sv", SystemLanguage::Swedish},
    Entry{"th", SystemLanguage::Thai},       Entry{"tr", SystemLanguage::Turkish},
    Entry{"uk", SystemLanguage::Ukrainian},  Entry{"vi", SystemLanguage::Vietnamese},
};

// Changes only A to Z, whatever the C locale is. Callers compare the result with lowercase codes,
// so "DE" matches "de".
std::string Lower(std::string_view text) {
    std::string out(text);
    for (char& c : out) c = static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
    return out;
}

// Chinese by script when named ("Hans", "Hant"), else by region; bare "zh" stays Chinese.
SystemLanguage ChineseVariant(std::string_view rest) {
    SystemLanguage variant = SystemLanguage::Chinese;
    while (!rest.empty()) {
        const auto end = rest.find_first_of("_-");
        const std::string part = Lower(rest.substr(0, end));
        // At the last part end is npos, and npos + 1 wraps to 0: without this case rest would stay
        // the same and the loop would not end.
        rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 1);
        // A script settles it at once: "Hant_CN" gives traditional although CN alone means
        // simplified.
        if (part == "hans") return SystemLanguage::ChineseSimplified;
        if (part == "hant") return SystemLanguage::ChineseTraditional;
        // A region is only remembered, since a script may still follow: "HK_Hans" ends as
        // simplified, "HK" alone as traditional.
        if (part == "cn" || part == "sg") variant = SystemLanguage::ChineseSimplified;
        if (part == "tw" || part == "hk" || part == "mo") variant = SystemLanguage::ChineseTraditional;
    }
    return variant;
}
}  // namespace

SystemLanguage SystemLanguageFromLocale(std::string_view locale) {
    // "pt_BR.UTF-8" becomes "pt_BR" here and "pt" below. A name with neither mark is kept whole.
    locale = locale.substr(0, locale.find_first_of(".@"));
    const auto split = locale.find_first_of("_-");
    const std::string language = Lower(locale.substr(0, split));
    if (language == "zh") return ChineseVariant(split == std::string_view::npos ? "" : locale.substr(split + 1));
    auto it = std::find_if(kLanguages.begin(), kLanguages.end(), [&](const Entry& e) { return e.first == language; });
    // Names that are no language, such as "C" and "POSIX", end up here as Unknown.
    return it == kLanguages.end() ? SystemLanguage::Unknown : it->second;
}

SystemLanguage SystemLanguageFromEnvironment() {
    // The order is the priority. The first variable that is not empty decides, even when its
    // language is unknown: with LANGUAGE=xx and LANG=de_DE the result is Unknown, not German.
    for (const char* name : {"LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = std::getenv(name);
        if (!value || !*value) continue;
        const std::string_view text(value);
        // LANGUAGE may hold a list in order of preference; of "de:fr" only "de" is used.
        return SystemLanguageFromLocale(text.substr(0, text.find(':')));
    }
    return SystemLanguage::Unknown;
}

}  // namespace folimo
