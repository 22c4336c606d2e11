/*
 * Fills the home header from the selected student and the session's user. OnEnable runs
 * UpdateUserHeadShow, so the header is read afresh whenever it is enabled; references the layout
 * left unset are skipped.
 */
#include "home/main/UserHeadUI.h"

#include <string>

#include "accounts/profile/StudentLogic.h"
#include "framework/core/LogicMgr.h"
#include "net/session/UserMgr.h"
#include "platform/resources/LayoutSchema.h"
#include "platform/runtime/ComponentRegistry.h"
#include "platform/runtime/Node.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace folimo {

FOLIMO_REGISTER_COMPONENT(UserHeadUI);

namespace {
// The constant exists for its initializer, which registers the fields during static
// initialization.
[[maybe_unused]] const bool schema = [] {
    SchemaBuilder<UserHeadUI>("UserHeadUI")
        .Field("NameText", &UserHeadUI::NameText)
        .Field("NameTextShadow", &UserHeadUI::NameTextShadow)
        .Field("XinText", &UserHeadUI::XinText)
        .Field("XinBg", &UserHeadUI::XinBg)
        .Field("UserHead", &UserHeadUI::UserHead)
        .Field("XinXinTabObj", &UserHeadUI::XinXinTabObj);
    return true;
}();
}  // namespace

void UserHeadUI::UpdateUserHeadShow() {
    auto* students = LogicMgr::Instance().GetLogicObjectByType<StudentLogic>();
    const auto selected = students ? students->GetSelStudent() : nullptr;
    // With no student module or no selection the name is empty, which clears both labels instead
    // of leaving an earlier child's name.
    const std::string name = selected ? selected->GetNameSplit() : std::string();
    for (const Ref<Text>& label : {NameText, NameTextShadow})
        if (Text* t = label.get()) t->SetText(name);
    UserMgr& user = UserMgr::Instance();
    if (Image* head = UserHead.get()) head->SetSprite(user.GetUserHeadSp());
    if (Text* hearts = XinText.get()) hearts->SetText(std::to_string(user.Ticket));
    if (Node* group = XinXinTabObj.get()) group->SetActive(true);
}

}  // namespace folimo
