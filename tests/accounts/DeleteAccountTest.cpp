/*
 * Walks the account deletion page from the typed confirmation to the state left on the device. The
 * fixture drives the real input field and button by taps, while a scripted HTTP client answers the
 * deletion request. Failures must leave the page usable; a success must clear the stored account
 * and student data, show a notice and lead on to the sign-up page.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "accounts/ProfileTestApp.h"
#include "accounts/delete/DeleteOverUI.h"
#include "accounts/delete/DeleteUI.h"
#include "framework/storage/LocalDataMgr.h"
#include "framework/ui/ClassExtent.h"
#include "framework/ui/UILayoutConstants.h"
#include "platform/device/DeviceInfo.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/runtime/Node.h"
#include "platform/ui/Button.h"
#include "platform/ui/InputField.h"
#include "platform/ui/UiTest.h"

namespace folimo::test {
namespace {

constexpr const char* kDestroy = "/api/pb/user/apply/destroy";

class DeleteAccount : public ProfileApp {
protected:
    // The event has to be watched before a test acts, since the tests later read how often it was
    // raised.
    DeleteAccount() { Watch(BrenvikEventName::DeleteEvent); }

    // Null while the page is not open, which the tests use to see that it has closed. Type,
    // ButtonOn and TapDelete use the result unchecked and so need an open page.
    static DeleteUI* Page() { return ClassExtent::getPanel<DeleteUI>(nullptr, UILayoutConstants::DeletePathName); }
    static DeleteOverUI* Notice() {
        return ClassExtent::getPanel<DeleteOverUI>(nullptr, UILayoutConstants::DeleteOverUIPathName);
    }
    DeleteUI* Open() {
        ClassExtent::openUI(this, UILayoutConstants::DeletePath, UILayoutConstants::DeletePathName);
        RunFrames(2);
        return Page();
    }
    void Type(const std::string& text) {
        InputField& field = *Page()->deleteInput.get();
        ASSERT_TRUE(ui::Tap(*field.node()));
        // The old text is removed silently, so the page hears of the new text only and not of an
        // empty field in between.
        field.SetTextWithoutNotify("");
        field.InsertText(text);
        field.DeactivateInputField();
        RunFrames(1);
    }
    static bool ButtonOn() { return Page()->DelBtn->interactable(); }
    void TapDelete() {
        ASSERT_TRUE(ui::Tap(*Page()->DelBtn->node()));
        // The frames after the tap let the request be answered and the page react before the test
        // looks.
        RunFrames(3);
    }
    // A parent signed in on this device, with the records a later log-in would offer.
    void SignedInParent() {
        CreatUserInfoNew record;
        record.username = "parent@example.com";
        UserMgr::Instance().UserInfoNew = record;
        UserMgr::Instance().UserLoginType = LoginType::parent;
        LocalDataMgr::Instance().SaveCreatUserInfoNew(&record);
        LocalDataMgr::Instance().LiuziDataSave("other@example.com");
        // Two addresses are stored so that the deletion test can tell removing this parent's entry
        // from wiping the whole list.
        LocalDataMgr::Instance().LiuziDataSave("parent@example.com");
        LoadList(TwoStudents());
        ASSERT_EQ(students().StudentInfos().size(), 2u);
    }
};

TEST_F(DeleteAccount, OnlyTheExactWordArmsTheButton) {
    ASSERT_NE(Open(), nullptr) << log.All();
    EXPECT_FALSE(ButtonOn()) << "off when the page opens";
    // Near misses: wrong case, a space after or before, one letter too many and one too few. None
    // is trimmed or converted into a match.
    for (const char* text : {"delete", "DELETE ", " DELETE", "DELETED", "DELET"}) {
        Type(text);
        EXPECT_FALSE(ButtonOn()) << '"' << text << '"';
    }
    Type("DELETE");
    EXPECT_TRUE(ButtonOn());
    // Every change counts at once, not only the end of editing.
    Page()->deleteInput->SetText("DELET");
    EXPECT_FALSE(ButtonOn());
}

TEST_F(DeleteAccount, AFailedDeletionArmsTheButtonAgainAndKeepsTheText) {
    struct Case {
        const char* name;
        bool online;
        ScriptedHttpClient::Answer answer;
    };
    // The offline case is given a successful answer on purpose, so its failure can come only from
    // the network state.
    const Case kCases[] = {
        {"refused", true, Code(500, "no")},
        {"empty", true, Empty()},
        {"offline", false, Ok("null")},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        opened.clear();
        rt().Service<DeviceInfo>().SetInternetReachability(c.online ? NetworkReachability::ReachableViaLocalAreaNetwork
                                                                    : NetworkReachability::NotReachable);
        Answer(HttpMethod::Get, kDestroy, c.answer);
        ASSERT_NE(Open(), nullptr);
        Type("DELETE");
        TapDelete();
        RunFrames(3);
        ASSERT_NE(Page(), nullptr);
        // TapDelete has already run three frames and three more ran above, so the button is
        // checked after the failure was handled, and the same text can be sent again.
        EXPECT_TRUE(ButtonOn());
        EXPECT_EQ(Page()->deleteInput->text(), "DELETE");
        EXPECT_EQ(Raised(BrenvikEventName::DeleteEvent), 0);
        const bool tip = std::ranges::find(opened, std::string(UILayoutConstants::NetWorkTipName)) != opened.end();
        // The network tip belongs to the offline case alone; a refused or empty answer must not
        // open it.
        EXPECT_EQ(tip, !c.online);
        for (const auto& name : opened) EXPECT_EQ(name.find("Toast"), std::string::npos) << name;
        // The tip and the page are both closed so that the next case opens a new page with nothing
        // on top.
        ClassExtent::closeUI(this, UILayoutConstants::NetWorkTipName, false);
        Page()->CloseUIDestroy();
        RunFrames(2);
    }
}

TEST_F(DeleteAccount, ADeletionForgetsTheAccountOnThisDeviceBeforeTellingTheAccountPage) {
    SignedInParent();
    Answer(HttpMethod::Get, kDestroy, Ok("null"));
    ASSERT_NE(Open(), nullptr);
    Type("DELETE");
    TapDelete();
    // The request must still carry the signed-in user's token, although the account data is gone
    // by the time this line runs.
    EXPECT_EQ(http->requests().back().headers.Find("Authorization"), "Bearer t1");
    EXPECT_EQ(Page(), nullptr);
    EXPECT_NE(Notice(), nullptr);
    EXPECT_EQ(Raised(BrenvikEventName::DeleteEvent), 1);
    EXPECT_FALSE(PlayerPrefs::HasKey("historyUserInfo"));
    // Only this parent's address leaves the list; the other one stays available for a later
    // log-in.
    EXPECT_EQ(PlayerPrefs::GetString("LiuziData", ""), R"(["other@example.com"])");
    EXPECT_TRUE(students().StudentInfos().empty());

    // Forgets the panels opened so far, so the comparison below proves that the OK button opens
    // exactly one page.
    opened.clear();
    ASSERT_TRUE(ui::Tap(*Notice()->node()->Find("Dialog/OKBtn")));
    RunFrames(2);
    EXPECT_EQ(Notice(), nullptr);
    EXPECT_EQ(opened, (std::vector<std::string>{std::string(UILayoutConstants::CreatAccountNewName)}));
}

}  // namespace
}  // namespace folimo::test
