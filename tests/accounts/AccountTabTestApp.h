#pragma once

#include <memory>
#include <string>

#include "AccountPagesTestApp.h"
#include "accounts/account/AccountUI.h"
#include "accounts/profile/StudentLogic.h"
#include "support/SettingsTabs.h"
#include "framework/records/CreatUserInfoNew.h"
#include "net/session/UserMgr.h"

namespace folimo::test {

// The settings panel's Account tab in the app scene: the real child-profile module over
// scripted answers, and a session set up as a guest or a parent.
class AccountTabApp : public AccountPagesApp {
protected:
    static constexpr const char* kStudentList = "/api/pb/user/student/list";
    static constexpr const char* kFindClass = "/api/pb/class/info";
    static constexpr const char* kSeatApply = "/api/pb/class/seat/apply";
    static constexpr const char* kCancelClass = "/api/pb/class/seat/apply/cancel";

    AccountTabApp() {
        // The recording module of the login tests gives no lists; the tab needs real ones.
        LogicMgr::Instance().logicDic.erase("folimo::StudentLogic");
        students = nullptr;
        for (std::string_view name : {BrenvikEventName::LogOut, BrenvikEventName::SeatApply}) Watch(name);
        UserMgr::Instance().UserEntity.Token = "Bearer t1";
    }
    ~AccountTabApp() override { Shutdown(); }

    static StudentLogic& profiles() { return *LogicMgr::Instance().GetLogicObjectByType<StudentLogic>(); }

    // One child, "Mia", selected; the class fields as given.
    static std::string OneStudent(int applyStatus = 1, int gender = 2, const std::string& teacher = "",
                                  const std::string& classCode = "") {
        return R"([{"id":7,"name":"Mia","birthday":"2019-1-1","gender":)" + std::to_string(gender) +
               R"(,"selected":true,"applyStatus":)" + std::to_string(applyStatus) + R"(,"applyId":9001,"teacherName":")" +
               teacher + R"(","classCode":")" + classCode + R"("}])";
    }
    static std::string TwoStudents() {
        return R"([{"id":7,"name":"Mia","birthday":"2019-1-1","gender":2,"selected":true,"applyStatus":1},)"
               R"({"id":8,"name":"小宝","birthday":"2022-1-1","gender":1,"selected":false,"applyStatus":1}])";
    }
    void Students(const std::string& list) {
        http->Replace(HttpMethod::Get, std::string(kHost) + kStudentList, Ok(list));
    }
    // The list loaded into the module, as a login would have done.
    void LoadStudents(const std::string& list) {
        Students(list);
        profiles().GetStudentList(true).Forget();
        RunFrames(3);
    }

    static void SignInParent(bool phoneAccount) {
        UserMgr& user = UserMgr::Instance();
        user.UserLoginType = LoginType::parent;
        user.UserEntity.UserID = "4294967301";
        user.UserEntity.status = 1;
        user.UserEntity.pointNum = 12;
        user.UserEntity.Account = phoneAccount ? "13800000001" : "parent@example.com";
        user.UserInfoNew = phoneAccount ? CreatUserInfoNew::ForPhone("13800000001", "+86")
                                        : CreatUserInfoNew::ForEmail("parent@example.com");
    }

    // The settings panel open on the Account tab, once the tab's list loads have been answered.
    AccountUI* OpenTab() {
        OpenSettingsPanel(SettingTogTypes::Account);
        RunFrames(3);
        return Tab();
    }
    static AccountUI* Tab() { return SettingsTab<AccountUI>(); }
    static bool Shown(const Node* node) { return node && node->activeInHierarchy(); }
    static bool Shown(const Ref<Node>& ref) { return Shown(ref.get()); }
    template <class T>
    static bool Shown(const Ref<T>& ref) {
        return ref && ref->node()->activeInHierarchy();
    }
    // Taps a control of the tab by its path under the tab's node.
    bool TapTab(std::string_view path) {
        const Node* target = Tab() ? Tab()->node()->Find(path) : nullptr;
        const bool tapped = target && ui::Tap(*target);
        RunFrames(1);
        return tapped;
    }
    std::vector<std::string> PlainToasts() { return bus().Toasts(UILayoutConstants::CommonToastUIName); }
};

}  // namespace folimo::test
