/*
 * Runs LocalizationText against the shipped string tables and fonts. Most cases put the component
 * on an inactive node, fill in its fields and activate the node, because activation is where it
 * picks its words and font and starts listening to LocaliZationMgr. They then switch the language
 * and compare the stored text, the font or the number of listeners. Language, fonts and listener
 * list are static state of LocaliZationMgr, shared by the texts in a test, so the fixture
 * initialises it before the test body runs.
 */
#include <gtest/gtest.h>

#include "framework/localization/LocaliZationMgr.h"
#include "framework/localization/LocalizationText.h"
#include "platform/runtime/Node.h"
#include "platform/ui/Font.h"
#include "support/TestApp.h"

using namespace folimo;

namespace {

// Keys of the shipped tables.
constexpr const char* kDelete = "MYBOOKS_DELETE_POPUP_BUTTON_1";
constexpr const char* kCancel = "PRIVACYPOLICY_BUTTON_2";

class LocaText : public test::TestApp {
protected:
    // Runs anew for each test, since gtest builds a fresh fixture. Tests that set no language,
    // such as the first, count on English being current after this.
    LocaText() {
        LocaliZationMgr::Init();
        // Two null fonts would compare equal and let the font checks pass without proving
        // anything. A constructor cannot use ASSERT, so a failure here is recorded and the test
        // body still runs.
        EXPECT_TRUE(LocaliZationMgr::EnFont() && LocaliZationMgr::ZHFont()) << "font checks below need the shipped fonts";
    }

    // A localised text set up before its first activation, as a layout does.
    LocalizationText* MakeText(const std::string& key, bool active = true) {
        Node* node = rt().Scene().CreateChild("Text");
        node->SetActive(false);
        auto* text = node->AddComponent<LocalizationText>();
        text->KeyString = key;
        node->SetActive(active);
        return text;
    }

    // The qualified call reads the base class's string and bypasses LocalizationText's own text(),
    // which puts the localised words back when read. Going through text() could hide a language
    // switch that never reached the component.
    static const std::string& Stored(LocalizationText* t) { return t->Text::text(); }
    static std::size_t Listeners() { return LocaliZationMgr::OnLocalize().listenerCount(); }
};

TEST_F(LocaText, ShowsItsKeyAndFollowsTheLanguage) {
    auto* text = MakeText(kDelete);
    EXPECT_EQ(Stored(text), "Delete");
    EXPECT_EQ(text->font(), LocaliZationMgr::EnFont());

    LocaliZationMgr::SetLanguage(LanguageTypeVorn::ChineseSimplified);
    EXPECT_EQ(Stored(text), "删除");
    EXPECT_EQ(text->font(), LocaliZationMgr::ZHFont());

    // A new key takes effect at once in the current language, without reactivation or another
    // switch.
    text->SetKey(kCancel);
    EXPECT_EQ(Stored(text), "取消");
}

TEST_F(LocaText, AMissingKeyShowsTheOutOfOrderTextInTheBoldEnglishFont) {
    // Chinese is chosen first so that the English font below can only come from the missing-key
    // rule, not from the current language.
    LocaliZationMgr::SetLanguage(LanguageTypeVorn::ChineseSimplified);
    auto* text = MakeText("NO_SUCH_KEY");
    EXPECT_EQ(text->text(), LocaliZationMgr::NONETEXT);
    EXPECT_EQ(text->font(), LocaliZationMgr::EnFont());
}

TEST_F(LocaText, ATextInactiveDuringASwitchCatchesUpWhenActiveAgain) {
    auto* text = MakeText(kDelete);
    text->node()->SetActive(false);
    LocaliZationMgr::SetLanguage(LanguageTypeVorn::ChineseSimplified);
    EXPECT_EQ(Stored(text), "Delete") << "an inactive text does not listen";
    text->node()->SetActive(true);
    EXPECT_EQ(Stored(text), "删除");
}

TEST_F(LocaText, EachActiveTextListensOnceHoweverOftenItWasActivated) {
    auto* a = MakeText(kDelete);
    auto* b = MakeText(kCancel);
    // Never activated, so it must not add to the count of two below.
    MakeText(kCancel, false);
    // Switches one text through its node and the other through its own enabled flag, as both
    // routes must stop and restart listening. If stopping did not remove the listener, three
    // rounds on two texts would leave 2 + 6 = 8 instead of 2.
    for (int i = 0; i < 3; ++i) {
        a->node()->SetActive(false);
        a->node()->SetActive(true);
        b->SetEnabled(false);
        b->SetEnabled(true);
    }
    EXPECT_EQ(Listeners(), 2u);

    Node::Destroy(b->node());
    EXPECT_EQ(Listeners(), 1u) << "a destroyed text stops listening at once";
    LocaliZationMgr::SetLanguage(LanguageTypeVorn::ChineseSimplified);
    EXPECT_EQ(Stored(a), "删除");
}

TEST_F(LocaText, ACopyListensForItself) {
    auto* original = MakeText(kDelete);
    Node* copy = Node::Instantiate(*original->node());
    EXPECT_EQ(Listeners(), 2u);
    // With the original gone, only a listener bound to the copy itself can bring the new language
    // to it.
    Node::Destroy(original->node());
    LocaliZationMgr::SetLanguage(LanguageTypeVorn::ChineseSimplified);
    EXPECT_EQ(Stored(copy->GetComponent<LocalizationText>()), "删除");
}

// Only the flag of the current language counts. In the third row the language is Chinese and just
// the English flag is set, so the custom font is used; the last row has the same flags but no
// custom font, and the text ends up with none.
TEST_F(LocaText, FontFlagsChooseBetweenTheLanguageFontAndTheCustomFont) {
    const auto custom = std::make_shared<Font>(Font{"Custom", "custom.ttf"});
    struct Case {
        const char* what;
        LanguageTypeVorn language;
        bool useEn, useZh, hasCustom;
        // Points at the manager's own font or at the local one above, so a row holds no font of
        // its own.
        const std::shared_ptr<Font>* expected;  // null: no font
    };
    const Case kCases[] = {
        {"English takes the lookup's font", LanguageTypeVorn::English, true, false, true, &LocaliZationMgr::EnFont()},
        {"English without its flag", LanguageTypeVorn::English, false, true, true, &custom},
        {"Chinese without its flag", LanguageTypeVorn::ChineseSimplified, true, false, true, &custom},
        {"Chinese takes the lookup's font", LanguageTypeVorn::ChineseSimplified, false, true, true, &LocaliZationMgr::ZHFont()},
        {"no custom font leaves none", LanguageTypeVorn::ChineseSimplified, true, false, false, nullptr},
    };
    for (const auto& c : kCases) {
        LocaliZationMgr::SetLanguage(c.language);
        Node* node = rt().Scene().CreateChild("Text");
        node->SetActive(false);
        auto* text = node->AddComponent<LocalizationText>();
        text->KeyString = kDelete;
        text->UseDefaultENFont = c.useEn;
        text->UseDefaultZHFont = c.useZh;
        if (c.hasCustom) text->CustomFont = custom;
        node->SetActive(true);
        EXPECT_EQ(text->font(), c.expected ? *c.expected : nullptr) << c.what;
        // Ends this row's listener before the next row switches the language.
        Node::Destroy(node);
    }
}

TEST_F(LocaText, TextWrittenByOtherCodeIsReplacedAtTheNextRead) {
    auto* text = MakeText(kDelete);
    // The write itself is accepted; it is the next text() call that looks the key up again.
    text->SetText("something else");
    EXPECT_EQ(text->text(), "Delete");
}

TEST_F(LocaText, WithLocalisationOffItIsAnOrdinaryText) {
    Node* node = rt().Scene().CreateChild("Text");
    node->SetActive(false);
    auto* text = node->AddComponent<LocalizationText>();
    text->KeyString = kDelete;
    // Must be off before activation, because that is when a text would start listening.
    text->IsOpenLocalize = false;
    const auto font = std::make_shared<Font>(Font{"Own", "own.ttf"});
    text->SetFont(font);
    node->SetActive(true);
    text->SetText("my own words");

    EXPECT_EQ(Listeners(), 0u);
    LocaliZationMgr::SetLanguage(LanguageTypeVorn::ChineseSimplified);
    EXPECT_EQ(text->text(), "my own words");
    EXPECT_EQ(text->font(), font);

    text->IsOpenLocalize = true;  // turned on while active: nothing was added, nothing is left behind
    node->SetActive(false);
    EXPECT_EQ(Listeners(), 0u);
}

}  // namespace
