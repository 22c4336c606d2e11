/*
 * Takes a parent through the child profile screens against a local server: picking a child at
 * log-in, adding one, editing one, and finding it all again after an app restart. The chooser and
 * the form are looked up on the UI stack by name, while the results are read from StudentLogic's
 * list. The server object outlives the restart, so what is found afterwards comes from what was
 * saved there. The steps depend on each other, since the later names, ages and order follow from
 * the earlier saves.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "DevServerProcess.h"
#include "accounts/profile/StudentLogic.h"
#include "accounts/profile/ui/AccountDataUI.h"
#include "accounts/profile/ui/SelStudentUI.h"
#include "accounts/profile/ui/SpinDatePickerScript.h"
#include "accounts/profile/ui/StudentBtnItem.h"
#include "framework/core/LogicMgr.h"
#include "framework/event/BrenvikEventManager.h"
#include "framework/event/BrenvikEventName.h"
#include "framework/event/FeatureEventParams.h"
#include "framework/ui/ClassExtent.h"
#include "framework/ui/UILayoutConstants.h"
#include "framework/ui/UIManager.h"
#include "net/login/LoginAccountLogic.h"
#include "platform/runtime/Node.h"
#include "platform/ui/Button.h"
#include "platform/ui/InputField.h"
#include "platform/ui/UiTest.h"
#include "support/AppSceneApp.h"

using namespace folimo;
using namespace folimo::test;

namespace {

// A parent picks, adds and edits child profiles on the local server, through the screens.
class ProfilesE2E : public AppSceneApp {
protected:
    void SetUp() override {
        ASSERT_TRUE(server.running()) << server.Log();
        Point();
    }
    // Kept apart from SetUp because it is needed a second time: after Restart the app must be
    // pointed at the server again before it logs in.
    void Point() { rt().mutableSettings().Set("url_host", server.Url("")); }

    static StudentLogic& students() { return *LogicMgr::Instance().GetLogicObjectByType<StudentLogic>(); }
    static LoginAccountLogic& login() { return *LogicMgr::Instance().GetLogicObjectByType<LoginAccountLogic>(); }
    // Null while the chooser isn't open, which the waits use to tell that it has come or gone.
    static SelStudentUI* Chooser() {
        return dynamic_cast<SelStudentUI*>(UIManager::Instance()->FindUIByUiStack(UILayoutConstants::StudentSelUIName));
    }
    static AccountDataUI* Form() {
        return dynamic_cast<AccountDataUI*>(UIManager::Instance()->FindUIByUiStack(UILayoutConstants::AccountDataName));
    }
    // The limit is real time on a steady clock, as the server answers in real time; the short
    // sleep gives it room between frames. done() is asked once more after the loop, so a condition
    // met by the very last frame still passes.
    void RunUntil(const std::function<bool()>& done) {
        const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (!done() && std::chrono::steady_clock::now() < giveUp) {
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
            RunFrames(1);
        }
        ASSERT_TRUE(done()) << "not done within 10 s\n" << log.All();
    }
    // Keeps the order of the list, which the last check relies on.
    static std::vector<std::string> Names() {
        std::vector<std::string> names;
        for (const auto& s : students().StudentInfos()) names.push_back(s->name);
        return names;
    }
    // Gives the first profile of that name, or null. The pointer belongs to the logic's list, so
    // the test looks it up again each time and doesn't keep it over a reload.
    static const StudentInfo* Named(const std::string& name) {
        for (const auto& s : students().StudentInfos())
            if (s->name == name) return s.get();
        return nullptr;
    }
    void Tap(const Node& panel, const std::string& path) {
        const Node* target = panel.Find(path);
        ASSERT_TRUE(target && ui::Tap(*target)) << path;
        RunFrames(1);
    }
    // Fills the open form and saves it.
    void FillAndSave(const std::string& name, int age) {
        // Serves both a new and an existing profile, as the caller has already opened the form in
        // the right mode. It only taps save; the caller waits for the outcome.
        RunUntil([] { return Form() != nullptr; });
        Advance(0.5);
        InputField& field = *Form()->inputName.get();
        Tap(*Form()->node(), "Dialog/NameBg/inputName");
        // Cleared first, because in an edit the field may hold the old name and InsertText would
        // add to it.
        field.SetTextWithoutNotify("");
        field.InsertText(name);
        field.DeactivateInputField();
        Form()->age->MoveToAge(age);
        // The age picker gets time to finish its move before save is tapped.
        Advance(2);
        Tap(*Form()->node(), "Dialog/save");
    }

    devserver::DevServerProcess server;
};

TEST_F(ProfilesE2E, AParentPicksAddsAndEditsProfilesThatAreThereAfterARestart) {
    int loginsOver = 0;
    BrenvikEventManager::Instance().RegisterEventMessage(
        BrenvikEventName::LoginOver, BrenvikEventHandle::Anonymous([&loginsOver](const EventParamsPtr&) { ++loginsOver; }));

    // The account has no default child: the chooser asks, without a way out.
    login().LoginPhone("2025550123", "pass1234", "+1");
    RunUntil([] { return Chooser() && Chooser()->creatStus.size() == 2; });
    // With no child chosen yet, the close button is hidden, so a choice has to be made.
    EXPECT_FALSE(Chooser()->closeBtn->node()->activeSelf());
    ASSERT_TRUE(ui::Tap(*Chooser()->creatStus[1]->node()));
    // The log-in counts as over only once a child is picked, and exactly one LoginOver is expected
    // for it.
    RunUntil([&] { return Chooser() == nullptr && loginsOver == 1; });
    ASSERT_NE(students().GetSelStudent(), nullptr);
    EXPECT_EQ(students().GetSelStudent()->name, "Ava");
    ASSERT_NE(Named("Ava"), nullptr);
    EXPECT_TRUE(Named("Ava")->selected) << "the server's selection";

    // A new profile from the chooser.
    auto open = std::make_shared<OpenStudentSelUIEventData>();
    ClassExtent::openUI(this, UILayoutConstants::StudentSelUIPath, UILayoutConstants::StudentSelUIName, open);
    // Still two profiles before the new one is added, so the three awaited below prove that the
    // save worked.
    RunUntil([] { return Chooser() && Chooser()->creatStus.size() == 2; });
    Tap(*Chooser()->node(), "Dialog/CreatBtn");
    FillAndSave("Zoe", 6);
    RunUntil([] { return Chooser() && Chooser()->creatStus.size() == 3; });
    Chooser()->CloseUIDestroy();

    // The selected profile edited.
    ClassExtent::openUI(this, UILayoutConstants::AccountDataUIPath, UILayoutConstants::AccountDataName,
                        std::make_shared<AccountData>(AccountData::EnterType::UpdateStudent));
    // Ava is the selected child from the first step, so it is her profile that the form changes.
    FillAndSave("Ava Rose", 4);
    // Both are needed: the form closes, and the list must already carry the new name.
    RunUntil([] { return Form() == nullptr && Named("Ava Rose") != nullptr; });

    // The app starts over and the parent logs in again, so the list below is fetched and not left
    // over.
    Restart();
    Point();
    login().LoginPhone("2025550123", "pass1234", "+1");
    RunUntil([] { return !students().StudentInfos().empty(); });
    // The edited profile keeps its place in the middle and the new one stands last.
    EXPECT_EQ(Names(), (std::vector<std::string>{"Leo", "Ava Rose", "Zoe"}));
    ASSERT_NE(Named("Zoe"), nullptr);
    EXPECT_EQ(Named("Zoe")->GetAgeInt(), 6);
    EXPECT_EQ(Named("Ava Rose")->GetAgeInt(), 4);
    // Renaming must not lose the selection: it is still marked after a new log-in, without the
    // chooser being used again.
    EXPECT_TRUE(Named("Ava Rose")->selected);
}

}  // namespace
