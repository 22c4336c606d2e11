/*
 * Fills the expired-session notice from the account record stored on the device. The log-in button
 * reads that record again and chooses the next page by it: the log-in-or-create page with the
 * record as open data, or sign-up when there is none. Either button ends by closing the notice.
 */
#include "accounts/prompts/QuitLoginUI.h"

#include <string>

#include "accounts/input/RegexUtil.h"
#include "accounts/prompts/PromptSteps.h"
#include "framework/storage/LocalDataMgr.h"
#include "framework/ui/ClassExtent.h"
#include "framework/ui/UILayoutConstants.h"
#include "platform/resources/LayoutSchema.h"
#include "platform/runtime/ComponentRegistry.h"
#include "platform/runtime/Node.h"
#include "platform/ui/PersistentCall.h"
#include "platform/ui/Text.h"

namespace folimo {

FOLIMO_REGISTER_COMPONENT(QuitLoginUI);
FOLIMO_REGISTER_UI_ACTION(QuitLoginUI, QuitButClick);
FOLIMO_REGISTER_UI_ACTION(QuitLoginUI, LoginButClick);

namespace {
[[maybe_unused]] const bool schema = [] {
    SchemaBuilder<QuitLoginUI>("QuitLoginUI")
        .Field("nameText", &QuitLoginUI::nameText)
        .Field("email", &QuitLoginUI::email)
        .Field("commonText", &QuitLoginUI::commonText)
        .Field("LongText", &QuitLoginUI::LongText);
    return true;
}();
}  // namespace

void QuitLoginUI::InitUI(const ObjectPtr& data) {
    UIBase::InitUI(data);
    // A guest whose token ran out on a device where no account was made has no record:
    // the notice then names nobody.
    const auto record = LocalDataMgr::Instance().GetHistoryUserInfoData();
    // The record and the babyName in it can each be absent; both cases end as an empty string, and
    // then no bare quotes are shown.
    const std::string babyName = record ? record->babyName.value_or("") : "";
    const std::string name = babyName.empty() ? "" : "\"" + RegexUtil::ClipByUnits(NameUnits, babyName) + "\"";
    if (nameText) nameText->SetText(name);
    if (email) email->SetText(record ? record->username.value_or("") : "");
    // The two quotes count as well: a name of 15 units gives 17 and keeps the common text, one of
    // 16 gives 18 and switches to the long one.
    const bool isLong = RegexUtil::Utf16Length(name) > CommonNameUnits;
    if (LongText) LongText->SetActive(isLong);
    if (commonText) commonText->SetActive(!isLong);
}

void QuitLoginUI::QuitButClick() { CloseUIDestroy(); }

void QuitLoginUI::LoginButClick() {
    if (const auto record = LocalDataMgr::Instance().GetHistoryUserInfoData())
        ClassExtent::openUI(this, UILayoutConstants::LoginOrCreatNewUIPath, UILayoutConstants::LoginOrCreatNewUIName,
                            MakeBox(*record));
    else
        PromptSteps::OpenSignUpPage(this);
    // The notice is the caller passed to openUI, so it closes only after the next page was asked
    // for.
    CloseUIDestroy();
}

}  // namespace folimo
