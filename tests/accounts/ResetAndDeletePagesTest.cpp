/*
 * Opens five reset and deletion pages one after another in English and then in Chinese, keeps a
 * picture of each, and checks the texts of their labels. The language is set before a page opens,
 * and each page is closed before the next one, so every picture shows one page in one language.
 * The pictures are only stored here; what can fail the test is a page that does not open, an empty
 * label or a one-line text wider than its box.
 */
#include <gtest/gtest.h>

#include <string>

#include "accounts/ProfileTestApp.h"
#include "framework/localization/LocaliZationMgr.h"
#include "framework/localization/LocalizationText.h"
#include "framework/ui/ClassExtent.h"
#include "framework/ui/UILayoutConstants.h"
#include "framework/ui/UIBase.h"
#include "framework/ui/UIManager.h"
#include "platform/RenderTestScene.h"
#include "platform/runtime/Node.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Screen.h"
#include "reading/controller/BrenvikBook.h"

namespace folimo::test {
namespace {

class ResetAndDeletePages : public ProfileApp {
protected:
    ResetAndDeletePages() { LocaliZationMgr::Init(); }
};

// The reset and deletion pages at full size in both languages, kept for review; every
// label has its text and a one-line label fits its box.
TEST_F(ResetAndDeletePages, SnapshotsInBothLanguages) {
    struct Page {
        std::string_view path, name;
        const char* file;
    };
    constexpr Page kPages[] = {
        {UILayoutConstants::ResetPasswordPhoneUIPath, UILayoutConstants::ResetPasswordPhoneUIName, "reset-phone"},
        {UILayoutConstants::ResetPasswordEmailUIPath, UILayoutConstants::ResetPasswordEmailUiName, "reset-email"},
        {UILayoutConstants::SetPasswordNewUIPath, UILayoutConstants::SetPasswordNewUIName, "set-password"},
        {UILayoutConstants::DeletePath, UILayoutConstants::DeletePathName, "delete-account"},
        {UILayoutConstants::DeleteOverUIPath, UILayoutConstants::DeleteOverUIPathName, "account-deleted"},
    };
    struct Language {
        LanguageTypeVorn language;
        const char* name;
    };
    Screen::SetResolution(1920, 1080);
    BrenvikBook::Instance()->countryCodeString = "CN";
    // The first entry names its type so that the list's element type can be deduced; the second
    // can then do with bare braces.
    for (const Language l : {Language{LanguageTypeVorn::English, "en"}, {LanguageTypeVorn::ChineseSimplified, "zh"}}) {
        LocaliZationMgr::SetLanguage(l.language);
        for (const Page& p : kPages) {
            SCOPED_TRACE(std::string(p.file) + "-" + l.name);
            ClassExtent::openUI(this, p.path, p.name);
            // Half a second passes before the page is looked up and drawn, so that its opening can
            // finish.
            Advance(0.5);
            const UIBase* page = UIManager::Instance()->FindUIByUiStack(p.name);
            ASSERT_NE(page, nullptr) << log.All();
            KeepSnapshot(DrawScreen(), std::string(p.file) + "-" + l.name);
            for (auto* label : page->node()->GetComponentsInChildren<LocalizationText>(true)) {
                EXPECT_FALSE(label->text().empty()) << label->node()->name();
                // A box counts as one line when it is lower than two font sizes: at size 30, a
                // height of 50 is checked for width, while 60 is taken as room to wrap and is not.
                const auto box = label->node()->rectTransform().rect();
                // A box of one line must hold its text on that line; taller ones wrap.
                if (box.height < 2 * label->fontSize) {
                    EXPECT_LE(label->preferredWidth(), box.width) << label->text();
                }
            }
            // The frames after closing let the page go before the next one is drawn.
            ClassExtent::closeUI(this, p.name, false);
            RunFrames(2);
        }
    }
}

}  // namespace
}  // namespace folimo::test
