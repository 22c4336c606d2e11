/*
 * Follows the two share cards, one for an album sticker and one for a week's reading report, from
 * opening to the end of the share sheet. The fixture gives the app a host that records calls as
 * text, so a share is found in host.calls and its picture is read back from the persistent data
 * folder. Tests send the events by hand: a downloaded picture lets the sticker card capture
 * itself, passing time does so for the report card, and a share-end event closes either one. The
 * open helpers run a frame before they fetch the panel.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "AtlasTestApp.h"
#include "engagement/share/ReportShareUi.h"
#include "engagement/share/SharePanelUI.h"
#include "framework/event/BrenvikEventManager.h"
#include "framework/event/BrenvikEventName.h"
#include "framework/event/CommonEventParams.h"
#include "framework/event/DownloadEventParams.h"
#include "framework/event/FeatureEventParams.h"
#include "framework/localization/LocalizationText.h"
#include "framework/storage/CommonConstance.h"
#include "framework/storage/Platform.h"
#include "framework/ui/UILayoutConstants.h"
#include "net/cache/BookIcon.h"
#include "platform/files/Files.h"
#include "platform/image/ImageCodec.h"
#include "platform/image/Sprite.h"
#include "platform/image/Texture2D.h"
#include "platform/RenderTestScene.h"
#include "platform/runtime/Node.h"
#include "platform/ui/LineChart.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Screen.h"
#include "platform/ui/Text.h"
#include "reading/controller/BrenvikBook.h"
#include "support/HostBridgeDouble.h"

using namespace folimo;
using namespace folimo::test;

namespace {

namespace fs = std::filesystem;

class ShareCards : public AtlasApp {
protected:
    // The capture test clips against these 1920 by 1080 pixels. The book singleton gets a plain
    // pointer to this fixture's host, which stays valid until the destructor body has run.
    ShareCards() {
        Screen::SetResolution(1920, 1080);
        BrenvikBook::Instance()->SetSdkLogicImplement(&host);
    }
    // Takes the host out of the singleton while the member still exists, since the destructor body
    // runs ahead of member destruction. Without this the singleton would be left pointing at a
    // dead object.
    ~ShareCards() override { BrenvikBook::Instance()->SetSdkLogicImplement(nullptr); }

    // Opens the sticker card with the sticker boxed as its argument. The panel is looked up by
    // name one frame later, and callers check the result for null.
    SharePanelUI* OpenSticker(std::shared_ptr<AtlasResult> sticker) {
        ClassExtent::openUI(nullptr, UILayoutConstants::ShareShotUI, UILayoutConstants::ShareShotUIName, MakeBox(sticker));
        RunFrames(1);
        return ClassExtent::getPanel<SharePanelUI>(nullptr, UILayoutConstants::ShareShotUIName);
    }
    ReportShareUi* OpenReport(std::shared_ptr<ReportShareData> week) {
        ClassExtent::openUI(nullptr, UILayoutConstants::ReportSharePath, UILayoutConstants::ReportShareName, week);
        RunFrames(1);
        return ClassExtent::getPanel<ReportShareUi>(nullptr, UILayoutConstants::ReportShareName);
    }
    // Plays the part of a finished download: builds an icon for the url and announces it on the
    // event bus. The picture is 2 by 2 pixels of four bytes, hence the 16 bytes.
    static void PictureArrives(const std::string& url) {
        auto icon = std::make_shared<BookIcon>(url);
        icon->sprite = Sprite::Create(Texture2D::Create({2, 2, std::vector<std::uint8_t>(16, 200)}));
        auto over = std::make_shared<IconDownLoadOverParams>();
        over->bookIcon = icon;
        BrenvikEventManager::Instance().SendEventMessage(BrenvikEventName::IconOneDownloadSuccess, over);
    }
    static void ShareEnds(bool done) {
        BrenvikEventManager::Instance().SendEventMessage(BrenvikEventName::ShareEnd,
                                                         std::make_shared<CommonBoolDataEventParams>(done));
    }
    // Puts a corner element at a screen point: the panel's root covers the screen.
    static void PlaceCorner(ShareCardBase& card, Ref<Node>& corner, Vector2 at) {
        // The parent changes without keeping the old world position, and both anchors go to the
        // parent's corner at 0, 0. The anchored position then counts from there and can be read as
        // a screen point.
        Node* c = corner.get();
        c->SetParent(card.node(), false);
        auto& rt = c->rectTransform();
        rt.SetAnchorMin({0, 0});
        rt.SetAnchorMax({0, 0});
        rt.SetAnchoredPosition(at);
    }
    // Filters the recorded calls by prefix, so other calls to the host do not disturb an exact
    // comparison.
    std::vector<std::string> Shares() const {
        std::vector<std::string> shares;
        for (const auto& c : host.calls)
            if (c.starts_with("ShareCall(")) shares.push_back(c);
        return shares;
    }
    // Gives no value both when the file cannot be read and when its bytes do not decode. The
    // capture test relies on the second case to tell leftover text from a new picture.
    static std::optional<ImageData> Picture(const fs::path& file) {
        const auto bytes = Files::ReadBytes(file);
        return bytes ? DecodeImage(*bytes) : std::nullopt;
    }
    static fs::path Data() { return Platform::PERSISTENT_DATA_PATH(); }

    HostBridgeDouble host;
};

// Builds a report with one entry per count, in order. The book lists stay empty, so the chart's
// values have to come from bookCount.
std::shared_ptr<ReportShareData> Week(int books, int minutes, std::vector<int> counts) {
    auto week = std::make_shared<ReportShareData>();
    week->readBooks = books;
    week->readTimes = minutes;
    for (int c : counts) week->readData.push_back({{"bookCount", c}, {"bookList", nlohmann::ordered_json::array()}});
    return week;
}

TEST_F(ShareCards, TheStickerCardShowsSevenCollectorsPerCountAndSharesOnlyOnceItsPictureIsIn) {
    auto sticker = album::Sticker(12, true);
    SharePanelUI* card = OpenSticker(sticker);
    ASSERT_NE(card, nullptr);
    // Sticker 12 gives 84 collectors, seven times its id.
    EXPECT_EQ(card->GetPeoPleCount->text(), "<color=#387EFF>84</color>\r\n people have already collected it");
    EXPECT_EQ(card->AtlasName->text(), "sticker 12");

    // After five idle frames a picture for sticker 99 is announced. The card has to tell it from
    // its own, or it would capture itself with its picture still missing.
    RunFrames(5);
    PictureArrives(album::PictureUrl(99));
    RunFrames(3);
    EXPECT_TRUE(Shares().empty()) << "no capture before the sticker's own picture";

    PictureArrives(album::PictureUrl(12));
    RunFrames(2);
    const std::string path = (Data() / "ShareImage" / "ShareShot.png").string();
    EXPECT_EQ(Shares(), std::vector<std::string>{"ShareCall(" + std::string(CommonConstance::ShareText) + "," + path + ")"});
    EXPECT_TRUE(Picture(path).has_value());
    EXPECT_TRUE(IsOpen(UILayoutConstants::ShareShotUIName)) << "open until the share sheet ends";
}

TEST_F(ShareCards, TheCaptureIsTruncatedClippedToTheScreenOrLeftOutWhenNothingOfItIsOnIt) {
    struct Case {
        Vector2 start, end;
        int width, height;  // 0: the text is shared alone
    };
    // The sizes are the corner distances after clipping, truncated. In the first row 610.9 - 10.2
    // = 600.7 gives 600 and 921.1 - 20.9 = 900.2 gives 900. In the second, x is cut at 0 and y at
    // 1080, which leaves 300.2 by 100.4, so 300 by 100. The third starts at x 1950, beyond the
    // 1920 pixel wide screen, so nothing is left.
    const Case cases[] = {
        {{10.2, 20.9}, {610.9, 921.1}, 600, 900},
        {{-100.4, 979.6}, {300.2, 1280.3}, 300, 100},
        {{1950, 20}, {2300, 400}, 0, 0},
    };
    const fs::path file = Data() / "ShareImage" / "ShareShot.png";
    int id = 20;  // a sticker of its own each time, so no picture is cached before the corners are placed
    for (const auto& c : cases) {
        ++id;
        ASSERT_TRUE(Files::CreateDirectories(file.parent_path()));
        // Puts text under the capture's name first. It does not decode as an image, so a picture
        // found there later must have been written by this row.
        ASSERT_TRUE(Files::WriteText(file, "an older share"));
        host.calls.clear();
        SharePanelUI* card = OpenSticker(album::Sticker(id, true));
        ASSERT_NE(card, nullptr);
        // The corners have to be in place before the picture arrives, since the arrival is what
        // sets off the capture.
        PlaceCorner(*card, card->ShareShotRectStart, c.start);
        PlaceCorner(*card, card->ShareShotRectEnd, c.end);
        PictureArrives(album::PictureUrl(id));
        RunFrames(2);
        const auto picture = Picture(file);
        if (c.width == 0) {
            // Without a capture the share still goes out, with its text and an empty path after
            // the comma.
            EXPECT_EQ(Shares(), std::vector<std::string>{"ShareCall(" + std::string(CommonConstance::ShareText) + ",)"});
            EXPECT_FALSE(picture.has_value()) << "no picture was written over the old file";
        } else {
            ASSERT_TRUE(picture.has_value()) << c.width;
            EXPECT_EQ(picture->width, c.width);
            EXPECT_EQ(picture->height, c.height);
            EXPECT_EQ(Shares().size(), 1u);
        }
        // Ending the share closes the card, so the next row opens a new one.
        ShareEnds(false);
        RunFrames(1);
    }
}

TEST_F(ShareCards, TheReportCardDrawsTheWeekAndSharesItASecondAfterOpening) {
    struct Case {
        int minutes;
        std::vector<int> counts;
        double yMax;
    };
    // The axis top follows the highest count but stops at 100: a peak of 5 gives 5, a peak of 150
    // gives 100, and a week without books gives 0. The series itself keeps the 150.
    const Case cases[] = {
        {0, {0, 0, 0, 0, 0, 0, 0}, 0},
        {35, {1, 150, 0, 2, 3, 0, 4}, 100},
        {12, {2, 1, 0, 5, 0, 0, 1}, 5},
    };
    for (const auto& c : cases) {
        host.calls.clear();
        ReportShareUi* card = OpenReport(Week(9, c.minutes, c.counts));
        ASSERT_NE(card, nullptr);
        // The Times node is hidden for a week of 0 minutes, though the text for them is still set
        // to 0.
        EXPECT_EQ(card->Times->activeSelf(), c.minutes != 0) << c.minutes;
        EXPECT_EQ(card->readBooks->text(), "9");
        EXPECT_EQ(card->readTimes->text(), std::to_string(c.minutes));
        const std::vector<double> expected(c.counts.begin(), c.counts.end());
        EXPECT_EQ(card->lineChart->Series(0), expected);
        EXPECT_EQ(card->lineChart->yMax(), c.yMax);

        // Fifty frames of a sixtieth are about 0.83 seconds, short of the second. Twelve more
        // bring it to about 1.03 and cross it.
        RunFrames(50, 1.0 / 60);
        EXPECT_TRUE(Shares().empty()) << "not before a second";
        RunFrames(12, 1.0 / 60);
        const std::string path = (Data() / "ReportShareImage" / "ReportShareShot.png").string();
        EXPECT_EQ(Shares(), std::vector<std::string>{"ShareCall(" + std::string(ReportShareUi::kShareText) + "," + path + ")"});
        ShareEnds(false);
        RunFrames(1);
    }
}

TEST_F(ShareCards, AnyShareEndClosesTheCardAndOnlyACompletedOneAsksForTheReward) {
    Answer(kShare, Ok(R"({"rewardsFlag":true,"rewardsType":2,"rewardsCount":5})"));
    Answer("/api/pb/user/info/9", Ok(R"({"id":9,"status":1})"));
    Apply({album::Kind(album::kCommon, 0, {album::Group(1, 4, 4)})});
    // The abandoned share goes first because requests add up over the loop: the count must still
    // be 0 after it and become 1 after the completed one.
    for (bool done : {false, true}) {
        ASSERT_NE(OpenReport(Week(3, 10, {1, 1, 1, 0, 0, 0, 0})), nullptr);
        ShareEnds(done);
        RunFrames(3);
        EXPECT_FALSE(IsOpen(UILayoutConstants::ReportShareName)) << done;
        EXPECT_EQ(Requests(kShare), done ? 1 : 0) << done;
    }
    // A completed share of the other card leaves the count at 1, so the reward request is not sent
    // again.
    ASSERT_NE(OpenSticker(album::Sticker(2, true)), nullptr);
    ShareEnds(true);
    RunFrames(3);
    EXPECT_FALSE(IsOpen(UILayoutConstants::ShareShotUIName));
    EXPECT_EQ(Requests(kShare), 1) << "the reward is asked for once";
}

TEST_F(ShareCards, SnapshotsOfBothCardsInBothLanguages) {
    const std::pair<LanguageTypeVorn, const char*> languages[] = {{LanguageTypeVorn::English, "en"},
                                                                  {LanguageTypeVorn::ChineseSimplified, "zh"}};
    for (const auto& [language, suffix] : languages) {
        LocaliZationMgr::SetLanguage(language);
        SharePanelUI* sticker = OpenSticker(album::Sticker(12, true));
        ASSERT_NE(sticker, nullptr);
        PictureArrives(album::PictureUrl(12));
        Advance(1.2);
        KeepSnapshot(DrawScreen(), std::string("share-card-sticker-") + suffix);
        ShareEnds(false);
        RunFrames(1);
        ReportShareUi* report = OpenReport(Week(11, 48, {2, 0, 3, 1, 0, 4, 1}));
        ASSERT_NE(report, nullptr);
        // Half a second is less than the second after which the report shares itself, so the
        // snapshot shows the card before its capture.
        Advance(0.5);
        KeepSnapshot(DrawScreen(), std::string("share-card-report-") + suffix);
        for (auto* label : report->node()->GetComponentsInChildren<LocalizationText>(true))
            EXPECT_EQ(label->text().find(LocaliZationMgr::NONETEXT), std::string::npos) << label->KeyString;
        ShareEnds(false);
        RunFrames(1);
    }
}

}  // namespace
