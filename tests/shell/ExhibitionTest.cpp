/*
 * Checks how books seen on screen become Exhibition events. The first group hands records straight
 * to the data manager, which keeps the first record of a book and sends the waiting ones one per
 * frame. The second group lays out a viewport with entries at computed positions and lets the
 * exhibition manager decide which are visible; a visible entry's hook then records its book. Two
 * results are therefore compared: hook calls at once, and sent events after frames have run.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/RecordedAnalytics.h"
#include "home/main/MainUI.h"
#include "platform/runtime/Time.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Screen.h"
#include "shell/AppScene.h"
#include "shell/analytics/ExhibitionDataMgr.h"
#include "shell/analytics/ExhibitionMgr.h"
#include "shell/analytics/IExhibitionItem.h"
#include "support/AppSceneApp.h"

using namespace folimo;
using test::RecordedAnalytics;

namespace {

// A list entry that notes each hook call as "name@page" and records its book as tiles do.
class FakeEntry : public Component, public IExhibitionItem {
public:
    FakeEntry(Kind kind, std::vector<std::string>& calls) : kind_(kind), calls_(calls) {}
    Kind ExhibitionKind() const override { return kind_; }
    void AddInfoToExition(const std::string& page) override {
        // Noted on every call, even for a book the data manager already knows, so calls shows what
        // the visibility test chose and not what is finally reported.
        calls_.push_back(node()->name() + "@" + page);
        ExhibitionDataMgr::AddDataToExhibition({node()->name(), "Book " + node()->name(), page});
    }

private:
    Kind kind_;
    std::vector<std::string>& calls_;
};

// Other events, such as those of the app start, are passed over.
std::vector<std::string> Impressions() {
    std::vector<std::string> out;
    for (const auto& e : RecordedAnalytics().events)
        if (e.name == "Exhibition") out.push_back(json::DumpCompact(e.properties));
    return out;
}

class ImpressionReports : public test::AppSceneApp {};

TEST_F(ImpressionReports, ABookIsReportedOnceWithThePageWhereItWasFirstSeen) {
    ExhibitionDataMgr::AddDataToExhibition({"B1", "Moon", "homepage"});
    // The same book ID with another page: it is dropped, and the page of the first record stays.
    ExhibitionDataMgr::AddDataToExhibition({"B1", "Moon", "2nd-level pageAnimals"});
    RunFrames(3);
    EXPECT_EQ(Impressions(), (std::vector<std::string>{R"({"Book Name":"Moon","Source":"homepage"})"}));
    EXPECT_EQ(ExhibitionDataMgr::ExhibitionDatas().size(), 1u);
}

TEST_F(ImpressionReports, RecordsAcceptedTogetherLeaveOnePerFrameInOrder) {
    // Twenty different IDs in one go, so none is dropped as a repeat and all wait together.
    for (int i = 0; i < 20; ++i) ExhibitionDataMgr::AddDataToExhibition({"B" + std::to_string(i), "N" + std::to_string(i), "search"});
    for (int frame = 1; frame <= 20; ++frame) {
        RunFrames(1);
        const auto sent = Impressions();
        ASSERT_EQ(sent.size(), static_cast<std::size_t>(frame));
        // Frame 1 sends N0 and frame 20 sends N19, the order in which they were added.
        EXPECT_EQ(sent.back(), R"({"Book Name":"N)" + std::to_string(frame - 1) + R"(","Source":"search"})");
    }
    // Two frames more than there are records, to show that nothing is sent twice.
    RunFrames(2);
    EXPECT_EQ(Impressions().size(), 20u);
    EXPECT_TRUE(ExhibitionDataMgr::StageExhibitionData().empty());
}

TEST_F(ImpressionReports, ANewRunReportsEveryBookAgain) {
    ExhibitionDataMgr::AddDataToExhibition({"B1", "Moon", "homepage"});
    RunFrames(1);
    Restart();
    AppScene::Build(rt());
    EXPECT_TRUE(ExhibitionDataMgr::ExhibitionDatas().empty());
    // The ID reported in the first run is accepted again and takes the new page, so the memory of
    // seen books lasts for one run.
    ExhibitionDataMgr::AddDataToExhibition({"B1", "Moon", "search"});
    RunFrames(1);
    EXPECT_EQ(Impressions(), (std::vector<std::string>{R"({"Book Name":"Moon","Source":"search"})"}));
}

// A 1920x1080 screen, a viewport 1000 wide whose content starts 40 to the right of its
// left edge, and entries placed by their position inside the content.
class ImpressionGeometry : public test::AppSceneApp {
protected:
    static constexpr double kContentX = 40;

    ImpressionGeometry() {
        Screen::SetResolution(1920, 1080);
        Node* root = rt().Scene().Find("Canvas/UIRoot");
        viewport = root->CreateChild("Viewport");
        viewport->rectTransform().SetSizeDelta({1000, 1080});
        content = viewport->CreateChild("Content");
        // Anchors and pivot are all at the lower left corner, so the anchored position is the
        // offset of the content's left edge, which XFor relies on.
        RectTransform& rect = content->rectTransform();
        rect.SetAnchorMin({0, 0});
        rect.SetAnchorMax({0, 0});
        rect.SetPivot({0, 0});
        rect.SetSizeDelta({4000, 1080});
        rect.SetAnchoredPosition({kContentX, 0});
    }

    Node* Entry(Node& parent, const std::string& name, IExhibitionItem::Kind kind, Vector2 at) {
        Node* node = parent.CreateChild(name);
        node->rectTransform().SetSizeDelta({162, 232});
        node->AddComponent<FakeEntry>(kind, calls);
        node->rectTransform().SetLocalPosition({at.x, at.y, 0});
        return node;
    }
    // Placed so that the horizontal formula gives value with the given tile width.
    static double XFor(double value, double bookWidth) { return value - bookWidth - kContentX; }

    void Test(const std::string& page) {
        // The visible entries' hooks run inside this call, so calls can be checked without running
        // a frame.
        ExhibitionMgr::Instance().SetExhibitionData(&viewport->rectTransform(), &content->rectTransform(), page);
    }

    Node* viewport = nullptr;
    Node* content = nullptr;
    std::vector<std::string> calls;
};

TEST_F(ImpressionGeometry, AHorizontalListCountsTilesWhoseEdgeLiesOnTheViewportBounds) {
    struct Case {
        const char* name;
        double value;
        bool counted;
    };
    // Both bounds of the 1000 wide viewport belong to it: 0 and 1000 count, while -1 and 1001 do
    // not.
    const Case cases[] = {{"at0", 0, true}, {"at1000", 1000, true}, {"atMinus1", -1, false}, {"at1001", 1001, false}};
    for (const Case& c : cases) Entry(*content, c.name, IExhibitionItem::Kind::BookTile, {XFor(c.value, 162), 100});
    // This child has no entry component and the next one is of another kind. Both give 500, the
    // middle of the viewport, so position cannot be what excludes them.
    content->CreateChild("NoTile")->rectTransform().SetLocalPosition({XFor(500, 162), 100, 0});
    Entry(*content, "DownloadsEntry", IExhibitionItem::Kind::DownloadsEntry, {XFor(500, 162), 100});

    Test("search");
    EXPECT_EQ(calls, (std::vector<std::string>{"at0@search", "at1000@search"}));
    EXPECT_DOUBLE_EQ(ExhibitionMgr::Instance().BookWidth, 162);
    // The two accepted books leave in separate frames, so more than one frame is needed.
    RunFrames(3);
    EXPECT_EQ(Impressions().size(), 2u);
}

TEST_F(ImpressionGeometry, TheHomeTestWalksTheHomeTilesInOrderAndKeepsTheSmallWidthOnceSet) {
    auto* home = rt().Scene().Find("Canvas/UIRoot")->CreateChild("MainUI")->AddComponent<MainUI>();
    home->InitUI(nullptr);
    ASSERT_EQ(MainUI::Instance(), home);
    // Counted with the small width only: 179.463 puts it past the right edge.
    Node* edge = Entry(*content, "edge", IExhibitionItem::Kind::BookTile, {XFor(995, 162), 100});
    Node* second = Entry(*content, "second", IExhibitionItem::Kind::BookTile, {XFor(300, 179.463), 100});
    Node* first = Entry(*content, "first", IExhibitionItem::Kind::BookTile, {XFor(100, 179.463), 100});
    // The reverse of the order in which the children were created, so the result shows which of
    // the two orders is followed.
    home->AllBooksitem = {&first->rectTransform(), &second->rectTransform(), &edge->rectTransform()};

    // The width is 179.463 at this point. The edge tile stands at 995 - 162 - 40 = 793 and gives
    // 793 + 179.463 + 40 = 1012.463, beyond 1000.
    Test("homepage");
    EXPECT_EQ(calls, (std::vector<std::string>{"first@homepage", "second@homepage"})) << "list order, not child order";

    calls.clear();
    Node* other = viewport->CreateChild("OtherList");
    // The list is empty and adds no calls, but a test for a page other than home switches the
    // width to 162.
    ExhibitionMgr::Instance().SetExhibitionData(&viewport->rectTransform(), &other->rectTransform(), "search");
    // With the width still at 162 the edge tile gives 995 and is counted. The other two come to
    // less than before and stay inside.
    Test("homepage");
    EXPECT_EQ(calls, (std::vector<std::string>{"first@homepage", "second@homepage", "edge@homepage"}));
}

TEST_F(ImpressionGeometry, MyBooksCountsEntriesWhollyInsideTheReferenceHeight) {
    struct Case {
        const char* name;
        double y;
        bool counted;
    };
    // An entry is 232 high and must lie between 0 and 1080. At 848 its top is exactly 1080 and it
    // counts; at 849 the top is 1081 and it does not.
    const Case cases[] = {{"top", 1080 - 232, true}, {"bottom", 0, true}, {"below", -1, false}, {"above", 1080 - 231, false}};
    for (const Case& c : cases) Entry(*content, c.name, IExhibitionItem::Kind::DownloadsEntry, {0, c.y});
    // Well inside the height, but a book tile, and this page counts downloads entries.
    Entry(*content, "tile", IExhibitionItem::Kind::BookTile, {0, 10});

    Test("My Books");
    EXPECT_EQ(calls, (std::vector<std::string>{"top@My Books", "bottom@My Books"}));
}

}  // namespace
