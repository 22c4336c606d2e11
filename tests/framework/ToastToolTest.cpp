/*
 * Drives the static toast helpers in a test scene and checks the open copies, the hidden list and
 * the drawn result. A typical test shows a toast, advances simulated time through Step and then
 * looks its copies up by layout name. Timing ties them together: a toast waits 2.5 s, is then
 * hidden rather than destroyed, and the hidden copy serves a later show. The web page opener is
 * checked through the event it sends, which a handler registered on the event bus captures.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>

#include "ToastSceneApp.h"
#include "framework/event/BrenvikEventManager.h"
#include "framework/event/BrenvikEventName.h"
#include "framework/event/UIEventParams.h"
#include "framework/localization/LocalizationText.h"
#include "framework/ui/UILayoutConstants.h"
#include "framework/ui/toast/CommonToastTipUI.h"
#include "framework/ui/toast/CommonToastTool.h"
#include "platform/RenderTestScene.h"
#include "platform/json/Json.h"
#include "platform/ui/Text.h"

using namespace folimo;
using namespace folimo::test;

namespace {

// Step cuts time into frames of this length, so a check needs to stay about a frame away from a
// deadline: 2.45 s and 2.55 s bracket the end at 2.5 s.
constexpr double kFrame = 0.05;

class ToastTool : public ToastSceneApp {
protected:
    void Step(double seconds) { Advance(seconds, kFrame); }
    // Compares by identity, not by name, so a test can tell whether one given copy went to the
    // hidden list.
    static bool IsHidden(const UIBase* toast) {
        const auto& hidden = manager().hiddenList;
        return std::any_of(hidden.begin(), hidden.end(), [toast](const Ref<UIBase>& r) { return r.get() == toast; });
    }
};

struct ToastKind {
    const char* what;
    std::string_view name;
    std::function<void(std::string)> show;
    std::string a, b, c;
    // Text expected on screen for c: the same string for a plain toast, the looked-up sentence for
    // a key.
    std::string shownC;
};

TEST_F(ToastTool, AToastHidesAfterItsWaitAndAHiddenCopyServesTheNextOne) {
    const ToastKind kinds[] = {
        {"text toast", UILayoutConstants::CommonToastUIName, &CommonToastTool::ShowCommonToast, "A", "B", "C", "C"},
        {"key toast", UILayoutConstants::CommonToastUIByKeyName, &CommonToastTool::ShowCommToastByKey, "VC_SENT",
         "VC_WRONG", "CHECKIN_ERR", "Check-in failed. Please try again."},
    };
    for (const auto& kind : kinds) {
        SCOPED_TRACE(kind.what);
        kind.show(kind.a);  // 0 s
        Step(1.0);
        kind.show(kind.b);  // 1 s
        // These raw pointers are compared again after the hide, which works only because hidden
        // copies are kept and not destroyed.
        const auto first = OpenPanels(kind.name);
        ASSERT_EQ(first.size(), 2u) << "a second toast within the wait opens a second copy";
        Step(1.45);
        EXPECT_EQ(OpenPanels(kind.name).size(), 2u) << "still up at 2.45 s";
        // Now at 2.55 s. The second toast's own wait would run to 3.5 s, but the close takes down
        // both copies of that name.
        Step(0.1);
        EXPECT_TRUE(OpenPanels(kind.name).empty()) << "the first wait ends at 2.5 s and hides both";
        EXPECT_TRUE(IsHidden(first[0]) && IsHidden(first[1]));

        Step(0.05);
        kind.show(kind.c);  // 2.6 s
        const auto again = OpenPanels(kind.name);
        ASSERT_EQ(again.size(), 1u);
        EXPECT_TRUE(again[0] == first[0] || again[0] == first[1]) << "a hidden copy is reused";
        auto* toast = dynamic_cast<CommonToastTipUI*>(again[0]);
        ASSERT_TRUE(toast && toast->ToastText);
        EXPECT_EQ(toast->ToastText->text(), kind.shownC);
        // 2.6 s + 2.45 s = 5.05 s, one frame before the new wait ends and well past 3.5 s, where a
        // leftover wait would have hidden the reused copy early.
        Step(2.45);
        EXPECT_EQ(OpenPanels(kind.name).size(), 1u) << "the copy's old wait (due at 3.5 s) ended with its close";
        Step(0.1);
        EXPECT_TRUE(OpenPanels(kind.name).empty()) << "hidden at 5.1 s";
        EXPECT_TRUE(IsHidden(toast));
    }
}

TEST_F(ToastTool, AKeyToastFollowsALanguageSwitchWhileItShows) {
    CommonToastTool::ShowCommToastByKey("NETWORK_UNAVAILABLE");
    auto* toast = Panel<CommonToastTipUI>(UILayoutConstants::CommonToastUIByKeyName);
    ASSERT_TRUE(toast && toast->ToastText);
    // What the element holds, not what a read would look up afresh.
    EXPECT_EQ(toast->ToastText->Text::text(), "No network connection. Please check your network settings.");
    // No frame runs between the switch and the check below, so the stored text has to change
    // during this call.
    LocaliZationMgr::SetLanguage(LanguageTypeVorn::ChineseSimplified);
    EXPECT_EQ(toast->ToastText->Text::text(), "网络未连接，请检查网络设置。");
}

TEST_F(ToastTool, AToastDoesNotBlockTouchesBelowIt) {
    CommonToastTool::ShowCommonToast("hello");
    auto* toast = Panel<CommonToastTipUI>(UILayoutConstants::CommonToastUIName);
    ASSERT_NE(toast, nullptr);
    EXPECT_FALSE(TapIn(toast, "Strip")) << "the strip is only shown, it takes no touch";
}

TEST_F(ToastTool, TheWebPageOpenerSendsTheAddressAndOrientation) {
    std::shared_ptr<OpenUIEventParams> sent;
    BrenvikEventManager::Instance().RegisterEventMessage(
        BrenvikEventName::OPEN_UI, BrenvikEventHandle::Anonymous([&sent](const EventParamsPtr& p) {
            // The cast gives null for any other parameter type, so the null check below covers the
            // event's type as well as its arrival.
            sent = std::dynamic_pointer_cast<OpenUIEventParams>(p);
        }));
    CommonToastTool::OpenWebPage("https://example.org/terms", true);
    ASSERT_NE(sent, nullptr);
    EXPECT_EQ(sent->UIName(), UILayoutConstants::WebPanelName);
    EXPECT_EQ(sent->UIPath(), UILayoutConstants::WebPanelPath);
    const auto* page = As<json::Json>(sent->Data());
    ASSERT_NE(page, nullptr);
    // Comparing the serialized text also fixes the order of the keys and the lower-case spelling
    // of islandscape.
    EXPECT_EQ(json::DumpCompact(*page), R"({"url":"https://example.org/terms","islandscape":true})");
}

}  // namespace

namespace {
// The shipped toasts' text sits 40 px in from the strip's sides and 10 px from its edges.
TEST_F(ToastTool, TheToastTextKeepsItsInsetInTheStripInBothLanguages) {
    struct Case {
        const char* name;
        LanguageTypeVorn language;
        std::string_view panel;
        std::function<void()> show;
    };
    const Case kCases[] = {
        {"toast-text-en", LanguageTypeVorn::English, UILayoutConstants::CommonToastUIName,
         [] { CommonToastTool::ShowCommonToast("Saved to your library"); }},
        {"toast-key-zh", LanguageTypeVorn::ChineseSimplified, UILayoutConstants::CommonToastUIByKeyName,
         [] { CommonToastTool::ShowCommToastByKey("CHECKIN_ERR"); }},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        // Set before the show, so the key toast looks its text up in the case's language.
        LocaliZationMgr::SetLanguage(c.language);
        c.show();
        // Well inside the 2.5 s wait, so the toast is still up when it is measured and drawn.
        Step(0.2);
        const auto open = OpenPanels(c.panel);
        ASSERT_EQ(open.size(), 1u);
        const Node* text = open[0]->node()->Find("Strip/ToastText");
        ASSERT_NE(text, nullptr);
        EXPECT_EQ(text->rectTransform().offsetMin(), (Vector2{40, 10}));
        // Offsets at the far corner count inward as negative: 40 px in from the right side is -40.
        EXPECT_EQ(text->rectTransform().offsetMax(), (Vector2{-40, -10}));
        KeepSnapshot(DrawScreen(), c.name);
        // Outlasts the 2.5 s wait, so this toast is gone before the next case.
        Step(3.0);
    }
}
}  // namespace
