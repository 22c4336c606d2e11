/*
 * Checks how LocaliZationMgr picks a language, looks up texts and tells listeners about a switch.
 * The fixture replaces the shipped tables with two small ones and restarts the app on them. The
 * first lookup or Init loads the stored language, and SetLanguage loads a table, stores the choice
 * and then raises OnLocalize. Get returns a text with its font, GetStrOnly the text alone, and
 * GetParamText also fills numbered items. Bracket placeholders take their values from AtlasLogic
 * at the time of the lookup.
 */
#include <gtest/gtest.h>

#include <limits>

#include "engagement/atlas/AtlasLogic.h"
#include "framework/core/LogicMgr.h"
#include "framework/localization/LocaliZationMgr.h"
#include "framework/storage/LocalDataMgr.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/ui/Font.h"
#include "LocaTestAssets.h"

using namespace folimo;

namespace {

// HELLO has different texts in its last two columns, so a lookup shows which column it reads.
constexpr const char* kEnglish =
    "No,Key,Short,Text\n"
    "1,HELLO,Hi,Hello there friend\n"
    "2,PEOPLE,,[PeopleNum] people have it\n"
    "3,BRACKETS,,Keep [this] as it is\n"
    "4,PARAM,,\"{0} has {1} books, {{0}} stays\"\n"
    "5,GAINED,,You got [AtlasName]!\n"
    "6,FROM_BOOK,,From [BookName]\n";
// The spaces in HELLO are there for the test of no-break spaces.
constexpr const char* kChinese =
    "No,Key,Short,Text\n"
    "1,HELLO,你好,你好 小 朋友\n"
    "2,PEOPLE,,已有 [PeopleNum] 人收集\n";

const std::string kNbsp = "\u00A0";

class LocaMgr : public test::TestApp {
protected:
    // The tables must be written before the restart, which makes the app read from this folder.
    // The log is cleared last, so tests count only messages of their own.
    LocaMgr() {
        tables_.Table("en", kEnglish);
        tables_.Table("zh-Hans", kChinese);
        RestartWithAssets(tables_.root());
        log.Clear();
    }

    static AtlasLogic& Atlas() { return *LogicMgr::Instance().GetLogicObjectByType<AtlasLogic>(); }

    // Owns the temporary folder the app reads from, so it has to last for the whole test.
    test::LocaTestAssets tables_;
};

TEST_F(LocaMgr, ALookupBeforeInitLoadsTheStoredLanguage) {
    // The index is -1 until a table has been asked for, and the lookup on the next line is what
    // loads it.
    EXPECT_EQ(LocaliZationMgr::platformIndex(), -1);
    EXPECT_EQ(LocaliZationMgr::Get("HELLO").first, "Hello there friend") << "column 4 is the shown text";
    EXPECT_EQ(LocaliZationMgr::platformIndex(), 1);

    // Settings outlive Restart, so the new run finds zh-Hans and its first lookup loads the
    // Chinese table.
    PlayerPrefs::SetString("Language", "zh-Hans");
    Restart();
    EXPECT_EQ(LocaliZationMgr::GetStrOnly("HELLO"), "你好 小 朋友");
    EXPECT_EQ(LocaliZationMgr::CurrentLanguage(), LanguageTypeVorn::ChineseSimplified);
    EXPECT_TRUE(log.Errors().empty()) << log.All();
}

TEST_F(LocaMgr, AnUnknownStoredLanguageFallsBackToEnglishAndIsStoredAsEnglish) {
    PlayerPrefs::SetString("Language", "fr");
    LocaliZationMgr::Init();
    EXPECT_EQ(LocaliZationMgr::CurrentLanguage(), LanguageTypeVorn::English);
    // The fallback is written back, so the next run does not meet the unknown code again.
    EXPECT_EQ(LocalDataMgr::Instance().Getlanguage(), "en");
    EXPECT_EQ(LocaliZationMgr::Get("HELLO").first, "Hello there friend");
    EXPECT_EQ(log.Errors().size(), 1u) << log.All();
}

TEST_F(LocaMgr, ChineseLookupsGiveNoBreakSpacesOnlyThroughGet) {
    LocaliZationMgr::Init();
    LocaliZationMgr::SetLanguage(LanguageTypeVorn::ChineseSimplified);
    EXPECT_EQ(LocalDataMgr::Instance().Getlanguage(), "zh-Hans");
    const auto [text, font] = LocaliZationMgr::Get("HELLO", false);
    // Get swaps each space for a no-break space in Chinese, while GetStrOnly below leaves the
    // table's text alone.
    EXPECT_EQ(text, "你好" + kNbsp + "小" + kNbsp + "朋友");
    EXPECT_EQ(font, LocaliZationMgr::ZHFont()) << "Chinese has one font, bold or not";
    EXPECT_EQ(LocaliZationMgr::GetStrOnly("HELLO"), "你好 小 朋友");

    LocaliZationMgr::SetLanguage(LanguageTypeVorn::English);
    EXPECT_EQ(LocaliZationMgr::Get("HELLO", true), (LocaliZationMgr::TextAndFont{"Hello there friend", LocaliZationMgr::EnFont()}));
    // In English the flag chooses between two fonts: true gives the bold one, false the regular
    // one.
    EXPECT_EQ(LocaliZationMgr::Get("HELLO", false).second, LocaliZationMgr::EnFontRegular());
}

TEST_F(LocaMgr, TheThreeFontsAreTheShippedOnes) {
    LocaliZationMgr::Init();
    for (const auto* font : {&LocaliZationMgr::EnFont(), &LocaliZationMgr::EnFontRegular(), &LocaliZationMgr::ZHFont()}) {
        ASSERT_TRUE(*font);
        EXPECT_TRUE(std::filesystem::exists((*font)->file)) << (*font)->file;
    }
    EXPECT_NE(LocaliZationMgr::EnFont(), LocaliZationMgr::EnFontRegular());
}

TEST_F(LocaMgr, AMissingKeyGivesTheOutOfOrderTextFromGetAndTheKeyFromGetStrOnly) {
    LocaliZationMgr::Init();
    LocaliZationMgr::SetLanguage(LanguageTypeVorn::ChineseSimplified);
    // Drops messages from loading and switching, so the exact comparison below sees only those of
    // the two lookups.
    log.Clear();
    EXPECT_EQ(LocaliZationMgr::Get("NO_SUCH_KEY", false),
              (LocaliZationMgr::TextAndFont{"The translation machine is out of order~", LocaliZationMgr::EnFont()}))
        << "in the bold English font even with Chinese current";
    EXPECT_EQ(LocaliZationMgr::GetStrOnly("NO_SUCH_KEY"), "NO_SUCH_KEY");
    // Two copies of the same message are expected, one from each lookup.
    EXPECT_EQ(log.Errors(), (std::vector<std::string>(2, "Book Log-----多语言数据未查询到key : NO_SUCH_KEY")));
}

TEST_F(LocaMgr, AnEmptyKeyGivesItselfInTheBoldEnglishFontWithoutALog) {
    LocaliZationMgr::Init();
    LocaliZationMgr::SetLanguage(LanguageTypeVorn::ChineseSimplified);
    log.Clear();
    EXPECT_EQ(LocaliZationMgr::Get(""), (LocaliZationMgr::TextAndFont{"", LocaliZationMgr::EnFont()}));
    EXPECT_EQ(LocaliZationMgr::GetStrOnly(""), "");
    EXPECT_TRUE(log.Lines().empty()) << log.All();
}

TEST_F(LocaMgr, ParamTextFillsItemsAndUndoublesBraces) {
    // The table holds "{0} has {1} books, {{0}} stays". The items become Mia and 3, while the
    // doubled braces shrink to {0} and are not filled.
    EXPECT_EQ(LocaliZationMgr::GetParamText("PARAM", {"Mia", "3"}).first, "Mia has 3 books, {0} stays");
    // The argument "{1}" is put in as plain text; a second pass over the result would have
    // replaced it again.
    EXPECT_EQ(LocaliZationMgr::GetParamText("PARAM", {"Mia", "{1}"}).first, "Mia has {1} books, {0} stays")
        << "arguments are not read as items";
    EXPECT_TRUE(log.Errors().empty()) << log.All();

    // One argument serves {0} only, so {1} remains in the text and one error is logged. The flag
    // false asks for the regular font.
    const auto [text, font] = LocaliZationMgr::GetParamText("PARAM", false, {"Mia"});
    EXPECT_EQ(text, "Mia has {1} books, {0} stays") << "an item without an argument stays as written";
    EXPECT_EQ(font, LocaliZationMgr::EnFontRegular());
    EXPECT_EQ(log.Errors().size(), 1u) << log.All();
}

TEST_F(LocaMgr, PlaceholdersAreFilledFromTheStickerAlbum) {
    EXPECT_EQ(LocaliZationMgr::GetStrOnly("PEOPLE"), "6 people have it") << "no sticker open: the default count";
    // A bracketed word that is not a known placeholder is left untouched.
    EXPECT_EQ(LocaliZationMgr::GetStrOnly("BRACKETS"), "Keep [this] as it is");
    EXPECT_EQ(LocaliZationMgr::GetStrOnly("GAINED"), "You got [AtlasName]!") << "no pending sticker";
    EXPECT_EQ(LocaliZationMgr::GetStrOnly("FROM_BOOK"), "From [BookName]") << "no open sticker";

    auto gained = std::make_shared<AtlasResult>();
    gained->atlasName = "Panda";
    // Two separate fields feed the placeholders: this one gives AtlasName, while currentAltas
    // gives PeopleNum and BookName.
    Atlas().GetNowAtlasID = gained;
    auto open = std::make_shared<AtlasResult>();
    open->count = 3;
    Atlas().currentAltas = open;
    EXPECT_EQ(LocaliZationMgr::GetStrOnly("GAINED"), "You got Panda!");
    // The shown number is derived from the count and is not the count itself: 3 gives 21.
    EXPECT_EQ(LocaliZationMgr::GetStrOnly("PEOPLE"), "21 people have it");
    EXPECT_EQ(LocaliZationMgr::GetStrOnly("FROM_BOOK"), "From [BookName]") << "the open sticker has no book";

    // The open sticker is changed in place, and the next lookup sees the book without a reload or
    // a switch.
    open->pictureBook = std::make_shared<PictureBooks>();
    open->pictureBook->bookName = "The Moon Cake";
    EXPECT_EQ(LocaliZationMgr::GetStrOnly("FROM_BOOK"), "From The Moon Cake");

    LocaliZationMgr::SetLanguage(LanguageTypeVorn::ChineseSimplified);
    // The number is filled in and the spaces around it still become no-break spaces.
    EXPECT_EQ(LocaliZationMgr::Get("PEOPLE").first, "已有" + kNbsp + "21" + kNbsp + "人收集");
}

TEST_F(LocaMgr, ServerCountsGiveNoNegativeOrOverflowingPeopleNumbers) {
    auto open = std::make_shared<AtlasResult>();
    Atlas().currentAltas = open;
    // Zero stays zero, a negative count is raised to zero, and the largest int stays at that limit
    // instead of wrapping round.
    const std::pair<int, int> kCases[] = {{0, 0}, {-4, 0}, {std::numeric_limits<int>::max(), std::numeric_limits<int>::max()}};
    for (const auto& [count, people] : kCases) {
        open->count = count;
        EXPECT_EQ(Atlas().GetAltasReadPeopleNum(), people) << count;
    }
}

struct Counter {
    int calls = 0;
    void OnLocalize() { ++calls; }
};

TEST_F(LocaMgr, EverySwitchRaisesOnLocalizeAfterTheNewTableIsIn) {
    Counter counter;
    std::string seen;
    LocaliZationMgr::OnLocalize().Add(LocalizeNotification::Listener::Of<&Counter::OnLocalize>(&counter));
    // Looks up from inside the notification. Had it been raised before the new table was in, seen
    // would hold the previous language's text.
    LocaliZationMgr::OnLocalize().Add(
        LocalizeNotification::Listener::Anonymous([&] { seen = LocaliZationMgr::GetStrOnly("HELLO"); }));
    LocaliZationMgr::Init();
    // Init raises the notification once; the two switches that follow bring the count to 3.
    EXPECT_EQ(counter.calls, 1);
    LocaliZationMgr::SetLanguage(LanguageTypeVorn::ChineseSimplified);
    EXPECT_EQ(seen, "你好 小 朋友");
    LocaliZationMgr::SetLanguage(LanguageTypeVorn::ChineseSimplified);
    EXPECT_EQ(counter.calls, 3) << "switching to the current language raises it too";

    // A newly made handle is enough to remove the listener, since it has the same target and
    // operation.
    LocaliZationMgr::OnLocalize().Remove(LocalizeNotification::Listener::Of<&Counter::OnLocalize>(&counter));
    LocaliZationMgr::SetLanguage(LanguageTypeVorn::English);
    EXPECT_EQ(counter.calls, 3);
}

TEST_F(LocaMgr, ATableThatCannotBeLoadedIsReportedOncePerSwitchAndNeverReloadedByLookups) {
    struct Case {
        const char* what;
        const char* table;  // null: no table file
    };
    const Case kCases[] = {{"malformed", "No,Key,Short,Text\n1,HELLO,a,\"b\"c\n"},
                           {"header only", "No,Key,Short,Text\n"},
                           {"missing", nullptr}};
    for (const auto& c : kCases) {
        test::LocaTestAssets broken;
        if (c.table) broken.Table("en", c.table);
        // Each case gets a new run on its own folder, so no table from the case before can answer
        // the lookups.
        RestartWithAssets(broken.root());
        log.Clear();

        // A listener that looks up, as every localised text does: no lookup may load again.
        int raised = 0;
        // Must be added before the first lookup, because that lookup loads the table and raises
        // the notification. The Get inside then runs in the middle of the outer one, and if a
        // failed load counted as not loaded it would start another load from there.
        LocaliZationMgr::OnLocalize().Add(LocalizeNotification::Listener::Anonymous([&] {
            ++raised;
            EXPECT_EQ(LocaliZationMgr::Get("HELLO").first, LocaliZationMgr::NONETEXT);
        }));
        EXPECT_EQ(LocaliZationMgr::Get("HELLO").first, LocaliZationMgr::NONETEXT) << c.what;
        EXPECT_EQ(LocaliZationMgr::GetStrOnly("HELLO"), "HELLO") << c.what;
        EXPECT_EQ(raised, 1) << c.what;
        // Only the failed load is logged; the three lookups of HELLO add no missing-key errors of
        // their own.
        EXPECT_EQ(log.Errors().size(), 1u) << c.what << "\n" << log.All();

        // Unlike a lookup, an explicit switch does try the table again, even for the current
        // language, so it reports once more.
        LocaliZationMgr::SetLanguage(LanguageTypeVorn::English);
        EXPECT_EQ(raised, 2) << c.what;
        EXPECT_EQ(log.Errors().size(), 2u) << c.what << ": one more for the second switch\n" << log.All();
    }
}

}  // namespace
