/*
 * Chooses a parent's page by whether a stored history record exists, and hands that record over as
 * the page's open data.
 */
#include "accounts/start/ParentEntry.h"

#include <string_view>
#include <utility>

#include "accounts/login/CreatAccountLogic.h"
#include "framework/core/LogicMgr.h"
#include "framework/storage/LocalDataMgr.h"
#include "framework/ui/ClassExtent.h"
#include "framework/ui/UILayoutConstants.h"

namespace folimo {

namespace {
constexpr std::string_view kFromOpeningPage = "Opening page";
}  // namespace

void OpenParentEntry(const void* caller) {
    if (auto record = LocalDataMgr::Instance().GetHistoryUserInfoData()) {
        ClassExtent::openUI(caller, UILayoutConstants::LoginOrCreatNewUIPath, UILayoutConstants::LoginOrCreatNewUIName,
                            MakeBox(std::move(*record)));
        return;
    }
    // Set before the page opens, so the source is already in place when account creation starts.
    // Without the logic object the page still opens.
    if (auto* signUp = LogicMgr::Instance().GetLogicObjectByType<CreatAccountLogic>())
        signUp->RegisterSource = kFromOpeningPage;
    ClassExtent::openUI(caller, UILayoutConstants::CreatAccountNewPath, UILayoutConstants::CreatAccountNewName);
}

}  // namespace folimo
