/*
 * Covers the decision taken on an update answer: show the prompt, or go straight on to the startup
 * flow. Answers are passed to StartPlayTipLogic directly, or once through a scripted request, and
 * the result is read from the open panel, the stored version and first-prompt day, and the count
 * of flow starts. A prompt holds the flow back until its close button is tapped. The stored values
 * carry over from one answer to the next, so tests that prompt twice must change the version or
 * clear the day. The delayed guide tip and the one-time registration reward of the same logic are
 * checked at the end.
 */
#include <gtest/gtest.h>

#include <cctype>
#include <chrono>
#include <ostream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engagement/rewards/HeartAwardData.h"
#include "framework/core/LogicMgr.h"
#include "framework/localization/LocaliZationMgr.h"
#include "framework/storage/LocalDataMgr.h"
#include "framework/ui/ClassExtent.h"
#include "framework/ui/UILayoutConstants.h"
#include "net/LoginTestApp.h"
#include "net/api/URLConstants.h"
#include "net/session/UserMgr.h"
#include "platform/RenderTestScene.h"
#include "platform/device/RecordingOpenUrlService.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Screen.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiTest.h"
#include "shell/app/AppEnterMgr.h"
#include "shell/update/StartPlayTipLogic.h"
#include "shell/update/UpdatePanel.h"

using namespace folimo;
using namespace folimo::test;

namespace {

// 2026-01-01, the first day of the test clock.
constexpr int kDay = 20454;

// Builds the answer as the server would send it. Type "1" is a forced update; the cases below show
// that "0" and the unknown "2" are both treated as optional. Line breaks in the notes become
// separate rows in the panel.
std::string UpdateAnswer(const std::string& version, const std::string& type, const std::string& notes = "note") {
    json::Json data = {{"id", 3}, {"versionNo", version}, {"platform", "android"}, {"upgradeType", type},
                       {"upgradeExplain", notes}};
    return json::DumpCompact(json::Json{{"code", 200}, {"message", "ok"}, {"data", data}});
}

class UpdatePrompt : public LoginApp {
protected:
    UpdatePrompt() {
        // The runtime owns the recording service, which keeps store requests in a list where the
        // real one would leave the app.
        urls = &rt().InstallService<OpenUrlService>(std::make_unique<RecordingOpenUrlService>());
        BrenvikEventManager::Instance().RegisterEventMessage(BrenvikEventName::OpenGuid,
                                                             BrenvikEventHandle::Of<&UpdatePrompt::OnGuide>(this));
    }

    static StartPlayTipLogic& Tips() { return *LogicMgr::Instance().GetLogicObjectByType<StartPlayTipLogic>(); }
    static UpdatePanel* Prompt() { return ClassExtent::getPanel<UpdatePanel>(nullptr, UILayoutConstants::UpdatePanelUIName); }
    void SetDay(int day) {
        // Thirteen hours into the day, so the code under test has to bring the time down to a
        // whole day number before it compares days.
        wallClock().Set(WallClock::TimePoint(std::chrono::days(day)) + std::chrono::hours(13));
    }
    // With no login saved, as in these tests, each run of the flow ends in one PostLoginOver, so
    // counting that event counts the starts.
    int FlowStarts() { return bus().Count(BrenvikEventName::PostLoginOver); }
    static std::vector<std::string> Rows(const UpdatePanel& panel) {
        std::vector<std::string> rows;
        // Inactive children are skipped, so the result holds just the rows that can be seen, in
        // their order under the content node.
        for (Node* child : panel.content->node()->Children())
            if (child->activeSelf()) rows.push_back(child->GetComponent<Text>()->text());
        return rows;
    }
    void OnGuide(const EventParamsPtr&) { ++guides; }

    RecordingOpenUrlService* urls = nullptr;
    int guides = 0;
};

struct DecisionCase {
    const char* what;
    std::string app, offered;
    std::optional<std::string> stored;
    std::string type;
    int firstDay, today;  // stored first-prompt day (0: none), today, both from kDay
    bool prompt, closeButton;
    std::string latest;  // "LatestVersion" afterwards ("" : not set)
    int firstDayAfter;
};
// An optional version prompts when first seen and again from one to five days after that day, but
// not later on the same day and not from the sixth day on. A newer version starts the count
// afresh: V1.2.0 over a stored V1.1.0 prompts on day 7 and moves the first day there. A forced
// update ignores the days, has no close button and leaves the stored day alone. Versions compare
// by number, so 2.10.0 is above 2.9.0 although it sorts lower as text.
const DecisionCase kDecisions[] = {
    {"same version", "2.3.0", "V2.3.0", std::nullopt, "0", 0, 0, false, false, "", 0},
    {"numeric order", "2.9.0", "V2.10.0", std::nullopt, "0", 0, 0, true, true, "V2.10.0", kDay},
    {"older offered, forced", "2.10.0", "V2.9.0", std::nullopt, "1", 0, 0, false, false, "", 0},
    {"first seen again that day", "1.0.0", "V1.1.0", "V1.1.0", "0", kDay, kDay, false, false, "V1.1.0", kDay},
    {"the day after", "1.0.0", "V1.1.0", "V1.1.0", "0", kDay, kDay + 1, true, true, "V1.1.0", kDay},
    {"five days after", "1.0.0", "V1.1.0", "V1.1.0", "0", kDay, kDay + 5, true, true, "V1.1.0", kDay},
    {"six days after", "1.0.0", "V1.1.0", "V1.1.0", "0", kDay, kDay + 6, false, false, "V1.1.0", kDay},
    {"a newer version a week on", "1.0.0", "V1.2.0", "V1.1.0", "0", kDay, kDay + 7, true, true, "V1.2.0", kDay + 7},
    {"forced, first seen", "1.0.0", "V1.1.0", std::nullopt, "1", 0, 0, true, false, "V1.1.0", 0},
    {"forced, long after", "1.0.0", "V1.1.0", "V1.1.0", "1", kDay, kDay + 30, true, false, "V1.1.0", kDay},
    {"unknown kind", "1.0.0", "V1.1.0", std::nullopt, "2", 0, 0, true, true, "V1.1.0", kDay},
};

void PrintTo(const DecisionCase& c, std::ostream* os) { *os << c.what; }

// The case's words as one test name ("same version" -> "SameVersion").
std::string NameOf(std::string_view what) {
    std::string name;
    // True at the start and after each character that is dropped, so the next letter becomes a
    // capital: "forced, long after" gives ForcedLongAfter. GoogleTest accepts no spaces or commas
    // in a name.
    bool upper = true;
    for (const char ch : what) {
        // The cast is needed because isalnum and toupper are undefined for negative values, which
        // a plain char may hold.
        if (std::isalnum(static_cast<unsigned char>(ch))) {
            name += upper ? static_cast<char>(std::toupper(static_cast<unsigned char>(ch))) : ch;
            upper = false;
        } else {
            upper = true;
        }
    }
    return name;
}

class UpdateDecision : public UpdatePrompt, public ::testing::WithParamInterface<DecisionCase> {};

TEST_P(UpdateDecision, PromptsOrStartsTheFlow) {
    const DecisionCase& c = GetParam();
    rt().version = c.app;
    auto& local = LocalDataMgr::Instance();
    if (c.stored) local.SetLatestVersion(*c.stored);
    // A 0 in the table leaves the key unwritten, as on a device that has never prompted; a 0 for
    // today stands for kDay.
    if (c.firstDay) local.SetFirstUpdateTimeKey(c.firstDay);
    SetDay(c.today ? c.today : kDay);

    Tips().UpdateBtnClick(UpdateAnswer(c.offered, c.type));
    RunFrames(1);

    UpdatePanel* panel = Prompt();
    EXPECT_EQ(panel != nullptr, c.prompt);
    if (panel) {
        EXPECT_EQ(panel->close->activeSelf(), c.closeButton);
    }
    // Exactly one of the two must happen: with a prompt open the flow has not started, and without
    // one it has started already.
    EXPECT_EQ(FlowStarts(), c.prompt ? 0 : 1);
    EXPECT_EQ(AppEnterMgr::instance().enterApp, !c.prompt);
    // The key is checked apart from its value, since an unset key also reads back as an empty
    // string.
    EXPECT_EQ(PlayerPrefs::HasKey(local.LatestVersionKey), !c.latest.empty());
    EXPECT_EQ(local.GetLatestVersion(), c.latest);
    EXPECT_EQ(local.GetFirstUpdateTimeKey(), c.firstDayAfter);
}

INSTANTIATE_TEST_SUITE_P(UpdatePrompt, UpdateDecision, ::testing::ValuesIn(kDecisions),
                         [](const auto& info) { return NameOf(info.param.what); });

TEST_F(UpdatePrompt, AnAnswerWithoutAVersionStartsTheFlow) {
    const char* kAnswers[] = {"", "[1]", "{}", R"({"code":200,"message":"ok"})", R"({"code":200,"data":{"id":1}})"};
    for (const char* answer : kAnswers) {
        SCOPED_TRACE(answer);
        // The flow runs only while this is false, so without the reset the second answer could
        // start nothing. The bus count is never reset, hence the comparison with the count before.
        AppEnterMgr::instance().enterApp = false;
        const int before = FlowStarts();
        log.Clear();
        Tips().UpdateBtnClick(answer);
        EXPECT_EQ(FlowStarts(), before + 1);
        EXPECT_EQ(Prompt(), nullptr);
        // Only the empty answer is logged as an error; the others, valid JSON without a version,
        // start the flow without that message. Clearing the log for each case keeps the first
        // one's entry from counting for the rest.
        EXPECT_EQ(log.Contains("版本更新报错：Null"), std::string(answer).empty());
    }
}

TEST_F(UpdatePrompt, ThePanelShowsTheNotesAndItsButtonsDoWhatTheySay) {
    rt().version = "1.0.0";
    Answer(std::string(URLConstants::UpdateVersion) + "android", ScriptedHttpClient::Answer::Reply(200, UpdateAnswer("V9.9.0", "0", "中文 行\r\nEnglish line")));
    Tips().GetUpdateInfo();
    // Unlike the direct calls elsewhere, this goes through a request, so frames are needed for the
    // answer to arrive and the panel to open.
    RunFrames(3);
    UpdatePanel* panel = Prompt();
    ASSERT_NE(panel, nullptr) << log.All();
    EXPECT_EQ(panel->version->text(), "V9.9.0");
    // The notes are split at the line feed alone, so the carriage return stays on the first row.
    // The space in the Chinese row has become a no-break space, while the one in the English row
    // is an ordinary space.
    EXPECT_EQ(Rows(*panel), (std::vector<std::string>{"中文\u00A0行\r", "English line"}));

    ASSERT_TRUE(ui::Tap(*panel->node()->Find("Card/UpdateBtn")));
    ASSERT_EQ(urls->storePages.size(), 1u);
    EXPECT_EQ(urls->storePages[0].address, "market://details?id=" + rt().settings().GetString("app_package_id"));
    EXPECT_EQ(urls->storePages[0].package, "com.android.vending");
    // Going to the store is not an answer to the prompt: the panel stays and the flow waits for
    // the close button.
    EXPECT_EQ(Prompt(), panel) << "still open";
    EXPECT_EQ(FlowStarts(), 0);

    ASSERT_TRUE(ui::Tap(*panel->close.get()));
    RunFrames(1);
    EXPECT_EQ(FlowStarts(), 1);
    EXPECT_EQ(Prompt(), nullptr);

    // A higher version is needed here, because V9.9.0 was stored a moment ago and would not prompt
    // again on the same day.
    Tips().UpdateBtnClick(UpdateAnswer("V9.9.1", "0", "one\ntwo"));
    RunFrames(1);
    ASSERT_NE(Prompt(), nullptr);
    EXPECT_EQ(Rows(*Prompt()), (std::vector<std::string>{"one", "two"})) << "a new panel, not the old one's rows";
    ASSERT_TRUE(ui::Tap(*Prompt()->close.get()));
    // Closing the second prompt asks for the flow again, but it has already run, so the count
    // stays at 1.
    EXPECT_EQ(FlowStarts(), 1) << "the flow runs once";
}

TEST_F(UpdatePrompt, SnapshotsInBothLanguages) {
    const std::pair<LanguageTypeVorn, const char*> kLanguages[] = {{LanguageTypeVorn::English, "en"},
                                                                   {LanguageTypeVorn::ChineseSimplified, "zh"}};
    Screen::SetResolution(1920, 1080);
    rt().version = "1.0.0";
    for (const auto& [language, name] : kLanguages) {
        SCOPED_TRACE(name);
        LocaliZationMgr::SetLanguage(language);
        // Clears the first-prompt day, as the second language offers the same version on the same
        // day and would otherwise get no prompt.
        LocalDataMgr::Instance().SetFirstUpdateTimeKey(0);
        Tips().UpdateBtnClick(UpdateAnswer("V9.9.0", "2", "修复了 一些问题\nFaster book downloads"));
        Advance(0.5);  // the last tap's ring has faded
        ASSERT_NE(Prompt(), nullptr);
        KeepSnapshot(DrawScreen(), std::string("update-prompt-") + name);
        ui::Tap(*Prompt()->close.get());
        RunFrames(1);
    }
}

TEST_F(UpdatePrompt, TheGuideTipComesAfterTwoSecondsForEachCall) {
    Tips().ShowGuidTip().Forget();
    // The two steps add up to the full two seconds, with the first ending just short of them, so a
    // tip that comes early fails as surely as a late one.
    Advance(1.98);
    EXPECT_EQ(guides, 0);
    Advance(0.02);
    EXPECT_EQ(guides, 1);
    // Two calls in a row each keep their own delay and do not merge, which takes the total from 1
    // to 3.
    Tips().ShowGuidTip().Forget();
    Tips().ShowGuidTip().Forget();
    Advance(2.05);
    EXPECT_EQ(guides, 3);
}

TEST_F(UpdatePrompt, TheRegistrationRewardShowsOnce) {
    struct Case {
        const char* what;
        UserRightData rights;
        std::string panel;  // "" : none
        int hearts;
    };
    // The rights hold whether a reward is due, its kind and the number of hearts. Kind 2 opens the
    // heart award, kind 1 a notice without award data, and kind 3 nothing, even with 5 hearts
    // given.
    const Case kCases[] = {
        {"hearts", {true, 2, 5}, std::string(UILayoutConstants::HeartAwardName), 5},
        {"a notice", {true, 1, 0}, std::string(UILayoutConstants::GetEquitySuccNewName), 0},
        {"another kind", {true, 3, 5}, "", 0},
        {"not due", {false, 2, 5}, "", 0},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.what);
        // The bus keeps the panels opened by earlier cases, so each case looks only at the entries
        // added after this point.
        const auto before = bus().opened.size();
        UserMgr::Instance().newRegisterRights = c.rights;
        Tips().ShowIncentiveTip();
        // The second call must find nothing left to show, since the first clears the rights, even
        // when they open no panel or are not due.
        Tips().ShowIncentiveTip();
        EXPECT_FALSE(UserMgr::Instance().newRegisterRights.has_value());
        const std::vector opened(bus().opened.begin() + static_cast<long>(before), bus().opened.end());
        ASSERT_EQ(opened.size(), c.panel.empty() ? 0u : 1u);
        if (c.panel.empty()) continue;
        EXPECT_EQ(opened[0]->uiName, c.panel);
        // The cast gives null for a panel opened without heart data, which is what the notice case
        // expects with its 0 hearts.
        const auto award = std::dynamic_pointer_cast<HeartAwardData>(opened[0]->data);
        EXPECT_EQ(award != nullptr, c.hearts > 0);
        if (award) {
            EXPECT_EQ(award->type, HeartAwardData::AwardType::SingupSuccess);
            EXPECT_EQ(award->heartCount, c.hearts);
        }
    }
}

}  // namespace
