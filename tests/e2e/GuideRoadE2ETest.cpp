#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <string>

#include "GuestHomeE2E.h"
#include "LocalServerReading.h"
#include "engagement/guide/GuideManager.h"
#include "engagement/guide/ui/GuideIndulgeUI.h"
#include "engagement/guide/ui/GuideLangUI.h"
#include "engagement/guide/ui/GuideUI.h"
#include "engagement/sign/ui/SignUI.h"
#include "folimo/BuildPaths.h"
#include "framework/localization/LocalizationText.h"
#include "framework/ui/UIManager.h"
#include "home/buttons/HomeFunBtn.h"
#include "platform/anim/SkeletonGraphic.h"
#include "platform/files/Files.h"
#include "platform/http/HttpClient.h"
#include "platform/image/ImageCodec.h"
#include "platform/render/ScreenRenderer.h"
#include "platform/runtime/Node.h"
#include "platform/runtime/Time.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiTest.h"
#include "shell/AppScene.h"

using namespace folimo;
using namespace folimo::test;

namespace {

using C = UILayoutConstants;
using Lang = GuideConstant::LangType;

constexpr double kSecondsBeforeReminder = 20 * 60;  // the sample reminder's interval
constexpr double kIdleSeconds = 2 * 60;              // the sample idle guide's time

Node* FindNamed(Node* node, std::string_view name) {
    if (!node || node->name() == name) return node;
    for (Node* child : node->Children())
        if (Node* found = FindNamed(child, name)) return found;
    return nullptr;
}

template <class T>
T* Panel(std::string_view name) {
    UIManager* manager = UIManager::Instance();
    return manager ? dynamic_cast<T*>(manager->FindUIByUiStack(name)) : nullptr;
}

// The first line of that step group of the loaded guide with that id.
const GuideActionData* LineOf(std::int64_t id, std::size_t group) {
    for (const GuideData& guide : GuideManager::Instance().GuideDataList)
        if (guide.id == id && group < guide.relationLeadSubs.size() && !guide.relationLeadSubs[group].leadResGroups.empty())
            return &guide.relationLeadSubs[group].leadResGroups.front();
    return nullptr;
}

std::string MascotAnimation(GuideUI* guide) {
    const auto track = guide && guide->TigerAnim ? guide->TigerAnim->animationState().GetCurrent(0) : nullptr;
    return track ? track->animationName : "";
}

// A new user's first day with the guides, as the child meets them on the local server's
// sample guides: the language question, the mascot leading to the check-in button, the claim
// and back; then a restart that day, which asks and leads no more but shows the idle guide
// and the time-in-app reminder. Run once per guide language, whose choice the interface follows.
class GuideRoadE2E : public GuestHomeE2E, public testing::WithParamInterface<Lang> {
protected:
    void SetUp() override { Start(); }

    void Start() {
        StartScene(Interface());
        // The app's day and the server's: the once-a-day guides and the check-in go by them.
        wallClock().Set(std::chrono::sys_days(std::chrono::year(2026) / 5 / 15) + std::chrono::hours(9));
        ASSERT_EQ(Post("/test/today", R"({"date":"2026-05-15"})"), 200);
    }
    // The next start of the app on the same device, that day.
    void RestartTheApp() {
        Restart();
        AppScene::Build(rt());
        Watch(BrenvikEventName::LoginOver);
        Start();
    }

    LanguageTypeVorn Interface() const {
        return GetParam() == Lang::English ? LanguageTypeVorn::English : LanguageTypeVorn::ChineseSimplified;
    }
    const std::string& InGuideLanguage(const GuideActionData& line) const {
        return GetParam() == Lang::English ? line.leadContentEn : line.leadContentZh;
    }

    int Post(const std::string& path, const std::string& body) {
        auto op = rt().Service<HttpClient>().Send(HttpRequest::Post(server.Url(path), body));
        RunFramesUntil([&op] { return op->isDone(); });
        return static_cast<int>(op->responseCode());
    }
    void RunUntil(const std::function<bool()>& done, const std::string& what, double seconds = 20) {
        ASSERT_TRUE(RunFramesUntil(done, seconds)) << what << " not within " << seconds << " s\n" << log.All();
    }
    // Frames at real pace for that long, true when a guide, its language question or the
    // reminder opened meanwhile.
    bool AGuidePanelOpensWithin(double seconds) {
        bool opened = false;
        RunFramesUntil([&opened] {
            for (auto name : {C::GuideUIName, C::GuideLangUIName, C::GuideIndulgeUIName})
                opened = opened || UIManager::Instance()->CheckOpen(name);
            return false;
        }, seconds);
        return opened;
    }
    // A guide panel that has played its line to the end, pointing at its element.
    GuideUI* GuidePointingAt(std::int64_t id, std::string_view element) {
        GuideUI* guide = nullptr;
        RunFramesUntil([&] {
            guide = Panel<GuideUI>(C::GuideUIName);
            return guide && guide->guideData && guide->guideData->id == id && guide->nodeName == element &&
                   MascotAnimation(guide) == "idle";
        }, 20);
        EXPECT_TRUE(guide && guide->guideData && guide->guideData->id == id) << "guide " << id << "\n" << log.All();
        EXPECT_EQ(MascotAnimation(guide), "idle") << "its voice played to the end";
        return guide && guide->guideData && guide->guideData->id == id ? guide : nullptr;
    }
    // The finger overlaps the button it points at.
    static void ExpectFingerOn(GuideUI* guide, const Node& button) {
        ASSERT_TRUE(guide->FingerAnim && guide->FingerAnim->node()->activeInHierarchy());
        const auto finger = guide->FingerAnim->node()->rectTransform().GetWorldCorners();
        const auto target = button.rectTransform().GetWorldCorners();
        // Corners 0 and 2 are opposite ones.
        const auto overlaps = [](double a0, double a1, double b0, double b1) {
            return std::min(a0, a1) < std::max(b0, b1) && std::min(b0, b1) < std::max(a0, a1);
        };
        EXPECT_TRUE(overlaps(finger[0].x, finger[2].x, target[0].x, target[2].x) &&
                    overlaps(finger[0].y, finger[2].y, target[0].y, target[2].y))
            << "the finger on " << button.name();
    }
    void Snapshot(const std::string& name) {
        const auto folder = std::filesystem::path(FOLIMO_BINARY_DIR) / "render-snapshots";
        Files::CreateDirectories(folder);
        const bool english = GetParam() == Lang::English;
        Files::WriteBytes(folder / (name + (english ? "-en.png" : "-zh.png")), EncodePng(rt().Service<ScreenRenderer>().Draw()));
    }
    // A touch on the home screen's header, where it starts nothing.
    void TouchTheHeader() { ui::TapAt(ui::ScreenCenter(*MainUI::Instance()->node()->Find("UserHead/Name"))); }
};

TEST_P(GuideRoadE2E, ANewUserChoosesTheGuideLanguageAndIsLedToTheCheckInAndBackOnceThatDay) {
    MainUI* home = ArriveHome();
    ASSERT_NE(home, nullptr) << log.All();

    // After the start-play tip the mascot asks for the guide language.
    GuideLangUI* question = nullptr;
    RunUntil([&question] {
        question = Panel<GuideLangUI>(C::GuideLangUIName);
        return question && question->EnBtn->interactable() && question->CnBtn->interactable() &&
               question->EnBtn->node()->activeInHierarchy();
    }, "the guide language question");
    Snapshot("guide-1-language");
    ASSERT_TRUE(ui::Tap(*(GetParam() == Lang::English ? question->EnBtn : question->CnBtn)->node()));
    RunUntil([] { return !UIManager::Instance()->CheckOpen(C::GuideLangUIName); }, "the question's close");
    const json::Json sent = ReceivedOn("/api/pb/user/update", [this](const std::function<bool()>& done) { return RunFramesUntil(done); });
    const json::Json body = {{"id", UserMgr::Instance().UserID()}, {"language", static_cast<int>(GetParam())}};
    EXPECT_EQ(sent, json::Json::array({body}));
    EXPECT_EQ(GuideManager::Instance().LangType(), GetParam());

    // The mascot points at the check-in button and speaks its line.
    Node* checkin = FindNamed(home->node(), HomeFunBtn::SignNodeName);
    ASSERT_NE(checkin, nullptr);
    GuideUI* guide = GuidePointingAt(101, HomeFunBtn::SignNodeName);
    ASSERT_NE(guide, nullptr);
    ASSERT_NE(LineOf(101, 0), nullptr) << "the server's guides are loaded";
    EXPECT_EQ(guide->GuideText->text(), InGuideLanguage(*LineOf(101, 0)));
    ExpectFingerOn(guide, *checkin);
    Snapshot("guide-2-home");

    // Its tap opens the check-in page, whose guide points at today's claim...
    ASSERT_TRUE(ui::Tap(*checkin)) << "the raised button takes the tap over the guide";
    RunUntil([] { return Panel<SignUI>(C::SignName) && Panel<SignUI>(C::SignName)->toDayItem; }, "the check-in page");
    SignUI* page = Panel<SignUI>(C::SignName);
    guide = GuidePointingAt(102, "SignButton_1");
    ASSERT_NE(guide, nullptr);
    EXPECT_EQ(guide->GuideText->text(), InGuideLanguage(*LineOf(102, 0)));
    Node* claim = page->node()->Find("Card/SignButton");
    ASSERT_NE(claim, nullptr);
    ExpectFingerOn(guide, *claim);
    Snapshot("guide-3-claim");

    // ...then, once claimed, at the way back.
    ASSERT_TRUE(ui::Tap(*claim));
    guide = GuidePointingAt(102, "CloseButton");
    ASSERT_NE(guide, nullptr);
    EXPECT_EQ(guide->GuideText->text(), InGuideLanguage(*LineOf(102, 1)));
    Node* back = FindNamed(page->node(), "CloseButton");
    ASSERT_NE(back, nullptr);
    ExpectFingerOn(guide, *back);
    Snapshot("guide-4-back");
    ASSERT_TRUE(ui::Tap(*back));
    RunUntil([] { return !UIManager::Instance()->CheckOpen(C::SignName) && !UIManager::Instance()->CheckOpen(C::GuideUIName); },
             "the page's and the guide's close");
    EXPECT_FALSE(AGuidePanelOpensWithin(2)) << "the reading-reward guide waits for its status";

    // The same day, the next start asks no more and leads no more, even through the check-in page.
    RestartTheApp();
    home = ArriveHome();
    ASSERT_NE(home, nullptr) << log.All();
    RunUntil([] { return Panel<SignUI>(C::SignName) != nullptr; }, "the check-in page after the adverts", 40);
    EXPECT_FALSE(UIManager::Instance()->CheckOpen(C::GuideLangUIName));
    EXPECT_FALSE(AGuidePanelOpensWithin(3));
    ASSERT_TRUE(ui::Tap(*FindNamed(Panel<SignUI>(C::SignName)->node(), "CloseButton")));
    EXPECT_FALSE(AGuidePanelOpensWithin(3)) << "neither the question nor a once-a-day guide";

    // Two idle minutes on the home screen bring the guide to the free books.
    Advance(kIdleSeconds + 1, 0.1);
    guide = GuidePointingAt(105, "Free now");
    ASSERT_NE(guide, nullptr);
    ExpectFingerOn(guide, *FindNamed(home->node(), "Free now"));
    Snapshot("guide-5-idle");
    ASSERT_TRUE(ui::Tap(*guide->CloseBtn->node()));
    RunUntil([] { return !UIManager::Instance()->CheckOpen(C::GuideUIName); }, "the idle guide's close");

    // Twenty minutes into the run the reminder shows the time spent, counting on.
    const double remindAt = GuideManager::Instance().startTime + kSecondsBeforeReminder;
    while (!Panel<GuideIndulgeUI>(C::GuideIndulgeUIName) && Time::time() < remindAt + 5) {
        TouchTheHeader();
        Advance(30, 0.25);
    }
    GuideIndulgeUI* reminder = Panel<GuideIndulgeUI>(C::GuideIndulgeUIName);
    ASSERT_NE(reminder, nullptr) << log.All();
    EXPECT_NEAR(Time::time(), remindAt, 31);
    ASSERT_NE(LineOf(104, 0), nullptr);
    const std::string line = InGuideLanguage(*LineOf(104, 0));
    const auto at = line.find("00:00:00");
    ASSERT_NE(at, std::string::npos);
    const auto shows = [&line, at](int seconds) {
        char clock[16];
        std::snprintf(clock, sizeof clock, "%02d:%02d:%02d", seconds / 3600, seconds / 60 % 60, seconds % 60);
        return std::string(line).replace(at, 8, clock);
    };
    const int elapsed = GuideManager::Instance().GetStartAppTime();
    EXPECT_EQ(reminder->Content->text(), shows(elapsed));
    Snapshot("guide-6-reminder");
    Advance(1.0);
    EXPECT_EQ(reminder->Content->text(), shows(elapsed + 1));
}

INSTANTIATE_TEST_SUITE_P(BothGuideLanguages, GuideRoadE2E, testing::Values(Lang::English, Lang::Chinese),
                         [](const testing::TestParamInfo<Lang>& info) {
                             return info.param == Lang::English ? "English" : "Chinese";
                         });

}  // namespace
