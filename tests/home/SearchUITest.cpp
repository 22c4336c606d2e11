/*
 * Opens the search panel, types and taps as a user would, and checks the request sent, the tiles
 * built, the row or notice shown and how the buttons lock. Replies are scripted and can be held
 * back by some frames, so a test can empty the text or close the panel while a search is still
 * running. A tap locks the search button for a second, so a test that searches twice lets 1.1
 * seconds pass in between.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "HomeApp.h"
#include "home/rank/RankUI.h"
#include "home/search/SearchUI.h"
#include "platform/json/Json.h"
#include "platform/ui/Button.h"
#include "platform/ui/InputField.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/UiTest.h"
#include "reading/tiles/BookItemForSingle.h"
#include "shell/analytics/ExhibitionDataMgr.h"
#include "support/RecordedAnalytics.h"

namespace folimo::test {
namespace {

const std::string kSearchUrl = std::string("http://api.test") + "/api/pb/search/list";

// Builds a whole successful reply, with a comma before every entry but the first. An empty list of
// codes gives "data":[], a reply that succeeds and finds nothing.
std::string Books(std::initializer_list<std::string> codes) {
    std::string list;
    for (const auto& code : codes)
        list += (list.empty() ? "" : ",") + std::string(R"({"bookCode":")") + code + R"(","bookName":"Book )" + code + R"("})";
    return R"({"code":200,"message":"ok","data":[)" + list + "]}";
}

class SearchPanel : public HomeApp {
protected:
    using Recorded = ScriptedHttpClient::Recorded;

    SearchUI* Open() {
        ClassExtent::openUI(this, UILayoutConstants::SearchPath, UILayoutConstants::SearchName);
        RunFrames(1);
        return ClassExtent::getPanel<SearchUI>(this, UILayoutConstants::SearchName);
    }
    // Replaces the scripted reply where a second route might queue behind the first, so the next
    // search gets this body. A frame count above 0 holds the reply back and leaves time to act
    // while the search runs.
    void Answer(const std::string& body, int frames = 0) {
        http->Replace(HttpMethod::Post, kSearchUrl, ScriptedHttpClient::Answer::Reply(200, body).After(frames));
    }
    // Types the text and taps the search button, as a child does.
    static void Search(SearchUI* panel, const std::string& text) {
        panel->inputField->SetText(text);
        // A failed ASSERT returns from this helper only; the calling test carries on with its next
        // line.
        ASSERT_TRUE(ui::Tap(*panel->search->node()));
    }
    // The pointers lead into the client's own records, so read them before more requests are made
    // or the client is cleared.
    std::vector<const Recorded*> Posts() const {
        std::vector<const Recorded*> out;
        for (const auto& r : http->requests())
            if (r.url == kSearchUrl) out.push_back(&r);
        return out;
    }
    // Passes over nodes already destroyed that may still hang under the row, so tiles of an
    // earlier search are not counted with the new ones.
    static std::vector<BookItemForSingle*> Tiles(SearchUI* panel) {
        std::vector<BookItemForSingle*> tiles;
        for (Node* n : panel->content->node()->Children())
            if (!n->destroyed())
                if (auto* tile = n->GetComponent<BookItemForSingle>()) tiles.push_back(tile);
        return tiles;
    }
    static bool Shown(const Node* n) { return n->activeSelf(); }
    static int Searched() {
        int n = 0;
        for (const auto& e : RecordedAnalytics().events) n += e.name == "Search successfully";
        return n;
    }
};

TEST_F(SearchPanel, StartsEmptyAndAnEmptyTextSendsNothingButStillLocksTheButtonForOneSecond) {
    SearchUI* panel = Open();
    ASSERT_NE(panel, nullptr);
    EXPECT_FALSE(Shown(panel->scrollView->node()));
    EXPECT_FALSE(Shown(panel->empty.get()));
    EXPECT_FALSE(Shown(panel->close->node()));
    EXPECT_EQ(panel->inputField->text(), "");

    ASSERT_TRUE(ui::Tap(*panel->search->node()));
    EXPECT_TRUE(Posts().empty());
    EXPECT_EQ(Searched(), 0);
    // 0.95 s is just short of the second and 0.07 more makes 1.02, just past it. The steps of 0.01
    // are finer than both margins, so the frame length cannot blur the result.
    Advance(0.95, 0.01);
    EXPECT_FALSE(panel->search->interactable()) << "still locked just before the second";
    Advance(0.07, 0.01);
    EXPECT_TRUE(panel->search->interactable());
}

TEST_F(SearchPanel, TheBooksFoundBecomeTilesOfTheSearchPageWithTheirImpressionsASecondLater) {
    SearchUI* panel = Open();
    // The reply is held for 5 frames, so the checks right after the tap see the search still under
    // way. The 8 frames below are enough for it to arrive and become tiles.
    Answer(Books({"S1", "S2"}), 5);
    Search(panel, "rain umbrella");
    EXPECT_TRUE(Shown(panel->close->node()));
    EXPECT_FALSE(panel->close->interactable()) << "inert while the search runs";
    RunFrames(8);

    const auto tiles = Tiles(panel);
    ASSERT_EQ(tiles.size(), 2u);
    EXPECT_EQ(*tiles[0]->_bookData->bookCode, "S1");
    EXPECT_EQ(*tiles[1]->_bookData->bookCode, "S2");
    for (auto* tile : tiles) EXPECT_EQ(tile->Page, "Search");
    EXPECT_EQ(tiles[0]->node()->rectTransform().localScale().x, 1);
    EXPECT_EQ(LoadBookDataMgr::Instance().SearchBook.size(), 2u) << "both follow their downloads";
    EXPECT_TRUE(Shown(panel->scrollView->node()));
    EXPECT_FALSE(Shown(panel->empty.get()));
    EXPECT_EQ(panel->scrollView->horizontalNormalizedPosition(), 0);
    EXPECT_TRUE(panel->close->interactable());
    EXPECT_EQ(Searched(), 1);
    ASSERT_EQ(Posts().size(), 1u);
    EXPECT_EQ(Posts()[0]->body, R"({"bookName":"rain umbrella"})") << "sent as typed, spaces included";

    // Only frames have run so far, too few for the delay of a second, so no impression may be
    // there yet.
    EXPECT_TRUE(ExhibitionDataMgr::ExhibitionDatas().empty());
    Advance(1.05, 0.01);
    const auto& seen = ExhibitionDataMgr::ExhibitionDatas();
    ASSERT_EQ(seen.size(), 2u);
    // The impressions say "search" in lower case while the tiles' page is "Search". The two texts
    // are separate and each is compared exactly.
    for (const auto& s : seen) EXPECT_EQ(s.Source, "search");
}

TEST_F(SearchPanel, ARepliesOutcomeDecidesRowAndNotice) {
    struct Case {
        const char* name;
        std::string reply;
        bool row, notice;  // after a first search that showed one book
    };
    // Each row starts with one book on show. An empty success hides the row and shows the notice;
    // a refused or unreadable reply keeps the row active but without tiles, and shows no notice,
    // as nothing is known about the search.
    const Case cases[] = {
        {"nothing found", Books({}), false, true},
        {"code 500", R"({"code":500,"message":"bad","data":null})", true, false},
        {"no envelope", "not json", true, false},
    };
    for (const Case& c : cases) {
        SearchUI* panel = Open();
        Answer(Books({"S1"}));
        Search(panel, "moon");
        RunFrames(3);
        ASSERT_EQ(Tiles(panel).size(), 1u) << c.name;
        // Waits out the lock left by the first search, without which the second tap would not go
        // through.
        Advance(1.1, 0.02);
        Answer(c.reply);
        ASSERT_TRUE(ui::Tap(*panel->search->node())) << c.name;
        RunFrames(3);
        EXPECT_TRUE(Tiles(panel).empty()) << c.name;
        EXPECT_EQ(Shown(panel->scrollView->node()), c.row) << c.name;
        EXPECT_EQ(Shown(panel->empty.get()), c.notice) << c.name;
        EXPECT_TRUE(panel->close->interactable()) << c.name;
        // Closing the panel lets the next case open one without tiles, text or notice from this
        // case.
        panel->BackBtnClick();
        RunFrames(1);
    }
}

TEST_F(SearchPanel, TextEmptiedWhileTheSearchRunsDropsItsReply) {
    SearchUI* panel = Open();
    Answer(Books({"S1"}));
    Search(panel, "moon");
    RunFrames(3);
    Advance(1.1, 0.02);
    // Held for 10 frames, so the text is emptied below while this second search is still on its
    // way.
    Answer(Books({"S2", "S3"}), 10);
    ASSERT_TRUE(ui::Tap(*panel->search->node()));
    panel->inputField->SetText("");
    EXPECT_FALSE(Shown(panel->close->node()));
    RunFrames(15);
    EXPECT_TRUE(Tiles(panel).empty()) << "the old tiles go, the late ones never come";
    // The 1 is S1 from the first search. The dropped reply must not register S2 and S3 either,
    // which would make it 3.
    EXPECT_EQ(LoadBookDataMgr::Instance().SearchBook.size(), 1u);
    panel->inputField->SetText("s");
    EXPECT_TRUE(Shown(panel->close->node()));
    // The close button was made inert when the search began, so a dropped reply still has to make
    // it usable again.
    EXPECT_TRUE(panel->close->interactable());
}

TEST_F(SearchPanel, AReplyForAClosedPanelIsDropped) {
    SearchUI* panel = Open();
    Answer(Books({"S1"}), 10);
    Search(panel, "moon");
    // The panel closes before the reply's tenth frame, and the 15 frames below let the reply
    // arrive with no panel left. Its book must not reach SearchBook.
    panel->BackBtnClick();
    RunFrames(15);
    EXPECT_EQ(ClassExtent::getPanel<SearchUI>(this, UILayoutConstants::SearchName), nullptr);
    EXPECT_TRUE(LoadBookDataMgr::Instance().SearchBook.empty());
}

TEST_F(SearchPanel, QuotesAndBackslashesStayInsideTheSearchedName) {
    SearchUI* panel = Open();
    Answer(Books({}));
    // A quoted phrase followed by a single backslash. Put into the body unescaped, the quotes
    // would end the string early and the backslash would swallow the closing quote. Reading the
    // body back as one key with the same text shows that all of it stayed a value.
    const std::string text = "他说\"你好\"\\";
    Search(panel, text);
    ASSERT_EQ(Posts().size(), 1u);
    const auto body = json::ParseJson(Posts()[0]->body);
    ASSERT_TRUE(body && body->is_object());
    EXPECT_EQ(body->size(), 1u);
    EXPECT_EQ((*body)["bookName"], text);
}

TEST_F(SearchPanel, TheInputRisesWhileTappedAndSettlesOnlyWhenNothingShows) {
    SearchUI* panel = Open();
    // Returns the whole local position despite its name, and reads it anew at each call, so it
    // shows the height after the latest step.
    auto y = [&] { return panel->inputField->node()->rectTransform().localPosition(); };
    panel->InputClick();
    EXPECT_EQ(y().x, 0);
    EXPECT_EQ(y().y, 270);
    EXPECT_EQ(y().z, 0);
    panel->InputOnEndit("");
    EXPECT_EQ(y().y, 0);

    Answer(Books({}));
    panel->InputClick();
    Search(panel, "zzz");
    RunFrames(3);
    ASSERT_TRUE(Shown(panel->empty.get()));
    panel->inputField->SetText("");
    panel->InputOnEndit("");
    EXPECT_EQ(y().y, 270) << "the notice shows: the input stays up";
    // Clearing the text hides the notice and lowers the input in one step; ending the edit alone
    // did not lower it while the notice was showing.
    panel->ClearInputText();
    EXPECT_EQ(y().y, 0);
    EXPECT_FALSE(Shown(panel->empty.get()));
}

TEST_F(SearchPanel, BackDestroysThePanelAndThePanelBeneathResumes) {
    ClassExtent::openUI(this, UILayoutConstants::RankUIPath, UILayoutConstants::RankUIName);
    RunFrames(1);
    auto* beneath = ClassExtent::getPanel<RankUI>(this, UILayoutConstants::RankUIName);
    ASSERT_NE(beneath, nullptr);
    SearchUI* panel = Open();
    // Checked before closing, so the resumed state at the end is known to come from the closing
    // and not to have held all along.
    ASSERT_TRUE(beneath->IsUiPause());
    Node* node = panel->node();
    ASSERT_TRUE(ui::Tap(*node->Find("BackBtn")));
    RunFrames(1);
    EXPECT_FALSE(UIManager::Instance()->CheckOpen(UILayoutConstants::SearchName));
    EXPECT_EQ(UIManager::Instance()->FindUIByHiddenList(UILayoutConstants::SearchName), nullptr) << "not kept";
    EXPECT_FALSE(beneath->IsUiPause());
}

}  // namespace
}  // namespace folimo::test
