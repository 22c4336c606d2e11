/*
 * Drives the settings panel through the UI manager and checks its tabs, country-code picker, music
 * switch, language toggles, version and privacy entries and label texts. A test opens the panel
 * through the fixture, passing the wanted tab as open data, then acts on the widgets or sends the
 * event they listen for. The outcome is read from widget state, recorded bus traffic, scripted
 * HTTP requests, PlayerPrefs or analytics. Frames are run by hand between an action and a check
 * that depends on later work.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "AccountPagesTestApp.h"
#include "accounts/input/PhoneCodeItemInfo.h"
#include "accounts/input/PhoneCodeItemUI.h"
#include "accounts/settings/SettingsPanelUI.h"
#include "accounts/settings/SettingsUI.h"
#include "accounts/settings/ToggleOnClick.h"
#include "accounts/settings/ToggleTitle.h"
#include "accounts/lock/LockPanel.h"
#include "engagement/guide/GuideManager.h"
#include "framework/localization/LocalizationText.h"
#include "framework/widgets/OFF.h"
#include "net/session/UserMgr.h"
#include "framework/event/CommonEventParams.h"
#include "net/api/URLConstants.h"
#include "platform/RenderTestScene.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/ui/Screen.h"
#include "platform/ui/LoopListView.h"
#include "platform/ui/LoopListViewItem.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"

using namespace folimo;
using namespace folimo::test;

namespace {

constexpr const char* kUserUpdate = "/api/pb/user/update";

// A colour as its "#RRGGBBAA" text, so a layout's colour and a computed one compare.
std::string Hex(const Color& c) {
    // One '#', eight hex digits and the closing zero fill the ten bytes exactly. A channel of 2.0
    // would give 510, or 1FE, and snprintf would cut the text short, so channels are expected
    // within 0 to 1.
    char out[10];
    // Rounds to the nearest step: 0.898 * 255 is 228.99, which becomes 229 or E5, where a plain
    // cast would give E4 and miss the layout's text.
    const auto byte = [](double v) { return static_cast<unsigned>(std::lround(v * 255)); };
    std::snprintf(out, sizeof out, "#%02X%02X%02X%02X", byte(c.r), byte(c.g), byte(c.b), byte(c.a));
    return out;
}

class SettingsPanel : public AccountPagesApp {
protected:
    SettingsPanel() {
        Watch(BrenvikEventName::MusicSetting);
        BrenvikEventManager::Instance().RegisterEventMessage(BrenvikEventName::SetCodeText,
                                                             BrenvikEventHandle::Of<&SettingsPanel::OnCode>(this));
    }
    // Shutdown runs here, while codes and the rest of this class still exist; in the base
    // destructor they would already be gone.
    ~SettingsPanel() override { Shutdown(); }

    // The tab travels as a ToggleTitle holding the enum's integer. The result is null when the
    // panel is not on the UI stack or has another type, so callers assert on it before use.
    SettingsPanelUI* Open(SettingTogTypes tab) {
        ClassExtent::openUI(nullptr, UILayoutConstants::SettingsPanelUIPath, UILayoutConstants::SettingsPanelUIName,
                            std::make_shared<ToggleTitle>(static_cast<int>(tab)));
        RunFrames(1);
        return dynamic_cast<SettingsPanelUI*>(UIManager::Instance()->FindUIByUiStack(UILayoutConstants::SettingsPanelUIName));
    }
    static SettingsUI* SettingsTab(SettingsPanelUI* panel) { return panel->node()->GetComponentInChildren<SettingsUI>(true); }
    // A null payload or one of another type is skipped, because dynamic_cast then yields null;
    // such an event shows up as a missing entry in codes.
    void OnCode(const EventParamsPtr& p) {
        if (auto* s = dynamic_cast<CommonStringDataEventParams*>(p.get())) codes.push_back(s->strData);
    }
    std::vector<std::string> codes;
};

TEST_F(SettingsPanel, TheOpenerNamesTheTabThatIsSwitchedOn) {
    struct Case {
        SettingTogTypes tab;
        int on;  // position among Settings, Report, Account, Download
        // Exact lines in order. The whole vector is compared, so one extra event fails the case
        // too.
        std::vector<std::string> analytics;
    };
    const Case cases[] = {
        {SettingTogTypes::Report, 1,
         {R"(Open Tab {"Source":"Settings","Tab ID":"Report"})", R"(View Reports {"Source":"Settings_Rrports_Tab"})"}},
        {SettingTogTypes::Account, 2, {R"(Open Tab {"Source":"Settings","Tab ID":"Account"})"}},
        {SettingTogTypes::Download, 3, {R"(Open Tab {"Source":"Settings","Tab ID":"Download"})"}},
        {SettingTogTypes::Settings, 0, {}},  // the layout's first tab stays; nothing switched
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.tab));
        // Cleared before opening, because the expected events are sent by the opening itself.
        RecordedAnalytics().events.clear();
        SettingsPanelUI* panel = Open(c.tab);
        ASSERT_NE(panel, nullptr);
        // Stops the test here if the count differs, since the loop below indexes 0 to 3.
        ASSERT_EQ(panel->toggles.size(), 4u);
        for (int i = 0; i < 4; ++i) {
            const ToggleOnClick* tab = panel->toggles[i].get();
            // For Account, on is 2, so tabs 0, 1 and 3 must have their toggle off, their content
            // hidden and their label white.
            const bool on = i == c.on;
            EXPECT_EQ(tab->Toggle_->isOn(), on) << i;
            EXPECT_EQ(tab->containerContent->activeSelf(), on) << i;
            EXPECT_EQ(Hex(tab->text->color), on ? "#E59E32FF" : "#FFFFFFFF") << i;
        }
        EXPECT_EQ(AnalyticsEvents(), c.analytics);
        // Closes the panel so that the next case starts from a fresh opening and not from the tab
        // left by this one.
        panel->BackBtnClick();
        RunFrames(1);
        EXPECT_FALSE(IsOpen(UILayoutConstants::SettingsPanelUIName));
    }
}

TEST_F(SettingsPanel, ThePickerMarksTheChosenCountryAndTellsTheTabsItsDialCode) {
    SettingsPanelUI* panel = Open(SettingTogTypes::Account);
    ASSERT_NE(panel, nullptr);
    EXPECT_FALSE(panel->codeScroll->activeSelf());
    BrenvikEventManager::Instance().SendEventMessage(BrenvikEventName::OpenCodeScroll);
    RunFrames(1);
    ASSERT_TRUE(panel->codeScroll->activeSelf());
    auto shown = panel->mCodeListView->ShownItems();
    ASSERT_FALSE(shown.empty());
    // An index into the full code list. The list view shows just some of its rows, and itemIndex
    // ties a visible row back to that list.
    const int current = signUp().GetCodeInfoIndex(panel->currentPhoneInfo);
    EXPECT_EQ(shown.front()->itemIndex, current) << "the current row stands first";

    auto& rows = signUp().CodeList();
    // Takes the third visible row, as the first is the current country and would prove no change;
    // with fewer than three rows it falls back to the last one. The reference keeps the list's own
    // record in use.
    PhoneCodeItemInfo& chosen = rows.at(shown.size() > 2 ? shown[2]->itemIndex : shown.back()->itemIndex);
    panel->OnClick(chosen);
    // Comparing the whole vector also proves that one click sends one event.
    EXPECT_EQ(codes, std::vector<std::string>{chosen.dial_code});
    EXPECT_TRUE(panel->codeScroll->activeSelf()) << "stays open until closed";
    // Exactly the chosen row may carry the mark. Rows are matched by country code and not by dial
    // code, since countries can share one: the United States and Canada both use +1.
    for (LoopListViewItem* item : panel->mCodeListView->ShownItems()) {
        auto* cell = item->node()->GetComponent<PhoneCodeItemUI>();
        ASSERT_NE(cell, nullptr);
        EXPECT_EQ(cell->SelImage->activeSelf(), cell->CodeData->code == chosen.code) << cell->CodeData->name;
    }
    panel->BtnClickCloseCodeScroll();
    EXPECT_FALSE(panel->codeScroll->activeSelf());
}

TEST_F(SettingsPanel, TheMusicSwitchStoresItsValueAndTellsTheApp) {
    SettingsPanelUI* panel = Open(SettingTogTypes::Settings);
    ASSERT_NE(panel, nullptr);
    SettingsUI* tab = SettingsTab(panel);
    ASSERT_NE(tab, nullptr);
    EXPECT_EQ(tab->checkText->text(), rt().version);
    Toggle* music = tab->MusicActive->toggle.get();
    ASSERT_NE(music, nullptr);
    // Both values are set once, so the count of two after the loop means one event for each step.
    for (const bool on : {false, true}) {
        music->SetIsOn(on);
        // The default of -1 is neither 0 nor 1, so a key that was never written fails the check.
        EXPECT_EQ(PlayerPrefs::GetInt("MusicActiveKey", -1), on ? 1 : 0);
    }
    EXPECT_EQ(bus().Count(BrenvikEventName::MusicSetting), 2);
}

TEST_F(SettingsPanel, ALanguageSwitchesAtOnceAndTheToastFollowsTheServersAnswer) {
    UserMgr::Instance().UserEntity.UserID = "4242";
    // Both language settings start as Chinese, so the first case is a real change to English and
    // the second changes back.
    GuideManager::Instance().SetLangType(GuideConstant::LangType::Chinese);
    LocaliZationMgr::SetLanguage(LanguageTypeVorn::ChineseSimplified);
    // The answers are used in the order given: the switch to English gets the 200 and the switch
    // back gets the 500, so the case table must keep that order.
    Answer(kUserUpdate, Code(200), HttpMethod::Post);
    Answer(kUserUpdate, Code(500, "busy"), HttpMethod::Post);
    SettingsPanelUI* panel = Open(SettingTogTypes::Settings);
    ASSERT_NE(panel, nullptr);
    SettingsUI* tab = SettingsTab(panel);
    ASSERT_TRUE(tab->CnToggle->isOn());
    EXPECT_FALSE(tab->EnToggle->isOn());

    struct Case {
        Toggle* toggle;
        // The number sent to the server and later read back from GuideManager: 1 for English, 2
        // for Chinese.
        int language;
        LanguageTypeVorn shown;
        const char* toast;  // key toast, or the plain message
        bool keyToast;
    };
    const Case cases[] = {{tab->EnToggle.get(), 1, LanguageTypeVorn::English, "CHANGE LANGUAGE SUCCESSFULLY", true},
                          {tab->CnToggle.get(), 2, LanguageTypeVorn::ChineseSimplified, "busy", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.language);
        // Drops the toast of the previous case, which would otherwise be counted with this one.
        bus().opened.clear();
        c.toggle->SetIsOn(true);
        EXPECT_EQ(LocaliZationMgr::CurrentLanguage(), c.shown) << "switched before the answer";
        EXPECT_EQ(LastBody(kUserUpdate), (json::Json{{"id", "4242"}, {"language", c.language}}));
        RunFrames(2);
        EXPECT_EQ(static_cast<int>(GuideManager::Instance().LangType()), c.language) << "the device keeps it either way";
        const auto toasts = c.keyToast ? KeyToasts() : bus().Toasts(UILayoutConstants::CommonToastUIName);
        EXPECT_EQ(toasts, std::vector<std::string>{c.toast});
    }
}

TEST_F(SettingsPanel, TheVersionAndPrivacyEntries) {
    SettingsPanelUI* panel = Open(SettingTogTypes::Settings);
    ASSERT_NE(panel, nullptr);
    SettingsUI* tab = SettingsTab(panel);
    tab->CheckOnClick();
    EXPECT_EQ(KeyToasts(), std::vector<std::string>{"VER_CHECK_TOAST"});
    tab->EnterOnClick();
    RunFrames(1);
    auto* gate = dynamic_cast<LockPanel*>(UIManager::Instance()->FindUIByUiStack(UILayoutConstants::LockUIName));
    ASSERT_NE(gate, nullptr) << "the gate comes first";
    EXPECT_FALSE(IsOpen(UILayoutConstants::WebPanelName));
    // Runs the gate's success callback directly, without working through its own input.
    gate->correctAction();
    RunFrames(1);
    // The loop does not stop at a match, so this ends up at the last web panel opened, and stays
    // null if there was none.
    const json::Json* open = nullptr;
    for (const auto& o : bus().opened)
        if (o->uiName == UILayoutConstants::WebPanelName) open = As<json::Json>(o->Data());
    ASSERT_NE(open, nullptr);
    EXPECT_EQ(*open, (json::Json{{"url", URLConstants::PrivacyUrl()}, {"islandscape", true}}));
}

TEST_F(SettingsPanel, SnapshotsOfTheSettingsTabInBothLanguages) {
    Screen::SetResolution(1920, 1080);
    for (const auto& [language, suffix] : {std::pair{LanguageTypeVorn::English, "en"}, {LanguageTypeVorn::ChineseSimplified, "zh"}}) {
        // Set before the panel opens, so its labels are first filled in the language under test.
        LocaliZationMgr::SetLanguage(language);
        SettingsPanelUI* panel = Open(SettingTogTypes::Settings);
        ASSERT_NE(panel, nullptr);
        Advance(0.5);
        KeepSnapshot(DrawScreen(), std::string("settings-tab-") + suffix);
        // Each pass scans its own language, and a failure prints the key of the label that shows
        // the placeholder.
        for (auto* label : panel->node()->GetComponentsInChildren<LocalizationText>())
            EXPECT_EQ(label->text().find(LocaliZationMgr::NONETEXT), std::string::npos) << label->KeyString;
        panel->BackBtnClick();
        RunFrames(2);
    }
}

}  // namespace
