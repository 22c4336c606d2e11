/*
 * Runs parsed driver scripts against a small test panel in a real app scene and checks both the
 * effect on the widgets and the report. The fixture opens the panel, and its Run parses a script,
 * gives the steps to a ScriptRunner that moves the app on by a frame callback, and collects the
 * two report streams in out and err. Passed steps are reported in out; failures go to err with the
 * script line, what was expected and what was seen. Tests read those strings after Run, so they
 * hold the last run only.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>

#include "folimo/BuildPaths.h"
#include "framework/ui/ClassExtent.h"
#include "framework/ui/UIBase.h"
#include "platform/image/ImageCodec.h"
#include "platform/push/PushClient.h"
#include "platform/runtime/ComponentRegistry.h"
#include "platform/ui/Button.h"
#include "platform/ui/Input.h"
#include "platform/ui/InputField.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"
#include "shell/script/ScriptParser.h"
#include "shell/script/ScriptRunner.h"
#include "support/AppSceneApp.h"

namespace folimo {

// A panel that counts the back key, for the driver's `back`.
class ScriptProbePanel : public UIBase {
public:
    int backs = 0;

protected:
    void Update() override {
        // GetKeyDown is true only in the frame the key goes down, so one press adds one however
        // long the key is held.
        if (Input::GetKeyDown(KeyCode::Escape)) ++backs;
    }
};
FOLIMO_REGISTER_COMPONENT(ScriptProbePanel);

namespace {

constexpr std::string_view kScriptPanel = "prefabs/UI/Test/ScriptPanel";
constexpr std::string_view kOverlay = "prefabs/UI/Test/ScriptOverlay";

class ScriptRun : public test::AppSceneApp {
protected:
    // Two frames pass between opening the panel and looking it up in the UI stack; the probe found
    // on its node is what the tests reach the widgets through.
    ScriptRun() : test::AppSceneApp(FOLIMO_TEST_FIXTURES) {
        ClassExtent::openUI(this, kScriptPanel, "ScriptPanel");
        RunFrames(2);
        panel = UIManager::Instance()->FindUIByUiStack("ScriptPanel")->node()->GetComponent<ScriptProbePanel>();
    }
    // Shutting down here, in the derived destructor, ends the app while this fixture's own members
    // still exist.
    ~ScriptRun() override { Shutdown(); }

    // Runs the script; its outputs land in out and err.
    int Run(const std::string& script) {
        // The steps are parsed from the string, not from this file. The path matters for the
        // report: the picture of a failed step is saved next to the script under its name.
        scriptPath = dataPath() / "road.fscript";
        std::ofstream(scriptPath) << script;
        const auto parsed = ScriptParser::Parse(script);
        EXPECT_EQ(parsed.errorLine, 0) << parsed.error;
        std::FILE* outFile = std::tmpfile();
        std::FILE* errFile = std::tmpfile();
        // The callback is the runner's way to let time pass: each call runs one frame of the test
        // app, so waits and drags advance by frames and not by real time.
        ScriptRunner runner(rt(), scriptPath, [this] { RunFrames(1); }, 10, outFile, errFile);
        const int code = runner.Run(parsed.steps);
        out = Read(outFile);
        err = Read(errFile);
        return code;
    }
    // Takes over the file: it goes back to the start, since the runner has left the position at
    // the end of its output, reads everything and closes it. Closing also deletes a file made by
    // tmpfile, so each can be read just once.
    static std::string Read(std::FILE* file) {
        std::rewind(file);
        std::string text;
        char buffer[4096];
        while (const auto n = std::fread(buffer, 1, sizeof buffer, file)) text.append(buffer, n);
        std::fclose(file);
        return text;
    }
    Node& Child(std::string_view path) { return *panel->node()->Find(path); }

    ScriptProbePanel* panel = nullptr;
    std::filesystem::path scriptPath;
    std::string out, err;
};

TEST_F(ScriptRun, TapByPathRunsTheHandlerOnceAndSaysSo) {
    int taps = 0;
    Child("OkBtn").GetComponent<Button>()->onClick.AddListener([&] { ++taps; });
    EXPECT_EQ(Run("tap ScriptPanel/OkBtn\n"), ScriptRunner::kPassed) << err;
    EXPECT_EQ(taps, 1);
    // The match stops at the opening bracket, which leaves the rest of the line free to vary
    // between runs.
    EXPECT_NE(out.find("1 tap ScriptPanel/OkBtn ok ("), std::string::npos) << out;
}

TEST_F(ScriptRun, TapTextFindsAChineseLabelOnItsButton) {
    int taps = 0;
    Child("OkBtn").GetComponent<Button>()->onClick.AddListener([&] { ++taps; });
    EXPECT_EQ(Run("tap-text \"确定\"\n"), ScriptRunner::kPassed) << err;
    EXPECT_EQ(taps, 1);
}

TEST_F(ScriptRun, ATapUnderAnOverlayFailsNamingTheOverlay) {
    int taps = 0;
    Child("OkBtn").GetComponent<Button>()->onClick.AddListener([&] { ++taps; });
    ClassExtent::openUI(this, kOverlay, "Overlay");
    RunFrames(2);
    EXPECT_EQ(Run("wait 1 frames\ntap ScriptPanel/OkBtn\n"), ScriptRunner::kFailed) << out << err;
    EXPECT_EQ(taps, 0);
    EXPECT_NE(err.find(":2: tap ScriptPanel/OkBtn: expected a tap, but it is blocked by ScriptOverlay/Mask"),
              std::string::npos)
        << err;
    EXPECT_NE(err.find("open panels: ScriptPanel Overlay"), std::string::npos) << err;
    EXPECT_TRUE(std::filesystem::exists(scriptPath.string() + ".fail-2.png"));
}

TEST_F(ScriptRun, DragMovesTheScrollContentByTheDrag) {
    auto& content = Child("List/Viewport/Content").rectTransform();
    // Only the change is checked, so the position where the content starts does not matter.
    // Dragging up by 120 must raise y by 120, to within one unit.
    const double before = content.anchoredPosition().y;
    EXPECT_EQ(Run("drag ScriptPanel/List 0 120 6 frames\n"), ScriptRunner::kPassed) << err;
    EXPECT_NEAR(content.anchoredPosition().y - before, 120, 1.0);
}

TEST_F(ScriptRun, TypeDeliversEachCharacterAndOneEndEdit) {
    auto* field = Child("Name").GetComponent<InputField>();
    std::vector<std::string> changes, ends;
    field->onValueChanged.AddListener([&](std::string v) { changes.push_back(v); });
    field->onEndEdit.AddListener([&](std::string v) { ends.push_back(v); });
    EXPECT_EQ(Run("type ScriptPanel/Name \"小a\"\n"), ScriptRunner::kPassed) << err;
    // Text arrives by character and not by byte: the first character takes three bytes in UTF-8
    // but gives one change. Each change carries the whole text so far, while the end of editing is
    // reported once with the final text.
    EXPECT_EQ(changes, (std::vector<std::string>{"小", "小a"}));
    EXPECT_EQ(ends, std::vector<std::string>{"小a"});
}

TEST_F(ScriptRun, PushHandsTheMessageToThePushClient) {
    std::vector<PushClient::Message> received;
    // The handler takes the place of the app's own, so the messages stop in this list and the test
    // sees them as the client delivers them, in script order.
    rt().Service<PushClient>().SetHandlers(nullptr, [&](const PushClient::Message& m) { received.push_back(m); });
    EXPECT_EQ(Run("push opened a=RankingList \"b=two words\"\npush c=1\n"), ScriptRunner::kPassed) << err;
    ASSERT_EQ(received.size(), 2u);
    EXPECT_TRUE(received[0].opened);
    const std::vector<std::pair<std::string, std::string>> kFirst = {{"a", "RankingList"}, {"b", "two words"}};
    EXPECT_EQ(received[0].data, kFirst);
    EXPECT_FALSE(received[1].opened);
    EXPECT_NE(out.find("2 push c=1 ok"), std::string::npos) << out;
}

TEST_F(ScriptRun, BackReachesThePanel) {
    EXPECT_EQ(Run("back\n"), ScriptRunner::kPassed) << err;
    EXPECT_EQ(panel->backs, 1);
}

TEST_F(ScriptRun, AWaitForAPanelThatNeverOpensFailsAfterItsTime) {
    // The limit is measured on the unscaled frame clock, the one that the runner's callback moves
    // forward.
    const double start = Time::unscaledTime();
    EXPECT_EQ(Run("wait-panel NeverUI within 1 s\n"), ScriptRunner::kFailed);
    EXPECT_NEAR(Time::unscaledTime() - start, 1.0, 0.05) << "frame time";
    EXPECT_NE(err.find("expected the panel NeverUI to open within 1 s; seen: open panels: ScriptPanel; on top:"),
              std::string::npos)
        << err;
    // The failure also describes the panel on top, with its buttons by path and its texts, so that
    // a script's author can see what was there instead.
    EXPECT_NE(err.find("[button ScriptPanel/OkBtn]"), std::string::npos) << err;
    EXPECT_NE(err.find("[text \"确定\"]"), std::string::npos) << err;
}

TEST_F(ScriptRun, AssertPanelOfAClosedPanelNamesTheTopPanel) {
    EXPECT_EQ(Run("assert-panel ScriptPanel\nassert-panel Gone\n"), ScriptRunner::kFailed);
    EXPECT_NE(err.find(":2: assert-panel Gone: expected the panel Gone open; seen: open panels: ScriptPanel"),
              std::string::npos)
        << err;
}

TEST_F(ScriptRun, SnapshotWritesTheScreenAsAPng) {
    const auto file = dataPath() / "shot.png";
    EXPECT_EQ(Run("snapshot " + file.string() + "\n"), ScriptRunner::kPassed) << err;
    // Binary mode keeps the PNG bytes unchanged on platforms that translate line ends. Decoding
    // the file proves more than its existence: it must be a whole image at the full screen size.
    std::ifstream in(file, std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), {});
    const auto image = DecodeImage(std::span(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()));
    ASSERT_TRUE(image);
    EXPECT_EQ(image->width, 1920);
    EXPECT_EQ(image->height, 1080);
}

TEST_F(ScriptRun, TheAppQuittingFailsTheStepItWasAt) {
    // Quit comes before the script starts, so even a plain wait, which has nothing to look for on
    // the screen, must fail at its first step instead of running on.
    rt().Quit();
    EXPECT_EQ(Run("wait 2 frames\n"), ScriptRunner::kFailed);
    EXPECT_NE(err.find(":1: wait 2 frames: expected the app to be running"), std::string::npos) << err;
}

}  // namespace
}  // namespace folimo
