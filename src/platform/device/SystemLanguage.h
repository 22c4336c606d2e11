#pragma once

#include <string_view>

namespace folimo {

// The system languages the platform reports; anything else is Unknown.
enum class SystemLanguage {
    Afrikaans,
    Arabic,
    Basque,
    Belarusian,
    Bulgarian,
    Catalan,
    Chinese,
    ChineseSimplified,
    ChineseTraditional,
    Czech,
    Danish,
    Dutch,
    English,
    Estonian,
    Faroese,
    Finnish,
    French,
    German,
    Greek,
    Hebrew,
    Hungarian,
    Icelandic,
    Indonesian,
    Italian,
    Japanese,
    Korean,
    Latvian,
    Lithuanian,
    Norwegian,
    Polish,
    Portuguese,
    Romanian,
    Russian,
    SerboCroatian,
    Slovak,
    Slovenian,
    Spanish,
    Swedish,
    Thai,
    Turkish,
    Ukrainian,
    Vietnamese,
    Unknown,
};

// A POSIX locale name ("zh_TW.UTF-8", "nb_NO", "sr_RS@latin") or a tag ("zh-Hant") as a language.
SystemLanguage SystemLanguageFromLocale(std::string_view locale);

// From LANGUAGE (its first entry), LC_ALL, LC_MESSAGES or LANG, the first one set.
SystemLanguage SystemLanguageFromEnvironment();

}  // namespace folimo
