/*
 * Shows one profile's name and passes a tap, with the profile it holds, to the chooser. The active
 * state of the mark node is the only record of being selected: SetSelected and SetDefault switch
 * it, and IsSelected reads it back.
 */
#include "accounts/profile/ui/StudentBtnItem.h"

#include <string_view>

#include "accounts/input/RegexUtil.h"
#include "accounts/profile/ui/SelStudentUI.h"
#include "platform/resources/LayoutSchema.h"
#include "platform/runtime/ComponentRegistry.h"
#include "platform/runtime/Node.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"

namespace folimo {

FOLIMO_REGISTER_COMPONENT(StudentBtnItem);

namespace {
[[maybe_unused]] const bool schema = [] {
    SchemaBuilder<StudentBtnItem>("StudentBtnItem")
        .Field("NameText", &StudentBtnItem::NameText)
        .Field("SelUIObj", &StudentBtnItem::SelUIObj)
        .Field("clickBtn", &StudentBtnItem::clickBtn);
    return true;
}();

constexpr int kNameWidth = 9;

}  // namespace

void StudentBtnItem::InitData(const StudentInfo& studentInfo, SelStudentUI* parUI) {
    StuData = studentInfo;
    selStudentUi = parUI;
    // Trimmed before clipping, so that outer blanks do not use up the width of 9; StuData keeps
    // the name as it came.
    if (NameText) NameText->SetText(RegexUtil::NewTextClipByLength(kNameWidth, RegexUtil::Trim(StuData.name)));
    if (clickBtn) {
        // Without this a second InitData would add another listener, and one tap would call the
        // chooser twice.
        clickBtn->onClick.RemoveAllListeners();
        clickBtn->onClick.AddListener([this] {
            if (selStudentUi) selStudentUi->ChangeStudent(StuData);
        });
    }
}

void StudentBtnItem::SetSelected() {
    if (SelUIObj) SelUIObj->SetActive(true);
}

void StudentBtnItem::SetDefault() {
    if (SelUIObj) SelUIObj->SetActive(false);
}

// A button without a mark node counts as not selected.
bool StudentBtnItem::IsSelected() const { return SelUIObj && SelUIObj->activeSelf(); }

}  // namespace folimo
