#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>

#include "ClassroomPagesApp.h"
#include "accounts/classroom/StudentReadOverUI.h"
#include "accounts/classroom/StudentSettingsUI.h"
#include "accounts/settings/ToggleOnClick.h"
#include "accounts/settings/ToggleTitle.h"
#include "framework/localization/LocalizationText.h"
#include "framework/records/PictureBooks.h"
#include "platform/RenderTestScene.h"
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
    ClassroomSnapshots() {
        Screen::SetResolution(1920, 1080);
        SeatChild("Li Ming");
    }
    template <class Panel>
    void Keep(Panel* panel, const std::string& name) {
        ASSERT_NE(panel, nullptr) << log.All();
        Advance(0.5);
        KeepSnapshot(DrawScreen(), name);
        for (auto* label : panel->node()->template GetComponentsInChildren<LocalizationText>(true))
            EXPECT_EQ(label->text().find(LocaliZationMgr::NONETEXT), std::string::npos) << label->KeyString;
    }
};

TEST_F(ClassroomSnapshots, TheEndPageAndTheSettingsTabsInBothLanguages) {
    auto book = std::make_shared<PictureBooks>();
    book->bookCode = "FB2001";
    book->bookName = "Moon boat";
    for (const auto& [language, suffix] :
         {std::pair{LanguageTypeVorn::English, "en"}, {LanguageTypeVorn::ChineseSimplified, "zh"}}) {
        SCOPED_TRACE(suffix);
        LocaliZationMgr::SetLanguage(language);
        RuningBehaviorStateMgr::Instance().ChangeState(BehaviorStatus::Reading, book);
        UserMgr::Instance().UpdateUserBookList("FB2001");
        UserMgr::Instance().UpdateUserBookList("FB2002");
        ClassExtent::openUI(nullptr, UILayoutConstants::StudentReadOverUIPath, UILayoutConstants::StudentReadOverUIName);
        RunFrames(1);
        Keep(Find<StudentReadOverUI>(UILayoutConstants::StudentReadOverUIName), std::string("classroom-end-page-") + suffix);
        ClassExtent::closeUI(nullptr, UILayoutConstants::StudentReadOverUIName, false);

        ClassExtent::openUI(nullptr, UILayoutConstants::StudentSettingsPanelUIPath,
                            UILayoutConstants::StudentSettingsPanelUIName,
                            std::make_shared<ToggleTitle>(static_cast<int>(SettingTogTypes::Account)));
        RunFrames(1);
        auto* settings = Find<StudentSettingsUI>(UILayoutConstants::StudentSettingsPanelUIName);
        Keep(settings, std::string("classroom-account-tab-") + suffix);
        ASSERT_EQ(settings->toggles.size(), 2u);
        settings->toggles[0]->Toggle_->SetIsOn(true);
        Keep(settings, std::string("classroom-version-tab-") + suffix);
        settings->BackBtnClick();
        RunFrames(2);
    }
}

}  // namespace
