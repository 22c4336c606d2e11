/*
 * Tests the panel that keeps the child waiting while one book downloads. Each test starts with the
 * panel open for book MB1 and sends progress, error and end events, some for MB2 to show which of
 * them are matched by code. After the end of its own book the panel waits a second and then asks
 * for the book to be opened, and that opening closes the panel. Queue, storage check and opened
 * books are read from the controller and the host double.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "reading/BookControllerApp.h"
#include "framework/event/BrenvikEventName.h"
#include "framework/event/CommonEventParams.h"
#include "framework/localization/LocaliZationMgr.h"
#include "framework/ui/ClassExtent.h"
#include "framework/ui/UILayoutConstants.h"
#include "platform/RenderTestScene.h"
#include "platform/runtime/Node.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Screen.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiTest.h"
#include "reading/wait/BookDownWaiting.h"

using namespace folimo;
using namespace folimo::test;

namespace {

// The wait panel opened for a Mirel book, as a tile does, over the book controller and a host double.
class BookDownWait : public BookControllerApp {
protected:
    // The book gets its download address before the panel opens, and the panel shares this very
    // object, as the first test checks. The frame lets the opened panel settle before a test uses
    // it.
    BookDownWait() {
        book = Book("MB1", PictureBooks::BOOK_TYPE_MIREL);
        book->vornStandardUrl = "https://cdn.test/MB1.zip";
        ClassExtent::openUI(nullptr, UILayoutConstants::BookDownWait, UILayoutConstants::BookDownWaitName, MakeBox(book));
        RunFrames(1);
    }

    // Looked up anew on every call and null once the panel has closed, so no test holds on to a
    // destroyed one.
    static BookDownWaiting* Panel() { return ToastSceneApp::Panel<BookDownWaiting>(UILayoutConstants::BookDownWaitName); }
    static void Send(std::string_view name, std::map<std::string, std::string> dict) {
        BrenvikEventManager::Instance().SendEventMessage(name, CommonDictDataEventParams::Of(std::move(dict)));
    }
    static void Progress(const std::string& code, const std::string& percent) {
        Send(BrenvikEventName::Downloading, {{"code", code}, {"progress", percent}});
    }
    static void Error(const std::string& code) { Send(BrenvikEventName::BookItemDownloadError, {{"bookCode", code}, {"msg", "x"}}); }
    static void End(const std::string& code) {
        BrenvikEventManager::Instance().SendEventMessage(BrenvikEventName::DownloadEnd,
                                                         std::make_shared<CommonStringDataEventParams>(code));
    }
    // Needs an open panel, as the result of Panel() is used unchecked.
    static bool ContinueShown() { return Panel()->continueBtn->activeSelf(); }
    std::size_t Opens() const { return Sent("FeedToRead").size(); }

    std::shared_ptr<PictureBooks> book;
};

TEST_F(BookDownWait, TheBarOnlyRisesWithTheBooksOwnProgress) {
    ASSERT_NE(Panel(), nullptr);
    EXPECT_EQ(Panel()->currentData, book);
    struct Step {
        const char* code;
        const char* percent;
        double bar;
        const char* text;
    };
    // Each step starts from the bar the last one left. 20 after 30, another book's 90 and "junk"
    // change nothing. 41.7 fills the bar to 0.417 while the text cuts the fraction off and reads
    // 41%, and 250 is held at a full bar and 100%.
    const Step steps[] = {{"MB1", "30", 0.3, "30%"},     {"MB1", "30", 0.3, "30%"}, {"MB1", "20", 0.3, "30%"},
                          {"MB2", "90", 0.3, "30%"},     {"MB1", "junk", 0.3, "30%"}, {"MB1", "41.7", 0.417, "41%"},
                          {"MB1", "250", 1.0, "100%"}};
    for (const Step& s : steps) {
        SCOPED_TRACE(std::string(s.code) + " " + s.percent);
        Progress(s.code, s.percent);
        EXPECT_NEAR(Panel()->progressSlider->value(), s.bar, 1e-6);
        EXPECT_EQ(Panel()->ProgressText->text(), s.text);
    }
}

// The two events are matched differently: only the panel's own book can bring up Continue, but
// progress of whichever book takes it away again.
TEST_F(BookDownWait, AnErrorOffersContinueUntilAnyBookProgressesAndContinueQueuesTheBookAgain) {
    Error("MB2");
    EXPECT_FALSE(ContinueShown()) << "another book's error";
    Error("MB1");
    ASSERT_TRUE(ContinueShown());
    Progress("MB2", "5");
    EXPECT_FALSE(ContinueShown()) << "the queue moves again";

    Error("MB1");
    ASSERT_TRUE(TapIn(Panel(), "Dialog/continueBtn"));
    EXPECT_EQ(std::ranges::count(host.calls, "GetDeviceMemorey()"), 1) << "the storage check runs again";
    // Plays the host's answer to the storage question. The book is queued only through this reply,
    // not by the tap alone.
    controller().SDKCallGetMemory("64GB", "2GB");
    EXPECT_EQ(Queue(), std::vector<std::string>{"MB1"});
    EXPECT_NE(Panel(), nullptr) << "the panel keeps waiting";
}

TEST_F(BookDownWait, TheDownloadedBookOpensOnceASecondLaterAndItsOpeningClosesThePanel) {
    End("MB2");
    End("MB1");
    EXPECT_EQ(Panel()->ProgressText->text(), "100%");
    EXPECT_DOUBLE_EQ(Panel()->progressSlider->value(), 1);
    // Ends at 0 and 0.5 seconds, checked at 1.1. Had the second end started the wait over, the
    // book would be due at 1.5 and the count would still be 0. Had it started another wait, the
    // last check would find two openings.
    Advance(0.5);
    End("MB1");
    EXPECT_EQ(Opens(), 0u);
    Advance(0.6);
    EXPECT_EQ(Opens(), 1u) << "opened a second after the first end";
    // The opening and the closing of the panel follow each other through an event, so a few frames
    // pass before the panel is gone.
    RunFrames(2);
    EXPECT_EQ(Panel(), nullptr) << "the book's opening closes the panel";
    Advance(1);
    EXPECT_EQ(Opens(), 1u);
}

TEST_F(BookDownWait, ThePanelClosesWhenItsWaitCanNoLongerEnd) {
    struct Case {
        const char* what;
        std::function<void()> act;
        bool closes;
    };
    // Hiding MB1 closes the panel unless the event says the book was downloaded, because then the
    // opening is still to come and the panel has to stay for it. Hiding another book means nothing
    // here, while the opening of whatever book ends the wait.
    const Case cases[] = {
        {"its close control", [this] { ASSERT_TRUE(TapIn(Panel(), "Dialog/CloseBtn")); }, true},
        {"its book hidden without a download",
         [] { Send(BrenvikEventName::BookItemHideLoad, {{"bookCode", "MB1"}, {"active", "True"}}); }, true},
        {"its book hidden once downloaded",
         [] {
             Send(BrenvikEventName::BookItemHideLoad, {{"bookCode", "MB1"}, {"active", "True"}, {"downloaded", "True"}});
         },
         false},
        {"another book hidden", [] { Send(BrenvikEventName::BookItemHideLoad, {{"bookCode", "MB2"}}); }, false},
        {"any book being opened",
         [] { BrenvikEventManager::Instance().SendEventMessage(BrenvikEventName::FeedToRead); }, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Rows that close the panel leave none for the next, and the others leave theirs open.
        // Opening without this check would ask for a second one.
        if (!Panel())
            ClassExtent::openUI(nullptr, UILayoutConstants::BookDownWait, UILayoutConstants::BookDownWaitName, MakeBox(book));
        RunFrames(1);
        ASSERT_NE(Panel(), nullptr);
        // An ASSERT inside the lambda returns only from the lambda, so the checks below still run
        // for that row.
        c.act();
        RunFrames(1);
        EXPECT_EQ(Panel() == nullptr, c.closes);
        EXPECT_EQ(OpenPanels(UILayoutConstants::BookDownWaitName).size(), c.closes ? 0u : 1u);
    }
}

TEST_F(BookDownWait, APanelClosedBeforeItsSecondIsOverOpensNothing) {
    End("MB1");
    Advance(0.5);
    // Closed at 0.5 seconds. The further second takes the time to 1.5, past the moment the book
    // would have opened.
    ClassExtent::closeUI(nullptr, UILayoutConstants::BookDownWaitName, false);
    Advance(1);
    EXPECT_EQ(Opens(), 0u);
}

// One second up and one second down make a full cycle of two, so after 2.5 seconds the bubble is
// halfway up again. Heights are measured from its starting place, which keeps the test independent
// of the layout.
TEST_F(BookDownWait, TheBubbleBobsUpAndBackEverySecond) {
    const RectTransform& bubble = Panel()->qipao->rectTransform();
    const double start = bubble.position().y;
    Advance(1);
    EXPECT_NEAR(bubble.position().y - start, BookDownWaiting::kBobHeight, 0.02);
    Advance(1);
    EXPECT_NEAR(bubble.position().y - start, 0, 0.02);
    Advance(0.5);
    EXPECT_NEAR(bubble.position().y - start, BookDownWaiting::kBobHeight / 2, 0.02);
}

// For a look by eye: the panel at 30 % and after an error, in both languages.
TEST_F(BookDownWait, SnapshotsAtThirtyPercentAndWithContinue) {
    Screen::SetResolution(1280, 720);
    for (const auto lang : {LanguageTypeVorn::English, LanguageTypeVorn::ChineseSimplified}) {
        const std::string suffix = lang == LanguageTypeVorn::English ? "-en" : "-zh";
        LocaliZationMgr::SetLanguage(lang);
        Progress("MB1", "30");
        RunFrames(2);
        KeepSnapshot(DrawScreen(), "download-wait-30" + suffix);
        Error("MB1");
        RunFrames(2);
        ASSERT_TRUE(ContinueShown());
        KeepSnapshot(DrawScreen(), "download-wait-continue" + suffix);
        // Progress of another book hides Continue again, so the next language's first picture
        // starts without it.
        Progress("MB2", "1");
    }
}

}  // namespace
