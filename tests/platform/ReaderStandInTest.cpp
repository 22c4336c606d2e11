/*
 * Drives the simulated host's reader through its buttons and the back key and checks what the app
 * gets back. On the Android face the answers are callbacks collected in receiver; on the iOS face
 * they are entries in messages. Tests open a book, tap parts of the reader by name and compare
 * names, arguments and their order. Others check that reading time ignores the time scale and that
 * an open reader keeps input and pixels of the panels below from coming through.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "HostTestScene.h"
#include "RenderTestScene.h"
#include "UiTestScene.h"
#include "platform/ui/Button.h"
#include "platform/ui/Input.h"
#include "platform/ui/Screen.h"
#include "platform/ui/Text.h"

using namespace folimo;
using namespace folimo::test;

namespace {

// Counts the back presses the app's polled input sees.
class BackProbe : public Component {
public:
    int presses = 0;

protected:
    // GetKeyDown gives a bool, so a frame adds one or nothing to the count.
    void Update() override { presses += Input::GetKeyDown(KeyCode::Escape); }
};

class ReaderStandInTest : public SimulatedHostTest {
protected:
    void Open(int pages, int page) {
        Install("MB1", pages);
        // Taken before the request goes out, so the expected reading time counts from the same
        // frame as the request.
        openedNs = rt().time().unscaledTimeNs;
        bridge->Call("startReaderTo", {"MB1", "FORMAL_READ", page});
        RunFrames(1);
        ASSERT_NE(sim().reader(), nullptr);
        // Drops whatever opening the book has sent, so a test sees just the callbacks it causes
        // itself.
        receiver.got.clear();
    }
    // Whole seconds of frame time, unscaled, since the reader was asked for.
    std::string WholeSecondsSinceOpen() {
        // The cast cuts the fraction off instead of rounding: 41.9 gives "41".
        return std::to_string(static_cast<long long>(NsToSeconds(rt().time().unscaledTimeNs - openedNs)));
    }
    std::string PageNumber() { return ReaderPart("PageNumber")->GetComponent<Text>()->text(); }

    std::int64_t openedNs = 0;
};

TEST_F(ReaderStandInTest, EveryControlTellsTheHostsReceiver) {
    Open(3, 1);
    struct Step {
        const char* tap;  // a part of the reader, or "back" for the back key
        std::vector<std::string> callbacks;
        std::optional<std::string> argument;  // of the last callback
    };
    // The steps share one reader, so their order matters. The page goes from 1 to 2 and back to 1,
    // the second tap on Pause or Auto undoes the first, and each Close or first back press opens
    // the question that the next step dismisses.
    const Step steps[] = {
        {"Next", {"readRecorderCallback"}, R"({"bookCode":"MB1","bookPage":"2"})"},
        {"Previous", {"readRecorderCallback"}, R"({"bookCode":"MB1","bookPage":"1"})"},
        {"Previous", {}, std::nullopt},  // nothing before the first page
        {"Pause", {"PauseEvent"}, std::nullopt},
        {"Pause", {"PlayEvent"}, std::nullopt},
        {"Auto", {"AutomaticallyEvent"}, "MB1"},
        {"Auto", {"ManuallyEvent"}, std::nullopt},
        {"Close", {"BackEvent"}, std::nullopt},
        {"Question/Continue", {"ContinueEvent"}, std::nullopt},
        {"back", {"BackEvent"}, std::nullopt},
        {"back", {"ContinueEvent"}, std::nullopt},  // the back key on the question continues
    };
    for (const auto& s : steps) {
        SCOPED_TRACE(s.tap);
        receiver.got.clear();
        if (std::string(s.tap) == "back") {
            ui::PressBack();
            RunFrames(1);
        } else {
            TapReader(s.tap);
        }
        EXPECT_EQ(receiver.Names(), s.callbacks);
        // A step that expects no callback has no last one to look at, hence the check for empty.
        if (!receiver.got.empty()) EXPECT_EQ(receiver.got.back().text, s.argument);
    }
    EXPECT_FALSE(sim().reader()->asking());
    EXPECT_EQ(PageNumber(), "1 / 3");
}

TEST_F(ReaderStandInTest, QuitReportsUnscaledWholeSecondsAndClosesTheReader) {
    Open(3, 2);
    // At a quarter of the speed, scaled and unscaled time drift apart, so a reader that counted
    // scaled time would report a different number.
    Time::SetTimeScale(0.25);
    Advance(41.7);
    TapReader("Close");
    EXPECT_TRUE(sim().reader()->asking());
    receiver.got.clear();
    // Tapped directly so that the expected seconds can be read before the next frame moves the
    // clock.
    ui::Tap(*ReaderPart("Question/Quit"));
    const auto seconds = WholeSecondsSinceOpen();  // the tap lands in the frame it returns in
    RunFrames(1);
    ASSERT_EQ(receiver.Names(), (std::vector<std::string>{"QuitEvent"}));
    EXPECT_EQ(receiver.got[0].text, seconds);
    EXPECT_EQ(sim().reader(), nullptr);
}

TEST_F(ReaderStandInTest, NextOnTheLastPageCompletesTheBook) {
    Open(2, 2);
    Advance(12.5);
    ui::Tap(*ReaderPart("Next"));
    const auto seconds = WholeSecondsSinceOpen();
    RunFrames(1);
    // The order is part of the check: CompleteRead carries the seconds, and ReadEnd follows with
    // the book's code.
    EXPECT_EQ(receiver.Names(), (std::vector<std::string>{"CompleteRead", "ReadEnd"}));
    EXPECT_EQ(receiver.got[0].text, seconds);
    EXPECT_EQ(receiver.got[1].text, "MB1");
    EXPECT_EQ(sim().reader(), nullptr);
}

TEST_F(ReaderStandInTest, TheAutomaticTurnWaitsWhilePausedOrAsking) {
    Open(4, 1);
    TapReader("Auto");
    // Slightly more than one interval allows a single turn, from page 1 to 2.
    Advance(ReaderStandIn::kAutoTurnSeconds + 0.1);
    EXPECT_EQ(sim().reader()->page(), 2);
    TapReader("Pause");
    // Without the pause, two intervals would turn the page from 2 to 4. The book has four pages,
    // so a turn that wrongly happened would show in the page number.
    Advance(ReaderStandIn::kAutoTurnSeconds * 2);
    EXPECT_EQ(sim().reader()->page(), 2);
    // The second tap resumes, so that in the next wait the open question alone has to hold the
    // page.
    TapReader("Pause");
    TapReader("Close");
    Advance(ReaderStandIn::kAutoTurnSeconds * 2);
    EXPECT_EQ(sim().reader()->page(), 2);
}

TEST_F(ReaderStandInTest, TheReaderTakesTheBackKeyAndTouchesFromThePanelsBelow) {
    auto* probe = rt().Scene().CreateChild("Probe")->AddComponent<BackProbe>();
    Node* panel = MakeRootCanvas("Panel", 30000);
    Node* under = MakeRect(*panel, "Under", {4000, 4000});
    under->AddComponent<Image>();
    int panelTaps = 0;
    under->AddComponent<Button>()->onClick.AddListener([&] { ++panelTaps; });

    ui::PressBack();
    // A control: without a reader the probe does see the key, so an unchanged count further down
    // means that the reader took it.
    EXPECT_EQ(probe->presses, 1) << "the app does not see the back key without a reader";
    Open(3, 1);
    ui::PressBack();
    EXPECT_EQ(probe->presses, 1) << "the app saw the back key the reader took";
    EXPECT_TRUE(sim().reader()->asking());
    TapReader("Question/Continue");
    TapReader("Next");
    ui::TapAt(Screen::size() * 0.5);
    EXPECT_EQ(panelTaps, 0) << "a touch on the reader reached the panel below";
    TapReader("Close");
    TapReader("Question/Quit");
    ui::TapAt(Screen::size() * 0.5);
    // This tap also shows that the button was reachable in principle, so the zero above was the
    // reader's doing.
    EXPECT_EQ(panelTaps, 1) << "the closed reader still covers the panel";
    ui::PressBack();
    EXPECT_EQ(probe->presses, 2) << "the back key stays taken after the reader closed";
}

TEST_F(ReaderStandInTest, TheIosFaceSendsTheReadersAnalyticsAsMessages) {
    Install("MB1", 2);
    receiver.got.clear();
    // The iOS request bypasses Open(), so the start time is kept here. The lambda below holds it
    // by reference, and setting it again before the second book makes tenths() count from there.
    std::int64_t openedAt = rt().time().unscaledTimeNs;
    auto tenths = [&] {
        char text[32];
        // Floored before formatting because "%.1f" rounds: 12.79 would come out as "12.8" instead
        // of "12.7".
        std::snprintf(text, sizeof text, "%.1f", std::floor(NsToSeconds(rt().time().unscaledTimeNs - openedAt) * 10) / 10);
        return std::string(text);
    };
    host->SendIosRequest(10002, {{"bookCode", "MB1"}});
    RunFrames(1);
    messages.clear();
    Advance(3.33);
    TapReader("Pause");
    TapReader("Pause");
    TapReader("Auto");
    TapReader("Close");
    TapReader("Question/Continue");
    TapReader("Close");
    ui::Tap(*ReaderPart("Question/Quit"));
    const auto quitTime = tenths();
    RunFrames(1);
    // Seven taps make four messages. Resuming with the second Pause and the two taps on Close send
    // nothing.
    ASSERT_EQ(messages.size(), 4u);
    const std::string name = "Book MB1";
    EXPECT_EQ(messages[0].Json(), (nlohmann::json{{"code", "200"}, {"eventId", "Pause Reading"}, {"Book Name", name}}));
    EXPECT_EQ(messages[1].Json(),
              (nlohmann::json{{"code", "200"}, {"eventId", "Switch Mode"}, {"Book Name", name}, {"Mode", "Automatically"}}));
    EXPECT_EQ(messages[2].Json(), (nlohmann::json{{"code", "200"}, {"eventId", "Continue Reading_pop up"}, {"Book Name", name}}));
    EXPECT_EQ(messages[3].Json(),
              (nlohmann::json{{"code", "200"}, {"eventId", "Quit Confirmed"}, {"Book Name", name}, {"Time_Reading", quitTime}}));
    for (const auto& m : messages) EXPECT_EQ(m.name, "10009");
    EXPECT_TRUE(receiver.got.empty()) << "the Android face answered";

    openedAt = rt().time().unscaledTimeNs;
    // The book has two pages, so opening it on page 2 makes a single Next complete it.
    host->SendIosRequest(10002, {{"bookCode", "MB1"}, {"page", "2"}});
    RunFrames(1);
    messages.clear();
    Advance(7.25);
    ui::Tap(*ReaderPart("Next"));
    const auto completeTime = tenths();
    RunFrames(1);
    ASSERT_EQ(messages.size(), 2u);
    EXPECT_EQ(messages[0].Json(), (nlohmann::json{{"code", "200"}, {"eventId", "Complete Reading"}, {"Book Name", name},
                                                  {"Time_Reading", completeTime}}));
    EXPECT_EQ(messages[1].name, "10004");
    EXPECT_EQ(messages[1].Json(), (nlohmann::json{{"code", "200"}}));
}

TEST(ReaderSeconds, AndroidCountsWholeSecondsAndIosTenths) {
    struct Case {
        double seconds;
        const char* whole;
        const char* tenths;
    };
    // The fractions are chosen so that rounding would show: 41.999 would become "42" and 12.79
    // would become "12.8". A negative time counts as zero.
    const Case cases[] = {{0, "0", "0.0"}, {12.79, "12", "12.7"}, {41.999, "41", "41.9"}, {-1, "0", "0.0"}};
    for (const auto& c : cases) {
        EXPECT_EQ(WholeSeconds(c.seconds), c.whole) << c.seconds;
        EXPECT_EQ(TenthSeconds(c.seconds), c.tenths) << c.seconds;
    }
}

// The reader stand-in over a panel, on a screen of a phone's shape.
class ReaderSnapshotTest : public ReaderStandInTest {
protected:
    // gtest constructs the fixture before it calls SetUp, so the resolution is already in place
    // when SetUp runs.
    ReaderSnapshotTest() { Screen::SetResolution(640, 360); }
};

TEST_F(ReaderSnapshotTest, ThePageAndTheQuitQuestionCoverThePanels) {
    Node* panel = MakeCanvas("Panel", 30000);
    AddImage(*MakeBox(*panel, "Red", 0, 0, 640, 360), Color{1, 0, 0, 1});
    Open(3, 2);
    const ImageData& page = DrawScreen();
    KeepSnapshot(page, "host-reader-page2");
    // The red box fills the whole screen, so a single red pixel would mean a gap in the reader's
    // cover.
    EXPECT_EQ(CountLike(page, kRed, 0, 0, 640, 360), 0) << "the panel shows through the reader";
    // The picture fills the middle; the corners hold the controls.
    EXPECT_EQ(ScreenPixel(page, 320, 200), (Pixel{200, 120, 40, 255}));
    EXPECT_EQ(PageNumber(), "2 / 3");

    TapReader("Close");
    const ImageData& question = DrawScreen();
    KeepSnapshot(question, "host-reader-quit-question");
    // The same point showed the picture's own colour before the question opened, so a change here
    // comes from the question.
    EXPECT_NE(ScreenPixel(question, 320, 200), (Pixel{200, 120, 40, 255})) << "the question does not shade the page";
}

}  // namespace
