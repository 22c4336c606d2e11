/*
 * Drives the account prompts as a player would: a panel is opened by path and name, its buttons
 * are tapped by node path, and the test then looks at what is left on the UI stack. The fixture
 * also records openings, consent events and analytics, so a tap can be judged by what it sends as
 * well as by what it shows. A panel gets its account either as the data passed to Open or from the
 * record saved in LocalDataMgr, which has to be written before the panel opens. Language, saved
 * record and lock switch live in shared managers, so the tests set the values they depend on.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "accounts/login/CreatLoginAccountPhoneUI.h"
#include "accounts/input/InputBgUI.h"
#include "accounts/prompts/AgreementTipUI.h"
#include "accounts/prompts/LoginOrCreatNew.h"
#include "accounts/prompts/QuitLoginUI.h"
#include "accounts/prompts/RegisterToShareTip.h"
#include "framework/event/BrenvikEventManager.h"
#include "framework/event/BrenvikEventName.h"
#include "framework/event/UIEventParams.h"
#include "framework/localization/LocaliZationMgr.h"
#include "framework/localization/LocalizationText.h"
#include "framework/storage/LocalDataMgr.h"
#include "framework/ui/ClassExtent.h"
#include "framework/ui/UILayoutConstants.h"
#include "framework/ui/UIManager.h"
#include "net/api/URLConstants.h"
#include "platform/RenderTestScene.h"
#include "platform/json/Json.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/runtime/ComponentRegistry.h"
#include "platform/runtime/Node.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Screen.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiTest.h"
#include "reading/controller/BrenvikBook.h"
#include "support/AppSceneApp.h"
#include "support/HomeStandInAssets.h"
#include "support/RecordedAnalytics.h"

namespace folimo {
// Stands in for the sticker detail, which ships with its own feature.
class PromptNeighbourPanel : public UIBase {};
FOLIMO_REGISTER_COMPONENT(PromptNeighbourPanel);
}  // namespace folimo

namespace folimo::test {
namespace {

// Ends in the same PromptTest/PromptNeighbour as the JSON file PromptAssets supplies. The two have
// to be renamed together, or OpenNeighbour has no prefab to open.
constexpr std::string_view kNeighbourPath = "prefabs/UI/PromptTest/PromptNeighbour";

class PromptAssets : public StandInAssets {
public:
    PromptAssets() : StandInAssets({"PromptTest/PromptNeighbour.json"}) {}
};

// The order of the bases matters: PromptAssets is constructed before AppSceneApp, whose
// constructor takes root() from it, and is destroyed after it. Swapping them would call root() on
// a base that does not exist yet.
class AccountPrompts : public PromptAssets, public AppSceneApp {
protected:
    // English is the starting language, so a test that says nothing about language gets English
    // texts. The three handlers are bound to this fixture object and write into its events and
    // opened vectors.
    AccountPrompts() : AppSceneApp(root()) {
        LocaliZationMgr::Init();
        LocaliZationMgr::SetLanguage(LanguageTypeVorn::English);
        BrenvikEventManager::Instance().RegisterEventMessage(BrenvikEventName::OPEN_UI,
                                                             BrenvikEventHandle::Of<&AccountPrompts::OnOpen>(this));
        BrenvikEventManager::Instance().RegisterEventMessage(BrenvikEventName::AgreementBtnLoginClick,
                                                             BrenvikEventHandle::Of<&AccountPrompts::OnAgree>(this));
        BrenvikEventManager::Instance().RegisterEventMessage(BrenvikEventName::AgreementBtnCloseClick,
                                                             BrenvikEventHandle::Of<&AccountPrompts::OnCancel>(this));
    }
    // Shutdown is called here and not left to the base destructors, because events and opened
    // still exist at this point. An event sent while panels close would otherwise reach handlers
    // whose vectors are already destroyed.
    ~AccountPrompts() override { Shutdown(); }

    static UIManager& manager() { return *UIManager::Instance(); }
    // Null means that no panel of this name is on the stack, which is how the tests check that a
    // prompt has closed.
    static UIBase* Panel(std::string_view name) { return manager().FindUIByUiStack(name); }
    // Counts instead of finding, since a page opened twice under one name looks the same to Panel
    // as a page opened once. Empty stack entries are skipped before their name is read.
    static long OnStack(std::string_view name) {
        return std::count_if(manager().uiStack.begin(), manager().uiStack.end(),
                             [name](const Ref<UIBase>& panel) { return panel && panel->uiName == name; });
    }
    // Opens through the same call the app uses, then runs two frames before looking the panel up
    // by name. The result is null if nothing of that name reached the stack. It is a plain pointer
    // without ownership, so it must not be used after the panel has closed.
    UIBase* Open(std::string_view path, std::string_view name, ObjectPtr data = nullptr) {
        ClassExtent::openUI(this, path, name, std::move(data));
        RunFrames(2);
        return Panel(name);
    }
    // One of the pages the prompts work on, under its own name.
    UIBase* OpenNeighbour(std::string_view name) { return Open(kNeighbourPath, name); }
    // The assertions return from this helper, not from the calling test, so after a missing panel
    // or node the test records the failure and carries on with its own checks. Two frames run
    // after a successful tap so that the panels it opens or closes have settled before the caller
    // looks.
    void Tap(std::string_view panel, const std::string& path) {
        UIBase* open = Panel(panel);
        ASSERT_NE(open, nullptr) << panel;
        const Node* target = open->node()->Find(path);
        ASSERT_NE(target, nullptr) << path;
        ASSERT_TRUE(ui::Tap(*target)) << path;
        RunFrames(2);
    }
    // The tests compare complete lists, so leftovers from an earlier case would fail the next one.
    // The analytics record is reached through a global function and not held by the fixture, and
    // is emptied here along with the fixture's own vectors.
    void ClearRecords() {
        log.Clear();
        RecordedAnalytics().events.clear();
        events.clear();
        opened.clear();
    }
    // Username and phone are set apart on purpose of the checks: the phone is 5551234 with +1
    // whatever username is passed. A page that shows the username can so be told from one that
    // shows the phone.
    static CreatUserInfoNew Record(std::string username, std::optional<std::string> babyName) {
        CreatUserInfoNew record;
        record.id = 123;
        record.username = std::move(username);
        record.phone = "5551234";
        record.countryCode = "+1";
        record.babyName = std::move(babyName);
        return record;
    }

    std::vector<std::string> events;
    // The data is kept beside the name so that a test can look into what a page was given, as the
    // web page check does with its URL.
    struct Opened {
        std::string name;
        ObjectPtr data;
    };
    std::vector<Opened> opened;

private:
    void OnOpen(const EventParamsPtr& p) {
        // The cast gives null for parameters of another type and for null parameters, and such an
        // event is then left out of the record.
        if (const auto open = std::dynamic_pointer_cast<OpenUIEventParams>(p)) opened.push_back({open->uiName, open->data});
    }
    void OnAgree(const EventParamsPtr&) { events.emplace_back(BrenvikEventName::AgreementBtnLoginClick); }
    void OnCancel(const EventParamsPtr&) { events.emplace_back(BrenvikEventName::AgreementBtnCloseClick); }
};

// Both buttons close the prompt but differ in what they leave behind. Agreeing sends its event and
// records no analytics; cancelling sends the other event and records a click with the source the
// prompt was opened with.
TEST_F(AccountPrompts, TheConsentPromptLetsTheFormGoOnOrLeavesItWaiting) {
    ASSERT_NE(Open(UILayoutConstants::AgreementTipUIPath, UILayoutConstants::AgreementTipUIName, folimo::MakeBox(std::string("Create account"))),
              nullptr) << log.All();
    Tap(UILayoutConstants::AgreementTipUIName, "Dialog/AgreeBtn");
    EXPECT_EQ(events, (std::vector<std::string>{"AgreementBtnLoginClick"}));
    EXPECT_EQ(Panel(UILayoutConstants::AgreementTipUIName), nullptr);
    EXPECT_EQ(AnalyticsEventTexts(), std::vector<std::string>{}) << "the waiting form tells of the agreement";

    struct Case {
        ObjectPtr data;
        std::string cancelled;
    };
    // The boxed string comes back as Source, so "Create account" is reported as given. With null
    // data the prompt still opens and cancels, and reports an empty Source.
    const Case kCases[] = {{folimo::MakeBox(std::string("Create account")), R"(Click Cancel {"Source":"Create account"})"},
                           {nullptr, R"(Click Cancel {"Source":""})"}};
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.cancelled);
        // Needed from the first pass on, because the agree tap above has left
        // AgreementBtnLoginClick in events and the check below expects the cancel event alone.
        ClearRecords();
        ASSERT_NE(Open(UILayoutConstants::AgreementTipUIPath, UILayoutConstants::AgreementTipUIName, c.data), nullptr);
        Tap(UILayoutConstants::AgreementTipUIName, "Dialog/CancelBtn");
        EXPECT_EQ(events, (std::vector<std::string>{"AgreementBtnCloseClick"}));
        EXPECT_EQ(Panel(UILayoutConstants::AgreementTipUIName), nullptr);
        EXPECT_EQ(AnalyticsEventTexts(), (std::vector<std::string>{c.cancelled}));
    }
}

TEST_F(AccountPrompts, TheAccountExistsPromptLeadsToOneLogInPageShowingTheTypedAccount) {
    UIBase* signUp = Open(UILayoutConstants::CreatAccountNewPath, UILayoutConstants::CreatAccountNewName);
    ASSERT_NE(signUp, nullptr) << log.All();
    // The dial code is +86 so that the log-in page can later be checked for the code carried along
    // with the number, not just for the digits.
    const auto typedPhone = CreatUserInfoNew::ForPhone("5551234", "+86");
    ASSERT_NE(Open(UILayoutConstants::ExistsAccountTipPath, UILayoutConstants::ExistsAccountTipName, folimo::MakeBox(typedPhone)),
              nullptr) << log.All();
    Tap(UILayoutConstants::ExistsAccountTipName, "Dialog/CloseBtn");
    EXPECT_EQ(Panel(UILayoutConstants::ExistsAccountTipName), nullptr);
    // Compares pointers, so a sign-up page that was closed and opened anew under the same name
    // would not pass.
    EXPECT_EQ(Panel(UILayoutConstants::CreatAccountNewName), signUp) << "what was typed stays on the page";
    EXPECT_EQ(OnStack(UILayoutConstants::CreatAccountNewName), 1);

    struct Case {
        CreatUserInfoNew typed;
        bool emailTab;
        std::string shown;
    };
    const Case kCases[] = {{typedPhone, false, "5551234"}, {CreatUserInfoNew::ForEmail("parent@example.com"), true, "parent@example.com"}};
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.shown);
        // In the first case the sign-up page is still open from the close check above. YesBtn
        // removes it, so the second case has to open a new one before the prompt can replace it.
        if (!Panel(UILayoutConstants::CreatAccountNewName)) Open(UILayoutConstants::CreatAccountNewPath, UILayoutConstants::CreatAccountNewName);
        ASSERT_NE(Open(UILayoutConstants::ExistsAccountTipPath, UILayoutConstants::ExistsAccountTipName, folimo::MakeBox(c.typed)),
                  nullptr);
        Tap(UILayoutConstants::ExistsAccountTipName, "Dialog/YesBtn");
        EXPECT_EQ(Panel(UILayoutConstants::ExistsAccountTipName), nullptr);
        // Both sides of the swap are counted: no sign-up page may remain, and exactly one log-in
        // page may have been added.
        EXPECT_EQ(OnStack(UILayoutConstants::CreatAccountNewName), 0);
        ASSERT_EQ(OnStack(UILayoutConstants::LoginAccountNewName), 1);
        auto* logIn = dynamic_cast<CreatLoginAccountPhoneUI*>(Panel(UILayoutConstants::LoginAccountNewName));
        ASSERT_NE(logIn, nullptr);
        EXPECT_EQ(logIn->mInputBgUi->EnailCreatPanel->activeSelf(), c.emailTab);
        if (c.emailTab) {
            EXPECT_EQ(logIn->InputFieldEmail->text(), c.shown);
        } else {
            EXPECT_EQ(logIn->InputFieldPhone->text(), c.shown);
            EXPECT_EQ(logIn->CodeText->text(), "+86") << "its dial code selected";
        }
        // Without this the next case would begin with a log-in page already on the stack, and the
        // count of exactly one would no longer say what its own YesBtn tap did.
        logIn->CloseUIDestroy();
        RunFrames(1);
    }
}

// The prompt is opened twice over the same log-in page. QuitBtn must leave that very instance in
// place, while YesCreatBtn must take it away and put a single sign-up page on the stack.
TEST_F(AccountPrompts, TheNoSuchAccountPromptOffersTheSignUpPageInsteadOfTheLogIn) {
    UIBase* logIn = Open(UILayoutConstants::LoginAccountNewPath, UILayoutConstants::LoginAccountNewName);
    ASSERT_NE(logIn, nullptr) << log.All();
    ASSERT_NE(Open(UILayoutConstants::CreatAccountTipUIPath, UILayoutConstants::CreatAccountTipUIName), nullptr) << log.All();
    Tap(UILayoutConstants::CreatAccountTipUIName, "Dialog/QuitBtn");
    EXPECT_EQ(Panel(UILayoutConstants::CreatAccountTipUIName), nullptr);
    EXPECT_EQ(Panel(UILayoutConstants::LoginAccountNewName), logIn);

    ASSERT_NE(Open(UILayoutConstants::CreatAccountTipUIPath, UILayoutConstants::CreatAccountTipUIName), nullptr);
    Tap(UILayoutConstants::CreatAccountTipUIName, "Dialog/YesCreatBtn");
    EXPECT_EQ(Panel(UILayoutConstants::CreatAccountTipUIName), nullptr);
    EXPECT_EQ(Panel(UILayoutConstants::LoginAccountNewName), nullptr);
    EXPECT_EQ(OnStack(UILayoutConstants::CreatAccountNewName), 1);
}

// Opens the page with and without a record and follows its three buttons. The record is handed
// over as the panel's data here, not written to storage.
TEST_F(AccountPrompts, LogInAgainLeadsEachButtonToItsPageWithOrWithoutTheSavedAccount) {
    struct Case {
        const char* button;
        bool withRecord;
        std::string_view page;
        bool prefilled;
        const char* event;
    };
    // Prefilling takes both the record and LoginRessetBtn. CreateBtn and LoginOtherBtn get a
    // record in the first and third rows and still lead to an empty page, and LoginRessetBtn
    // without a record opens the log-in page with nothing filled in.
    const Case kCases[] = {
        {"Panel/CreateBtn", true, UILayoutConstants::CreatAccountNewName, false, "Create a new account {}"},
        {"Panel/LoginRessetBtn", true, UILayoutConstants::LoginAccountNewName, true, "Login again with previous account {}"},
        {"Panel/LoginOtherBtn", true, UILayoutConstants::LoginAccountNewName, false, "Login with another account {}"},
        {"Panel/CreateBtn", false, UILayoutConstants::CreatAccountNewName, false, "Create a new account {}"},
        {"Panel/LoginRessetBtn", false, UILayoutConstants::LoginAccountNewName, false, "Login again with previous account {}"},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(std::string(c.button) + (c.withRecord ? " with a record" : " without"));
        ClearRecords();
        auto* page = dynamic_cast<LoginOrCreatNew*>(Open(UILayoutConstants::LoginOrCreatNewUIPath, UILayoutConstants::LoginOrCreatNewUIName,
                                                         c.withRecord ? folimo::MakeBox(Record("mia@example.com", "Mia")) : nullptr));
        ASSERT_NE(page, nullptr) << log.All();
        // The page shows the username of the record, here the e-mail address. Null data gives an
        // empty text and an empty userInfo.
        EXPECT_EQ(page->accountText->text(), c.withRecord ? "mia@example.com" : "");
        EXPECT_EQ(page->userInfo.has_value(), c.withRecord);
        Tap(UILayoutConstants::LoginOrCreatNewUIName, c.button);
        EXPECT_EQ(AnalyticsEventTexts(), (std::vector<std::string>{c.event}));
        EXPECT_EQ(Panel(UILayoutConstants::LoginOrCreatNewUIName), nullptr);
        // Sign-up and log-in pages share this class, so the cast cannot tell them apart; the name
        // looked up from the case does.
        auto* opened = dynamic_cast<CreatLoginAccountPhoneUI*>(Panel(c.page));
        ASSERT_NE(opened, nullptr) << log.All();
        EXPECT_EQ(opened->openParams.has_value(), c.prefilled);
        // The record's username is an e-mail address, yet the log-in page is filled with its
        // phone, 5551234.
        if (c.prefilled) EXPECT_EQ(opened->InputFieldPhone->text(), "5551234");
        opened->CloseUIDestroy();
        RunFrames(1);
    }
}

TEST_F(AccountPrompts, SignUpToShareSuitsItsTextToTheLanguageAndClosesTheStickerDetail) {
    struct Case {
        LanguageTypeVorn language;
        double spacing;
        TextAnchor alignment;
    };
    for (const Case c : {Case{LanguageTypeVorn::English, 1.3, TextAnchor::UpperLeft},
                         Case{LanguageTypeVorn::ChineseSimplified, 1, TextAnchor::UpperCenter}}) {
        SCOPED_TRACE(static_cast<int>(c.language));
        ClearRecords();
        // The language is set before the tip opens, so the spacing and alignment below are those
        // of a tip opened in that language and not of one switched while showing.
        LocaliZationMgr::SetLanguage(c.language);
        // The plain test panel takes the sticker detail's name. That is enough for the tip, since
        // panels are found on the stack by name, and it spares the test the real page.
        UIBase* detail = OpenNeighbour(UILayoutConstants::AtlasExplainUIName);
        ASSERT_NE(detail, nullptr);
        auto* tip = dynamic_cast<RegisterToShareTip*>(Open(UILayoutConstants::RegisterShareTipUI, UILayoutConstants::RegisterShareTipName));
        ASSERT_NE(tip, nullptr) << log.All();
        EXPECT_DOUBLE_EQ(tip->text->lineSpacing, c.spacing);
        EXPECT_EQ(tip->text->alignment, c.alignment);
        Tap(UILayoutConstants::RegisterShareTipName, "Dialog/GotoRegiserBtn");
        EXPECT_EQ(AnalyticsEventTexts(), (std::vector<std::string>{"Click pokedex register button {}"}));
        EXPECT_EQ(Panel(UILayoutConstants::AtlasExplainUIName), nullptr);
        EXPECT_EQ(Panel(UILayoutConstants::RegisterShareTipName), nullptr);
        ASSERT_EQ(OnStack(UILayoutConstants::CreatAccountNewName), 1);
        // The count asserted just above guarantees that this lookup is not null. Closing the page
        // lets the next language start again from zero sign-up pages.
        Panel(UILayoutConstants::CreatAccountNewName)->CloseUIDestroy();
        RunFrames(1);
    }
    // The loop has closed both the detail and the sign-up page, so the tip now stands without a
    // neighbour. Its button must still close the tip itself.
    ClearRecords();
    ASSERT_NE(Open(UILayoutConstants::RegisterShareTipUI, UILayoutConstants::RegisterShareTipName), nullptr);
    Tap(UILayoutConstants::RegisterShareTipName, "Dialog/GotoRegiserBtn");
    EXPECT_EQ(Panel(UILayoutConstants::RegisterShareTipName), nullptr) << "no sticker detail to close";
}

// A UTF-16 unit count of the name decides the cut and the layout; an emoji is two units.
TEST_F(AccountPrompts, TheSignedOutNoticeCutsLongNamesByWholeCharactersAndPicksItsLayout) {
    // One character that takes four bytes in this string and two UTF-16 units. The size of the
    // std::string therefore says nothing about the limits tested below.
    const std::string emoji = "\U0001F600";
    struct Case {
        std::string babyName;
        std::string shown;
        bool longLayout;
    };
    const std::string a15(15, 'a'), a16(16, 'a'), a19(19, 'a'), a20(20, 'a');
    // The long layout starts at 16 units and the cut after 20. Nineteen letters and an emoji make
    // 21 units; keeping 20 would split the emoji, so it goes entirely and 19 letters with dots
    // remain. Eighteen letters and an emoji make exactly 20 and stay whole. The two Chinese
    // characters count as two units. An empty name gives an empty text, without the quotes.
    const Case kCases[] = {
        {a15, "\"" + a15 + "\"", false},
        {a16, "\"" + a16 + "\"", true},
        {a20, "\"" + a20 + "\"", true},
        {a20 + "b", "\"" + a20 + "...\"", true},
        {a19 + emoji, "\"" + a19 + "...\"", true},
        {std::string(18, 'a') + emoji, "\"" + std::string(18, 'a') + emoji + "\"", true},
        {"小宝", "\"小宝\"", false},
        {"", "", false},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.babyName);
        const CreatUserInfoNew record = Record("5551234", c.babyName);
        // The notice is opened without data and takes name and account from the saved record, so
        // the save has to come first. It overwrites the record of the previous case.
        LocalDataMgr::Instance().SaveCreatUserInfoNew(&record);
        auto* notice = dynamic_cast<QuitLoginUI*>(Open(UILayoutConstants::QuitLoginUIPath, UILayoutConstants::QuitLoginName));
        ASSERT_NE(notice, nullptr) << log.All();
        EXPECT_EQ(notice->nameText->text(), c.shown);
        EXPECT_EQ(notice->email->text(), "5551234");
        EXPECT_EQ(notice->LongText->activeSelf(), c.longLayout);
        // The two layouts exclude each other: exactly one of them is active for a given name.
        EXPECT_EQ(notice->commonText->activeSelf(), !c.longLayout);
        Tap(UILayoutConstants::QuitLoginName, "Dialog/QuitBtn");
        EXPECT_EQ(Panel(UILayoutConstants::QuitLoginName), nullptr);
    }
}

TEST_F(AccountPrompts, TheSignedOutNoticeLogsInAgainWithTheSavedAccountOrSignsUpWithout) {
    // A record still in storage would fill the texts and send LoginBtn to the other page, so the
    // first half starts by removing it.
    PlayerPrefs::DeleteKey(LocalDataMgr::Instance().HistoryUserInfoKey);
    auto* notice = dynamic_cast<QuitLoginUI*>(Open(UILayoutConstants::QuitLoginUIPath, UILayoutConstants::QuitLoginName));
    ASSERT_NE(notice, nullptr) << log.All();
    EXPECT_EQ(notice->nameText->text(), "");
    EXPECT_EQ(notice->email->text(), "");
    EXPECT_TRUE(notice->commonText->activeSelf());
    Tap(UILayoutConstants::QuitLoginName, "Dialog/LoginBtn");
    EXPECT_EQ(Panel(UILayoutConstants::QuitLoginName), nullptr);
    // The page that offers a saved account makes no sense without one and must not appear, even
    // under the sign-up page.
    EXPECT_EQ(Panel(UILayoutConstants::LoginOrCreatNewUIName), nullptr);
    ASSERT_NE(Panel(UILayoutConstants::CreatAccountNewName), nullptr) << "without a record, the sign-up page";
    Panel(UILayoutConstants::CreatAccountNewName)->CloseUIDestroy();
    RunFrames(1);

    // With a record in storage the same button leads to the page that offers the account again,
    // and the username proves that the record was read from there.
    const CreatUserInfoNew record = Record("mia@example.com", "Mia");
    LocalDataMgr::Instance().SaveCreatUserInfoNew(&record);
    ASSERT_NE(Open(UILayoutConstants::QuitLoginUIPath, UILayoutConstants::QuitLoginName), nullptr);
    Tap(UILayoutConstants::QuitLoginName, "Dialog/LoginBtn");
    EXPECT_EQ(Panel(UILayoutConstants::QuitLoginName), nullptr);
    auto* again = dynamic_cast<LoginOrCreatNew*>(Panel(UILayoutConstants::LoginOrCreatNewUIName));
    ASSERT_NE(again, nullptr) << log.All();
    EXPECT_EQ(again->accountText->text(), "mia@example.com");
}

TEST_F(AccountPrompts, TheConsentLineFollowsTheLanguageAndOpensItsPagesBehindTheGateWhenAsked) {
    UIBase* form = Open(UILayoutConstants::CreatAccountNewPath, UILayoutConstants::CreatAccountNewName);
    ASSERT_NE(form, nullptr) << log.All();
    // Both texts are in the form at once and the language decides which of them is active. The
    // node pointers are kept across the switches below, so the form must not be rebuilt by them.
    const Node* en = form->node()->Find("Dialog/Agree/EnText");
    const Node* zh = form->node()->Find("Dialog/Agree/ZHText");
    ASSERT_TRUE(en && zh);
    EXPECT_TRUE(en->activeSelf());
    EXPECT_FALSE(zh->activeSelf());
    // No frames run between a switch and its checks, so the texts have to change within the
    // SetLanguage call itself.
    LocaliZationMgr::SetLanguage(LanguageTypeVorn::ChineseSimplified);
    EXPECT_FALSE(en->activeSelf());
    EXPECT_TRUE(zh->activeSelf());
    LocaliZationMgr::SetLanguage(LanguageTypeVorn::English);
    EXPECT_TRUE(en->activeSelf());
    EXPECT_FALSE(zh->activeSelf());

    struct Case {
        const char* link;
        int parentLockConfig;
        std::string url;
    };
    // At 0 a link opens its web page directly. At 1 the same agreement link must open the lock
    // page first, and the case ends there without looking at the URL.
    const Case kCases[] = {{"Dialog/Agree/EnText/Row/AgreementLink", 0, URLConstants::AgreementUrl()},
                           {"Dialog/Agree/EnText/Row/PrivacyLink", 0, URLConstants::PrivacyUrl()},
                           {"Dialog/Agree/EnText/Row/AgreementLink", 1, URLConstants::AgreementUrl()}};
    for (const auto& c : kCases) {
        SCOPED_TRACE(std::string(c.link) + " with the switch at " + std::to_string(c.parentLockConfig));
        // The check below expects exactly one opening, so the entry of the previous link has to
        // go.
        ClearRecords();
        BrenvikBook::Instance()->parentLockConfig = c.parentLockConfig;
        Tap(UILayoutConstants::CreatAccountNewName, c.link);
        ASSERT_EQ(opened.size(), 1u);
        if (c.parentLockConfig == 1) {
            EXPECT_EQ(opened[0].name, UILayoutConstants::LockUIName) << "the gate first";
            ASSERT_NE(Panel(UILayoutConstants::LockUIName), nullptr);
            Panel(UILayoutConstants::LockUIName)->CloseUIDestroy();
            RunFrames(1);
            continue;
        }
        EXPECT_EQ(opened[0].name, UILayoutConstants::WebPanelName);
        const auto* page = As<json::Json>(opened[0].data);
        ASSERT_NE(page, nullptr);
        // Comparing the dumped text covers the whole object: a missing key, an extra one or a
        // value of another type would show, not just a wrong URL.
        EXPECT_EQ(json::DumpCompact(*page), json::DumpCompact({{"url", c.url}, {"islandscape", true}}));
        Panel(UILayoutConstants::WebPanelName)->CloseUIDestroy();
        RunFrames(1);
    }
}

// Every prompt at full size in both languages, kept for review.
TEST_F(AccountPrompts, SnapshotsInBothLanguages) {
    struct Prompt {
        std::string_view path, name;
        const char* file;
        const char* babyName;
    };
    // The notice appears twice to draw both of its layouts. 小宝 has 2 units and gets the short one;
    // the longer name has 18, which is past the 16 that selects the long layout and within the 20
    // that are shown uncut.
    const Prompt kPrompts[] = {
        {UILayoutConstants::AgreementTipUIPath, UILayoutConstants::AgreementTipUIName, "agreement-tip", "Mia"},
        {UILayoutConstants::ExistsAccountTipPath, UILayoutConstants::ExistsAccountTipName, "exists-account-tip", "Mia"},
        {UILayoutConstants::CreatAccountTipUIPath, UILayoutConstants::CreatAccountTipUIName, "create-account-tip", "Mia"},
        {UILayoutConstants::RegisterShareTipUI, UILayoutConstants::RegisterShareTipName, "register-share-tip", "Mia"},
        {UILayoutConstants::QuitLoginUIPath, UILayoutConstants::QuitLoginName, "quit-login", "小宝"},
        {UILayoutConstants::QuitLoginUIPath, UILayoutConstants::QuitLoginName, "quit-login-long",
         "小宝贝今天也要开心地读书哦，加油加油"},
        {UILayoutConstants::LoginOrCreatNewUIPath, UILayoutConstants::LoginOrCreatNewUIName, "login-again", "Mia"},
    };
    Screen::SetResolution(1920, 1080);
    for (const auto& [language, suffix] : {std::pair{LanguageTypeVorn::English, "en"}, {LanguageTypeVorn::ChineseSimplified, "zh"}}) {
        LocaliZationMgr::SetLanguage(language);
        for (const auto& p : kPrompts) {
            SCOPED_TRACE(p.file);
            // The record is both saved and passed as data, because the prompts differ in where
            // they look: the signed-out notice reads storage, while the log-in-again page takes
            // what it is given. One loop can so serve them all.
            const CreatUserInfoNew record = Record("mia@example.com", p.babyName);
            LocalDataMgr::Instance().SaveCreatUserInfoNew(&record);
            UIBase* prompt = Open(p.path, p.name, folimo::MakeBox(record));
            ASSERT_NE(prompt, nullptr) << log.All();
            Advance(0.5);
            // Name and language make up the file name, as in prompt-quit-login-long-zh, so the two
            // notices do not overwrite each other.
            KeepSnapshot(DrawScreen(), std::string("prompt-") + p.file + "-" + suffix);
            for (auto* label : prompt->node()->GetComponentsInChildren<LocalizationText>()) {
                EXPECT_FALSE(label->text().empty()) << label->node()->name();
                EXPECT_EQ(label->text().find(LocaliZationMgr::NONETEXT), std::string::npos) << label->KeyString;
            }
            // Nothing wraps past its box: the longest name included.
            for (auto* label : prompt->node()->GetComponentsInChildren<Text>())
                EXPECT_LE(label->preferredHeight(), label->node()->rectTransform().rect().height) << label->text();
            // The notice comes twice in a row under one name. The first has to be off the stack
            // before the next Open, or the lookup by name could return the old panel.
            prompt->CloseUIDestroy();
            RunFrames(2);
        }
    }
}

}  // namespace
}  // namespace folimo::test
