/*
 * Draws the student end page, the two settings tabs and the classroom home, and keeps each picture
 * under a name ending in en or zh. A test sets the language, prepares the data behind a page,
 * opens it through ClassExtent, runs a frame and hands the panel to Keep, which draws the screen
 * and checks the panel's labels. Both languages run in one app with shared managers, so a page is
 * closed before the next round opens it again. Section builds the JSON sections for the home's
 * scripted reply.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "ClassroomPagesApp.h"
#include "accounts/classroom/StudentMainUI.h"
#include "accounts/classroom/StudentReadOverUI.h"
#include "accounts/classroom/StudentSettingsUI.h"
#include "accounts/settings/ToggleOnClick.h"
#include "accounts/settings/ToggleTitle.h"
#include "framework/localization/LocalizationText.h"
#include "framework/records/PictureBooks.h"
#include "platform/RenderTestScene.h"
#include "platform/json/Json.h"
#include "platform/runtime/Node.h"
#include "platform/ui/Screen.h"
#include "platform/ui/Toggle.h"
#include "reading/state/RuningBehaviorStateMgr.h"

using namespace folimo;
using namespace folimo::test;

namespace {

// The end page and both settings tabs drawn at full size in both languages, for a look by eye;
// every text of the layouts comes from the tables.
class ClassroomSnapshots : public ClassroomPagesApp {
protected:
    explicit ClassroomSnapshots(Cards cards = Cards::StandIns) : ClassroomPagesApp(cards) {
        // Set before a page opens, so that it is laid out for this size from its first frame.
        Screen::SetResolution(1920, 1080);
        SeatChild("Li Ming");
    }
    // The panel keeps its own type here, which makes the label search a dependent call and is why
    // it needs the template keyword. A null panel fails with the whole log as the message.
    template <class Panel>
    void Keep(Panel* panel, const std::string& name) {
        ASSERT_NE(panel, nullptr) << log.All();
        Advance(0.5);
        KeepSnapshot(DrawScreen(), name);
        // A label that holds NONETEXT anywhere in its text has no entry for its key in the current
        // language; the failure names the key.
        for (auto* label : panel->node()->template GetComponentsInChildren<LocalizationText>(true))
            EXPECT_EQ(label->text().find(LocaliZationMgr::NONETEXT), std::string::npos) << label->KeyString;
    }
};

TEST_F(ClassroomSnapshots, TheEndPageAndTheSettingsTabsInBothLanguages) {
    auto book = std::make_shared<PictureBooks>();
    book->bookCode = "FB2001";
    book->bookName = "Moon boat";
    // The element type is deduced from the first entry, the one written as std::pair; the braced
    // entry is then converted to it.
    for (const auto& [language, suffix] :
         {std::pair{LanguageTypeVorn::English, "en"}, {LanguageTypeVorn::ChineseSimplified, "zh"}}) {
        SCOPED_TRACE(suffix);
        // The language comes before the state change and the opening, so the pages are built in it
        // from the start.
        LocaliZationMgr::SetLanguage(language);
        RuningBehaviorStateMgr::Instance().ChangeState(BehaviorStatus::Reading, book);
        UserMgr::Instance().UpdateUserBookList("FB2001");
        UserMgr::Instance().UpdateUserBookList("FB2002");
        ClassExtent::openUI(nullptr, UILayoutConstants::StudentReadOverUIPath, UILayoutConstants::StudentReadOverUIName);
        RunFrames(1);
        Keep(Find<StudentReadOverUI>(UILayoutConstants::StudentReadOverUIName), std::string("classroom-end-page-") + suffix);
        ClassExtent::closeUI(nullptr, UILayoutConstants::StudentReadOverUIName, false);

        // The ToggleTitle argument makes the panel open on the Account tab, so the first picture
        // needs no tap.
        ClassExtent::openUI(nullptr, UILayoutConstants::StudentSettingsPanelUIPath,
                            UILayoutConstants::StudentSettingsPanelUIName,
                            std::make_shared<ToggleTitle>(static_cast<int>(SettingTogTypes::Account)));
        RunFrames(1);
        auto* settings = Find<StudentSettingsUI>(UILayoutConstants::StudentSettingsPanelUIName);
        Keep(settings, std::string("classroom-account-tab-") + suffix);
        ASSERT_EQ(settings->toggles.size(), 2u);
        // Switching the first toggle on moves the same open panel to the tab kept as the version
        // picture.
        settings->toggles[0]->Toggle_->SetIsOn(true);
        Keep(settings, std::string("classroom-version-tab-") + suffix);
        // The panel is left through its own back handler, with two frames to go away before the
        // next language starts.
        settings->BackBtnClick();
        RunFrames(2);
    }
}

// The classroom home with the shipped cards: two sections of single books, and the empty look.
class ClassroomHomeSnapshots : public ClassroomSnapshots {
protected:
    ClassroomHomeSnapshots() : ClassroomSnapshots(Cards::Shipped) {}
};

// One section as JSON text. Ids derive from the section id: section 1 gives its first book
// contentId 11 and its second 12.
std::string Section(int id, int type, const std::vector<std::pair<const char*, int>>& books) {
    json::Json contents = json::Json::array();
    int sort = 1;
    // Braced lists are evaluated left to right, so sort++ in rowNumSort takes effect before
    // bookCode is built. The first book of section 1 gets contentId 11, rowNumSort 1 and bookCode
    // FB12; the codes stay distinct within the section.
    for (const auto& [name, row] : books)
        contents.push_back({{"contentId", id * 10 + sort}, {"name", name}, {"contentType", 3}, {"rowNum", row},
                            {"rowNumSort", sort++},
                            {"pictureBookList", json::Json::array({{{"bookCode", std::string("FB") + std::to_string(id * 10 + sort)},
                                                                     {"bookName", name}, {"customCoverType", 1}}})}});
    return json::Json{{"categoryPositionId", id}, {"positionType", type}, {"categoryPositionContentList", contents}}.dump();
}

TEST_F(ClassroomHomeSnapshots, TheHomeWithCardsAndEmptyInBothLanguages) {
    const std::string withCards = R"({"categoryId":900,"categoryPositionList":[)" +
                                  Section(1, 1, {{"Moon boat", 1}, {"Bear's umbrella", 2}}) + "," +
                                  Section(2, 1, {{"Rain", 1}, {"Stars", 1}, {"Kites", 2}}) + "]}";
    for (const auto& [language, suffix] :
         {std::pair{LanguageTypeVorn::English, "en"}, {LanguageTypeVorn::ChineseSimplified, "zh"}}) {
        SCOPED_TRACE(suffix);
        LocaliZationMgr::SetLanguage(language);
        // The cards come first and the empty list second, so the empty picture also shows that no
        // card of the earlier reply stays on the page.
        for (const auto& [reply, name] : {std::pair{withCards, "classroom-home-cards-"},
                                         {std::string(R"({"categoryId":900,"categoryPositionList":[]})"), "classroom-home-empty-"}}) {
            // The reply must be in place before the request goes out, and the request before the
            // page opens.
            http->Replace(HttpMethod::Get, kHost + std::string(kAssignments), Ok(reply));
            classroom().GetStudengAssigment().Forget();
            ClassExtent::openUI(nullptr, UILayoutConstants::StudentAccountMainUI, UILayoutConstants::StudentAccountMainUIName);
            RunFrames(1);
            Keep(Find<StudentMainUI>(UILayoutConstants::StudentAccountMainUIName), name + std::string(suffix));
            ClassExtent::closeUI(nullptr, UILayoutConstants::StudentAccountMainUIName, false);
            RunFrames(1);
        }
    }
}

}  // namespace
