/*
 * Compares the shipped language tables with the source code and layouts that name their keys, and
 * with each other. KeysUsed walks the source tree through KeysInCode and the layouts through
 * KeysInLayout and gathers one set of keys, which both tables must contain. The scan works on
 * plain text and sees only literals in the forms it knows, so a key put together at run time is
 * not covered. Other tests compare keys and fillers between the tables and search the raw files
 * for carriage returns.
 */
#include "folimo/BuildPaths.h"
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>

#include <nlohmann/json.hpp>

#include "framework/localization/LocailzationData.h"
#include "framework/storage/CommonConstance.h"
#include "support/TestApp.h"

using namespace folimo;

namespace {

using KeySet = std::set<std::string>;
namespace fs = std::filesystem;

const fs::path kAssets = FOLIMO_SOURCE_ASSETS;
// Built from kAssets, so it must stay below it: globals in one file are initialised in the order
// they are defined.
const fs::path kSources = kAssets.parent_path() / "src";
constexpr const char* kCodes[] = {"en", "zh-Hans"};

std::string ReadFile(const fs::path& file) {
    // Binary mode keeps line ends as stored; text mode on Windows would hide the carriage returns
    // that one test looks for.
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// The cast is needed because isalnum is undefined for negative values, and bytes of UTF-8 text can
// be negative as plain char.
bool IsIdentifierChar(char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; }

bool IsKeyShaped(std::string_view s) {
    // A_KEY passes, while a sentence such as "Congratulations, you've finished!" fails at its
    // comma.
    return !s.empty() && std::isalpha(static_cast<unsigned char>(s[0])) && std::all_of(s.begin(), s.end(), IsIdentifierChar);
}

// The text of a string literal starting at or after at (past spaces and the given opener), or "".
std::string LiteralAfter(const std::string& code, std::size_t at, char opener) {
    auto skip = [&] {
        while (at < code.size() && std::isspace(static_cast<unsigned char>(code[at]))) ++at;
    };
    skip();
    if (at >= code.size() || code[at] != opener) return "";
    ++at;
    skip();
    if (at >= code.size() || code[at] != '"') return "";
    // Stops at the first quote or backslash. A backslash means an escape, and such a literal is
    // given up instead of being cut short. For "A_KEY" with its opening quote at 0, close is 6 and
    // the five characters from 1 are returned.
    const auto close = code.find_first_of("\"\\", at + 1);
    if (close == std::string::npos || code[close] != '"') return "";
    return code.substr(at + 1, close - at - 1);
}

// Keys the code names: literal keys handed to lookups and to the openers that take a key,
// and the key-shaped values of the shared message-key table.
KeySet KeysInCode(const std::string& code) {
    KeySet keys;
    for (std::string_view call : {"LocaliZationMgr::Get", "LocaliZationMgr::GetStrOnly", "LocaliZationMgr::GetParamText",
                                  "SetKey", "ShowCommToastByKey", "OpenSingleBtnTip", "OpenDoubleBtnTip"})
        for (auto at = code.find(call); at != std::string::npos; at = code.find(call, at + 1)) {
            // Skips a longer name that merely ends in the call, such as TrySetKey for SetKey.
            if (at > 0 && IsIdentifierChar(code[at - 1])) continue;
            // The opener must follow directly, so the search for LocaliZationMgr::Get yields
            // nothing where the code says GetStrOnly: the next character is S, not a bracket.
            if (auto key = LiteralAfter(code, at + call.size(), '('); !key.empty()) keys.insert(key);
        }

    // The table's own definition, not a file that only uses it.
    const auto table = code.find("struct ToastConstants");
    // Whichever of { and ; comes first tells a definition from a forward declaration. If the
    // struct is not named at all, npos is passed on and the block below is skipped.
    const auto open = table == std::string::npos ? table : code.find_first_of("{;", table);
    if (open != std::string::npos && code[open] == '{') {
        const auto close = code.find("};", open);
        // A search that finds nothing gives npos, the largest value, so the comparison with close
        // also ends the loop when no = is left.
        for (auto at = code.find('=', open); at < close; at = code.find('=', at + 1))
            if (auto value = LiteralAfter(code, at, '='); IsKeyShaped(value)) keys.insert(value);
    }
    return keys;
}

// Keys of localised texts in a layout's node tree.
void KeysInLayout(const nlohmann::json& j, KeySet& keys) {
    if (j.is_object()) {
        if (j.value("type", "") == "LocalizationText" && j.contains("KeyString") && j["KeyString"].is_string() &&
            !j["KeyString"].get<std::string>().empty())
            keys.insert(j["KeyString"].get<std::string>());
        // Goes into every member whatever its name, so texts are found at any depth under children
        // or components.
        for (const auto& [name, v] : j.items()) KeysInLayout(v, keys);
    } else if (j.is_array()) {
        for (const auto& v : j) KeysInLayout(v, keys);
    }
}

KeySet KeysUsed() {
    // Taken from its constant, because the scan would not recognise the key where code passes it
    // by that name.
    KeySet keys{std::string(CommonConstance::WELCOME_TO_CLASS_KEY)};
    for (const auto& entry : fs::recursive_directory_iterator(kSources)) {
        const auto ext = entry.path().extension();
        if (entry.is_regular_file() && (ext == ".h" || ext == ".cpp")) keys.merge(KeysInCode(ReadFile(entry.path())));
    }
    for (const auto& entry : fs::recursive_directory_iterator(kAssets / "layouts"))
        if (entry.is_regular_file() && entry.path().extension() == ".json") {
            // With exceptions off a broken file gives a discarded value, so the failure names the
            // file and the scan carries on. KeysInLayout finds nothing in such a value.
            const auto doc = nlohmann::json::parse(ReadFile(entry.path()), nullptr, false);
            EXPECT_FALSE(doc.is_discarded()) << entry.path();
            KeysInLayout(doc, keys);
        }
    return keys;
}

// "{0}" items and bracket placeholders, which every translation must keep.
std::multiset<std::string> Fillers(const std::string& text) {
    // A multiset, so a filler used twice must appear twice in the other language too, while the
    // order may differ.
    std::multiset<std::string> found;
    // The search resumes one character on, not after the closing bracket. In "{{0}}" the first
    // brace gives the inner text "{0", which is no number, and the second gives "0", so "{0}" is
    // counted.
    for (std::size_t at = text.find_first_of("{["); at != std::string::npos; at = text.find_first_of("{[", at + 1)) {
        const auto close = text.find(text[at] == '{' ? '}' : ']', at);
        if (close == std::string::npos) break;
        const std::string inner = text.substr(at + 1, close - at - 1);
        const bool item = text[at] == '{' && !inner.empty() && std::all_of(inner.begin(), inner.end(), ::isdigit);
        const bool placeholder = text[at] == '[' && !inner.empty() && std::all_of(inner.begin(), inner.end(), ::isalpha);
        if (item || placeholder) found.insert(text.substr(at, close - at + 1));
    }
    return found;
}

class LocaTables : public test::TestApp {
protected:
    LocailzationData Load(const char* code) {
        LocailzationData data;
        // A failed load is recorded without ending the test, which then goes on with an empty
        // table.
        EXPECT_TRUE(data.Load(std::string("Language/") + code)) << code;
        return data;
    }
};

TEST_F(LocaTables, TheScanFindsKeysInEveryFormTheCodeNamesThem) {
    const std::string code = R"(
        auto [t, f] = LocaliZationMgr::Get("A_KEY", true);
        text->SetKey( "B_KEY" );
        CommonToastTool::ShowCommToastByKey("C_KEY");
        struct ToastConstants {
            static constexpr std::string_view Downloading = "D_KEY";
            static constexpr std::string_view TipEnglish = "Congratulations, you've finished!";
        };
        static constexpr std::string_view Elsewhere = "NOT_A_KEY";
    )";
    // TipEnglish is left out because its value is not key-shaped, Elsewhere because it stands
    // after the end of the struct.
    EXPECT_EQ(KeysInCode(code), (KeySet{"A_KEY", "B_KEY", "C_KEY", "D_KEY"}));
}

TEST_F(LocaTables, EveryKeyTheAppUsesIsInBothTables) {
    const KeySet used = KeysUsed();
    for (const char* code : kCodes) {
        const auto data = Load(code);
        for (const auto& key : used) EXPECT_TRUE(data.LanguageData.contains(key)) << key << " is missing from " << code;
    }
    // A repeated key is logged as an error during loading, so duplicates in the shipped tables
    // fail here.
    EXPECT_TRUE(log.Errors().empty()) << log.All();
}

TEST_F(LocaTables, BothTablesHoldTheSameKeysWithTheSameFillers) {
    const auto english = Load("en");
    const auto chinese = Load("zh-Hans");
    ASSERT_FALSE(english.LanguageData.empty());
    for (const auto& [key, texts] : english.LanguageData) {
        auto other = chinese.LanguageData.find(key);
        if (other == chinese.LanguageData.end()) {
            ADD_FAILURE() << key << " is only in the English table";
            continue;
        }
        // Index 1 is the fourth column, the text that is shown; the short text in index 0 may be
        // empty.
        EXPECT_FALSE(texts[1].empty() || other->second[1].empty()) << key << " has an empty text";
        EXPECT_EQ(Fillers(texts[1]), Fillers(other->second[1])) << key;
    }
    // Keys present in both tables were compared above, so this direction only has to look for
    // extra ones.
    for (const auto& [key, texts] : chinese.LanguageData)
        EXPECT_TRUE(english.LanguageData.contains(key)) << key << " is only in the Chinese table";
}

TEST_F(LocaTables, NoCellHoldsACarriageReturn) {
    for (const char* code : kCodes)
        EXPECT_EQ(ReadFile(kAssets / "lang" / (std::string(code) + ".csv")).find('\r'), std::string::npos) << code;
}

}  // namespace
