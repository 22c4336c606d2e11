/*
 * Runs the update check against a local server whose fixture folder makes it offer an optional
 * update, and follows the prompt from the request to its close. GetUpdateInfo starts the check,
 * the prompt appears some frames later once the answer is in, and closing it lets the start go on
 * with one event and a voice.
 */
#include "folimo/BuildPaths.h"
#include <gtest/gtest.h>

#include <filesystem>
#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "DevServerProcess.h"
#include "framework/core/LogicMgr.h"
#include "framework/ui/ClassExtent.h"
#include "framework/ui/UILayoutConstants.h"
#include "net/LoginTestApp.h"
#include "platform/audio/RecordingAudioOutput.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiTest.h"
#include "shell/update/StartPlayTipLogic.h"
#include "shell/update/UpdatePanel.h"

using namespace folimo;
using namespace folimo::test;

namespace {

// The update check over the real client against a local server that offers an optional update.
class UpdatePromptE2E : public LoginScene {
protected:
    void SetUp() override {
        ASSERT_TRUE(server.running()) << server.Log();
        rt().mutableSettings().Set("url_host", server.Url(""));
    }

    // Frames at real pace until done() or 10 s passed.
    bool RunUntil(const std::function<bool()>& done) {
        return RunFramesUntil(done);
    }
    static UpdatePanel* Prompt() { return ClassExtent::getPanel<UpdatePanel>(nullptr, UILayoutConstants::UpdatePanelUIName); }

    // The extra folder given to the server decides its answer to the update request; without it
    // there would be no basis for expecting a prompt.
    devserver::DevServerProcess server{{std::filesystem::path(FOLIMO_TEST_FIXTURES) / "devserver/update-optional"}};
};

TEST_F(UpdatePromptE2E, AnOfferedUpdateShowsItsNotesAndItsCloseLogsNobodyIn) {
    // Set before the check, so that the outcome does not hang on the version the test program
    // itself carries.
    rt().version = "1.0.0";
    LogicMgr::Instance().GetLogicObjectByType<StartPlayTipLogic>()->GetUpdateInfo();
    ASSERT_TRUE(RunUntil([] { return Prompt() != nullptr; })) << log.All();
    EXPECT_TRUE(server.Logged("GET /api/pb/versionpgrade/find/android")) << server.Log();

    std::vector<std::string> rows;
    // Inactive children are skipped, so the comparison covers the rows a user sees, in their
    // order.
    for (Node* row : Prompt()->content->node()->Children())
        if (row->activeSelf()) rows.push_back(row->GetComponent<Text>()->text());
    // The first row holds a no-break space, U+00A0, which looks like a plain space in a failure
    // message but does not compare equal to one.
    EXPECT_EQ(rows, (std::vector<std::string>{"书更多\u00A0下载更快", "Faster book downloads"}));

    ASSERT_TRUE(ui::Tap(*Prompt()->close.get()));
    RunFrames(1);
    EXPECT_EQ(Prompt(), nullptr);
    // Counted since the start of the test, so the check, the prompt and its close together have
    // sent the event once.
    EXPECT_EQ(bus().Count(BrenvikEventName::PostLoginOver), 1);
    std::vector<std::string> played;
    // The cast relies on the test app having installed the recording output as its audio service.
    for (const auto& p : static_cast<RecordingAudioOutput&>(rt().Service<AudioOutput>()).played()) played.push_back(p.clip);
    EXPECT_NE(std::ranges::find(played, "v_logo_1"), played.end());
}

}  // namespace
