/*
 * Runs an app whose server answers are scripted and whose home cards have known widths. The asset
 * replacements are set up first, the login app is built over their root, and the constructor then
 * fixes English and a class time without data. A test puts a child into the session with
 * SeatChild, opens pages, and reads the outcome from the UI manager's stack and the request paths.
 */
#pragma once

#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "accounts/classroom/StudentLoginLogic.h"
#include "framework/core/LogicMgr.h"
#include "framework/localization/LocaliZationMgr.h"
#include "framework/records/StudentAccountData.h"
#include "framework/ui/ClassExtent.h"
#include "framework/ui/UILayoutConstants.h"
#include "framework/ui/UIBase.h"
#include "framework/ui/UIManager.h"
#include "net/LoginTestApp.h"
#include "net/session/UserMgr.h"
#include "support/HomeStandInAssets.h"
#include "support/RecordedAnalytics.h"

namespace folimo::test {

// The classroom pages in the app scene against scripted answers. Unless the shipped cards are
// asked for, the home's card templates are fixed-width stand-ins (card 300, photo 201, strip
// 700 wide), so the row can be measured.
class ClassroomPagesApp : public StandInAssets, public LoginApp {
protected:
    static constexpr const char* kAssignments = "/api/pb/home/student/task";
    static constexpr const char* kClassTime = "/api/pb/class/seat/info/app";
    static constexpr const char* kClassLookup = "/api/pb/class/seat/student/info";
    static constexpr const char* kRecommend = "/api/pb/read/finish/recommend";

    enum class Cards { StandIns, Shipped };

    // StandInAssets must stay the first base: bases are built in declaration order, and LoginApp
    // takes root() from it. Shipped passes an empty replacement list.
    explicit ClassroomPagesApp(Cards cards = Cards::StandIns)
        : StandInAssets({}, cards == Cards::Shipped
                                ? std::initializer_list<Replacement>{}
                                : std::initializer_list<Replacement>{
                                      {"Test/ClassCard300.json", "MainUI/Page/pageCard.json"},
                                      {"Test/ClassCard201.json", "MainUI/Page/PagePhoto.json"},
                                      {"Test/ClassCard700.json", "MainUI/Page/PageExtendFunctionUI.json"}}),
          LoginApp(StandInAssets::root()) {
        LocaliZationMgr::Init();
        LocaliZationMgr::SetLanguage(LanguageTypeVorn::English);
        // A test that says nothing about class time gets a successful answer without data.
        Answer(kClassTime, Ok("null"));
    }
    // Runs before either base is destroyed, so the app stops while its asset root still stands.
    ~ClassroomPagesApp() override { Shutdown(); }

    static StudentLoginLogic& classroom() { return *LogicMgr::Instance().GetLogicObjectByType<StudentLoginLogic>(); }
    static bool IsOpen(std::string_view name) { return UIManager::Instance()->CheckOpen(name); }
    // An empty stack or a null top entry gives an empty name.
    static std::string TopPanel() {
        const auto& stack = UIManager::Instance()->uiStack;
        const UIBase* top = stack.empty() ? nullptr : stack.back().get();
        return top ? top->uiName : "";
    }
    template <class Panel>
    static Panel* Find(std::string_view name) {
        return dynamic_cast<Panel*>(UIManager::Instance()->FindUIByUiStack(name));
    }

    // A child logged in on a seat, as the seat login leaves the session.
    static void SeatChild(const std::string& name) {
        StudentAccountData child;
        child.id = 1234567890123;
        child.name = name;
        child.jwtToken = "child-token";
        UserMgr::Instance().SetStudentAccount(child);
    }
    int Requests(std::string_view path) const {
        // The query is cut off before comparing, so "path?x=1" counts as "path"; without a '?'
        // find gives npos and substr keeps the whole string.
        int n = 0;
        for (const auto& p : Paths()) n += p.substr(0, p.find('?')) == path;
        return n;
    }
};

}  // namespace folimo::test
