/*
 * Checks the text rules of RegexUtil with tables of cases for passwords, numbers, e-mail
 * addresses, clipping, search folding and trimming. Each test loops over its table, calls one
 * function and compares the result, naming the case when it fails. The fixture listens for UI
 * openings and collects the string that each one carries, which shows whether a rule raised a
 * toast and which one. That list lasts for a whole test, so loops that expect toasts clear it
 * before each case.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "accounts/input/RegexUtil.h"
#include "framework/event/BrenvikEventManager.h"
#include "framework/event/BrenvikEventName.h"
#include "framework/event/UIEventParams.h"
#include "support/TestApp.h"

using namespace folimo;

namespace {

// Records the key of every key toast that is asked for.
class InputRules : public test::TestApp {
protected:
    InputRules() {
        BrenvikEventManager::Instance().RegisterEventMessage(
            BrenvikEventName::OPEN_UI, BrenvikEventHandle::Anonymous([this](const EventParamsPtr& p) {
                const auto open = std::dynamic_pointer_cast<OpenUIEventParams>(p);
                const auto* key = open ? As<std::string>(open->data) : nullptr;
                // An opening without a string is noted as "?", so it still breaks a check that
                // expects no toast.
                toasts.push_back(key ? *key : "?");
            }));
    }
    std::vector<std::string> toasts;
};

struct PasswordCase {
    const char* what;
    std::string password;
    const char* toast;  // null: passes
};

TEST_F(InputRules, APasswordFailsWithTheToastOfItsFirstFaultAndPassesSilently) {
    // The rows fix which fault wins: empty, then too short, then bad content. Length is counted in
    // UTF-16 units and must reach eight: "abc123" plus one emoji is 6 + 2 = 8 and passes, although
    // it has only seven characters. The content needs a letter and an ASCII digit, and blanks, CJK
    // ideographs or broken UTF-8 spoil it.
    const PasswordCase cases[] = {
        {"empty", "", "PWD_WRONG"},
        {"seven", "abc1234", "PWD_SHORT"},
        {"letters only", "abcdefgh", "PWD_FORMAT_WRONG"},
        {"digits only", "12345678", "PWD_FORMAT_WRONG"},
        {"inner blank", "abcd 1234", "PWD_FORMAT_WRONG"},
        {"a CJK ideograph", "abcd1234\u4e2d", "PWD_FORMAT_WRONG"},
        {"ideographic space", "abcd1234\u3000", "PWD_FORMAT_WRONG"},
        {"no-break space", "abcd1234\u00a0", "PWD_FORMAT_WRONG"},
        {"full-width digits are no digits", "\uff11\uff12\uff13\uff14abcd", "PWD_FORMAT_WRONG"},
        {"not UTF-8", "abcd1234\xff", "PWD_FORMAT_WRONG"},
        {"a cut-short sequence", "abcd123\xe4\xb8", "PWD_FORMAT_WRONG"},
        {"punctuation is allowed", "ab1!@#$%x", nullptr},
        {"a pair counts two units", "abc123\U0001F600", nullptr},
        {"other scripts are allowed", "abc123\u00e9\u00e9", nullptr},
    };
    for (const auto& c : cases) {
        toasts.clear();
        EXPECT_EQ(RegexUtil::VerifyPasswor(c.password), c.toast == nullptr) << c.what;
        // The whole list is compared, so a second toast for one password fails just as a wrong one
        // does.
        EXPECT_EQ(toasts, c.toast ? std::vector<std::string>{c.toast} : std::vector<std::string>{}) << c.what;
    }
}

struct NumberCase {
    const char* text;
    bool passes;
};

TEST_F(InputRules, APhoneNumberIsASigned64BitDecimalOfAtLeastTheMinimumLength) {
    // The limits are those of a signed 64-bit integer: 9223372036854775807 passes, one more fails,
    // and -9223372036854775808 still passes. White space may stand at the ends but not inside, and
    // one sign may lead. Six blanks fail although they reach the minimum length of 6.
    const NumberCase cases[] = {
        {"12345", false},
        {"123 456", false},
        {"12345a", false},
        {"\uff19\uff18\uff17\uff16\uff15\uff14", false},
        {"12345678901234567890", false},
        {"9223372036854775808", false},
        {"+-123456", false},
        {"++123456", false},
        {"      ", false},
        {"   +   ", false},
        {"", false},
        {"123456", true},
        {"+123456", true},
        {"-123456", true},
        {" 123456 ", true},
        {"\t123456\n", true},
        {"9223372036854775807", true},
        {"-9223372036854775808", true},
    };
    for (const auto& c : cases) EXPECT_EQ(RegexUtil::VerifyNumber(c.text, 6), c.passes) << '"' << c.text << '"';
    EXPECT_TRUE(toasts.empty()) << "callers show the phone toast";
}

TEST_F(InputRules, AnEmailNeedsADotAtOrAfterItsFirstAtAndShowsItsToastOnlyWhenAsked) {
    // The dot may follow the at sign directly, as in "@.", but one that stands only before it, as
    // in "a.b@c", does not count.
    const NumberCase cases[] = {{"@.", true}, {"a@b.c", true}, {"a@bc", false}, {"a.b@c", false}, {"", false}};
    for (const auto& c : cases) {
        toasts.clear();
        EXPECT_EQ(RegexUtil::VerifyEmail(c.text, true), c.passes) << c.text;
        EXPECT_EQ(toasts, c.passes ? std::vector<std::string>{} : std::vector<std::string>{"EMAIL_WRONG"}) << c.text;
    }
    toasts.clear();
    // With false the same bad address is still refused, only silently.
    EXPECT_FALSE(RegexUtil::VerifyEmail("a@bc", false));
    EXPECT_TRUE(toasts.empty());
}

struct ClipCase {
    const char* what;
    std::string text, clipped;
};

TEST_F(InputRules, ClippingKeepsWholeCharactersWithinTheWidthAndMarksTheCut) {
    // Ideographs, full-width forms and surrogate pairs are two wide, other characters and bad
    // bytes one. Six ideographs make 12, so five (10) are kept; nine letters and an ideograph make
    // 11, so the ideograph goes as a whole and only 9 of the 10 are used. The three dots come on
    // top of the width.
    const ClipCase cases[] = {
        {"eleven letters", "abcdefghijk", "abcdefghij..."},
        {"six ideographs", "\u4e00\u4e01\u4e02\u4e03\u4e04\u4e05", "\u4e00\u4e01\u4e02\u4e03\u4e04..."},
        {"exactly ten", "abcdefghij", "abcdefghij"},
        {"nine and an ideograph", "abcdefghi\u4e2d", "abcdefghi..."},
        {"nine and a pair", "abcdefghi\U0001F600", "abcdefghi..."},
        {"full-width forms", "\uff21\uff22\uff23\uff24\uff25\uff26", "\uff21\uff22\uff23\uff24\uff25..."},
        {"a pair that fits", "abcdefgh\U0001F600", "abcdefgh\U0001F600"},
        {"bad bytes are narrow", "abcdefghij\xff", "abcdefghij..."},
        {"empty", "", ""},
    };
    for (const auto& c : cases) EXPECT_EQ(RegexUtil::NewTextClipByLength(10, c.text), c.clipped) << c.what;
}

struct TextCase {
    const char* what;
    std::string text, expected;
};

TEST_F(InputRules, SearchFormDropsSpacesAndLowerCasesOnlyLatinLetters) {
    // The literals around \xff are split because a hex escape swallows every hex digit after it,
    // and both B and b are hex digits.
    const TextCase cases[] = {
        {"ASCII with spaces", "Li Ming", "liming"},
        {"Latin-1 and Extended-A", "ÉMILE ĹUKA", "émile ĺuka"},
        {"Extended-B", "ǄƁ", "ǆɓ"},
        {"Greek stays", "ΑΒ", "ΑΒ"},
        {"ideographs and full-width forms stay", "王小明 Ａ", "王小明Ａ"},
        {"only the plain space goes", "a　b	c", "a　b	c"},
        {"bad bytes stay", "A\xff" "B", "a\xff" "b"},
    };
    for (const auto& c : cases) {
        std::string expected = c.expected;
        // Rows may keep plain spaces for reading, as "émile ĺuka" does, since they are taken out
        // here. The tab and the ideographic space are other characters and must survive in the
        // result.
        std::erase(expected, ' ');
        EXPECT_EQ(RegexUtil::FoldForSearch(c.text), expected) << c.what;
    }
}

TEST_F(InputRules, TrimTakesWhiteSpaceOffBothEndsOnly) {
    // Unlike the search form, trimming does take off the ideographic space; a blank between words
    // stays.
    const TextCase cases[] = {
        {"spaces and tabs", " \t Li Ming \n", "Li Ming"},
        {"ideographic space", "　王　", "王"},
        {"only space", "   ", ""},
        {"none", "Bo", "Bo"},
    };
    for (const auto& c : cases) EXPECT_EQ(RegexUtil::Trim(c.text), c.expected) << c.what;
}

}  // namespace
