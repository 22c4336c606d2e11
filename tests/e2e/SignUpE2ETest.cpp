/*
 * Walks through sign-up and login with taps and typed text against a dev server process that the
 * fixture owns, then checks the result in UserMgr, in the stored login and in the server's log.
 * SetUp gives the app the server's address before a page opens, and a restart needs the address
 * again. Pages are looked up by name at the moment of use, so a null result is also how a test
 * sees that a page has closed. Answers come from another process, so the tests run frames until a
 * condition holds instead of counting frames.
 */
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>

#include "DevServerProcess.h"
#include "accounts/login/CreatLoginAccountPhoneUI.h"
#include "accounts/profile/StudentLogic.h"
#include "accounts/profile/ui/AccountDataUI.h"
#include "framework/core/LogicMgr.h"
#include "framework/event/BrenvikEventManager.h"
#include "framework/event/BrenvikEventName.h"
#include "framework/event/UIEventParams.h"
#include "framework/fsm/StateMachine.h"
#include "framework/storage/LocalDataMgr.h"
#include "framework/ui/ClassExtent.h"
#include "framework/ui/UILayoutConstants.h"
#include "framework/ui/UIManager.h"
#include "net/session/UserMgr.h"
#include "platform/runtime/Node.h"
#include "framework/widgets/UpdateLabelImputField.h"
#include "platform/ui/InputField.h"
#include "platform/ui/LoopListView.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiTest.h"
#include "shell/startup/CheckLocalUserState.h"
#include "support/AppSceneApp.h"

using namespace folimo;
using namespace folimo::test;

namespace {

// A new parent signs up by phone on the local server, fills in the first child and is
// signed in again after a restart; an existing parent logs in by e-mail. All by taps.
class SignUpE2E : public AppSceneApp {
protected:
    void SetUp() override {
        ASSERT_TRUE(server.running()) << server.Log();
        Point();
    }
    // Kept apart from SetUp because the test that restarts the app has to set the address again
    // before it logs in. The empty path asks for the bare origin.
    void Point() { rt().mutableSettings().Set("url_host", server.Url("")); }
    // A destructor's body runs before the members are destroyed, so the app shuts down while the
    // server process still exists.
    ~SignUpE2E() override { Shutdown(); }

    // The sign-up and the login page are both of this class and differ by name. The result is also
    // null when the name belongs to a panel of another type.
    static CreatLoginAccountPhoneUI* Page(std::string_view name) {
        return dynamic_cast<CreatLoginAccountPhoneUI*>(UIManager::Instance()->FindUIByUiStack(name));
    }
    static AccountDataUI* Form() {
        return dynamic_cast<AccountDataUI*>(UIManager::Instance()->FindUIByUiStack(UILayoutConstants::AccountDataName));
    }
    static StudentLogic& students() { return *LogicMgr::Instance().GetLogicObjectByType<StudentLogic>(); }
    // The assertion leaves this helper, not the calling test: after a timeout the failure is
    // recorded and the test goes on with its next line.
    void RunUntil(const std::function<bool()>& done) { ASSERT_TRUE(RunFramesUntil(done)) << log.All(); }
    void Tap(const Node& panel, const std::string& path) {
        // A frame before the search lets pending panel changes land, and the frame after the tap
        // lets its handlers show their effect.
        RunFrames(1);
        const Node* target = panel.Find(path);
        ASSERT_TRUE(target && ui::Tap(*target)) << path;
        RunFrames(1);
    }
    // Types into an input as a finger and keyboard do.
    void Type(InputField* input, const std::string& text) {
        // The tap comes first, so a field that a finger cannot reach fails here. The old text is
        // cleared without a change event, then the new text is inserted, and deactivating ends the
        // edit.
        ASSERT_TRUE(input && ui::Tap(*input->node()));
        input->SetTextWithoutNotify("");
        input->InsertText(text);
        input->DeactivateInputField();
    }
    void Listen(std::string_view event, int* count) {
        // The handler keeps the pointer rather than a copy of the number, so the test's own
        // variable goes on rising as events arrive.
        BrenvikEventManager::Instance().RegisterEventMessage(
            event, BrenvikEventHandle::Anonymous([count](const EventParamsPtr&) { ++*count; }));
    }

    // As a member it is built before SetUp runs and anew for each test, so searches in its log see
    // the requests of one test.
    devserver::DevServerProcess server;
};

TEST_F(SignUpE2E, APhoneSignUpReachesTheFirstProfileAndTheSavedLoginSignsInAfterARestart) {
    int postLogins = 0;
    // Registered before the page opens, so that no event of this sign-up can slip by uncounted.
    Listen(BrenvikEventName::PostLoginOver, &postLogins);
    ClassExtent::openUI(this, UILayoutConstants::CreatAccountNewPath, UILayoutConstants::CreatAccountNewName);
    RunFrames(1);
    CreatLoginAccountPhoneUI* page = Page(UILayoutConstants::CreatAccountNewName);
    ASSERT_NE(page, nullptr) << log.All();
    Type(page->InputFieldPhone.get(), "2025550199");
    Type(page->InputFieldPhonePass.get(), "abcd1234");
    Tap(*page->node(), "Dialog/Agree/EnText/AgreeToggleEN");
    Tap(*page->node(), "Dialog/InputBg/PhoneForm/btn_phoneCreatLogin");
    // The profile form is the first visible sign that the server accepted the registration.
    RunUntil([] { return Form() != nullptr; });
    EXPECT_EQ(UserMgr::Instance().UserLoginType, LoginType::parent);

    Advance(0.5);
    Type(Form()->inputName.get(), "Nora");
    Advance(0.5);
    Tap(*Form()->node(), "Dialog/save");
    // Both conditions must hold in the same frame: one post-login event and no form. A second
    // event would make the count 2 and the wait would run out.
    RunUntil([&] { return postLogins == 1 && Form() == nullptr; });
    RunUntil([] { return Page(UILayoutConstants::CreatAccountNewName) == nullptr; });
    // Read before the restart, so that the id found after the automatic login has something
    // independent to be compared with.
    const std::string id = UserMgr::Instance().UserID();

    Restart();
    // The restarted app starts without a scene and without the server's address, so both are put
    // back before the login.
    AppScene::Build(rt());
    Point();
    // Read before the automatic login, so the data can only come from what the first run stored on
    // disk.
    const auto saved = LocalDataMgr::Instance().GetLocalUserLoginData();
    ASSERT_TRUE(saved);
    EXPECT_EQ(saved->Account, "2025550199");
    UserDataEntity entity;
    StateMachine<UserDataEntity> machine(entity);
    // The state is called directly with a machine made here, so the saved login is tried without
    // going through the rest of the start.
    CheckLocalUserState(machine).AutoLogin();
    RunUntil([] { return UserMgr::Instance().IsAccountUser(); });
    EXPECT_EQ(UserMgr::Instance().UserID(), id);
    // The optional separates "no answer yet" from an empty list; an empty list would end the wait
    // and then fail the size check.
    std::optional<StudentLogic::StudentList> list;
    // The target is passed as a parameter because a coroutine keeps its parameters in its own
    // frame, while captures stay in the lambda object.
    const auto load = [](std::optional<StudentLogic::StudentList>* out) -> Task<> {
        *out = co_await LogicMgr::Instance().GetLogicObjectByType<StudentLogic>()->GetStudentList(true);
    };
    load(&list).Forget();
    RunUntil([&] { return list.has_value(); });
    ASSERT_EQ(list->size(), 1u);
    EXPECT_EQ((*list)[0]->name, "Nora") << "the server has the child of the first profile";
    // The typed password must not turn up in the app's log, neither from the sign-up nor from the
    // later automatic login.
    EXPECT_FALSE(log.Contains("abcd1234"));
}

TEST_F(SignUpE2E, AnEmailLogInClosesThePageAndAKnownPhoneLeadsToTheExistsPrompt) {
    ClassExtent::openUI(this, UILayoutConstants::LoginAccountNewPath, UILayoutConstants::LoginAccountNewName);
    RunFrames(1);
    CreatLoginAccountPhoneUI* page = Page(UILayoutConstants::LoginAccountNewName);
    ASSERT_NE(page, nullptr);
    Tap(*page->node(), "Dialog/InputBg/Tabs/EmailBtn");
    Type(page->InputFieldEmail.get(), "parent@example.com");
    Type(page->InputFieldEmailPass.get(), "read1234");
    Tap(*page->node(), "Dialog/Agree/EnText/AgreeToggleEN");
    Tap(*page->node(), "Dialog/InputBg/EmailForm/btn_emailCreatLogin");
    RunUntil([] { return Page(UILayoutConstants::LoginAccountNewName) == nullptr; });
    // This id is 4294967296 + 7, so an id cut to 32 bits anywhere on the way would read 7 and
    // fail.
    EXPECT_EQ(UserMgr::Instance().UserID(), "4294967303");

    int existsPrompts = 0;
    // Panels with other names and events with other parameter types are passed over, so the count
    // stands for the exists prompt alone.
    const auto countExists = [&existsPrompts](const EventParamsPtr& p) {
        if (auto open = std::dynamic_pointer_cast<OpenUIEventParams>(p);
            open && open->UIName() == UILayoutConstants::ExistsAccountTipName)
            ++existsPrompts;
    };
    BrenvikEventManager::Instance().RegisterEventMessage(BrenvikEventName::OPEN_UI,
                                                         BrenvikEventHandle::Anonymous(countExists));
    ClassExtent::openUI(this, UILayoutConstants::CreatAccountNewPath, UILayoutConstants::CreatAccountNewName);
    RunFrames(1);
    page = Page(UILayoutConstants::CreatAccountNewName);
    ASSERT_NE(page, nullptr);
    Type(page->InputFieldPhone.get(), "13800000001");
    Type(page->InputFieldPhonePass.get(), "abcd1234");
    // From here the page's handlers are called directly for the toggle and the picker; the final
    // button is tapped again.
    page->ToggleClickAgree(true);
    // The known account is the Chinese one: its dial code is chosen in the picker.
    page->BtnClickOpenCodeScroll();
    RunFrames(1);
    // Inactive cells are skipped because the list may hold cells that show nothing at the moment.
    // If no label matches, nothing is tapped and the check of the chosen code below fails.
    for (Node* cell : page->codeListView->node()->Find("Content")->Children())
        if (cell->activeSelf() && cell->Find("CodeText")->GetComponent<Text>()->text() == "China(+86)") ui::Tap(*cell);
    RunFrames(1);
    ASSERT_EQ(page->CodeText->text(), "+86");
    page->BtnClickCloseCodeScroll();
    Tap(*page->node(), "Dialog/InputBg/PhoneForm/btn_phoneCreatLogin");
    RunUntil([&] { return existsPrompts == 1; });
    // The whole log is searched, including the e-mail login above, so the word must not occur in
    // any request of this test.
    EXPECT_EQ(server.Log().find("register"), std::string::npos) << "no registration for a known account";
}

}  // namespace
