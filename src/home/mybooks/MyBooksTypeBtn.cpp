/*
 * Switches the panel to this tab's list, sets the tab's look and logs the visit. BtnClick calls
 * ChangeType on the panel, which calls SetSelected back on each tab when the type really changes.
 */
#include "home/mybooks/MyBooksTypeBtn.h"

#include <string_view>

#include "home/mybooks/MyBooksDataCtrTypeNames.h"
#include "home/mybooks/MyBooksUI.h"
#include "platform/resources/LayoutSchema.h"
#include "platform/runtime/ComponentRegistry.h"
#include "platform/ui/PersistentCall.h"
#include "shell/analytics/AmplitudeUtil.h"

namespace folimo {

FOLIMO_REGISTER_COMPONENT(MyBooksTypeBtn);
FOLIMO_REGISTER_UI_ACTION(MyBooksTypeBtn, BtnClick);

namespace {
[[maybe_unused]] const bool schema = [] {
    SchemaBuilder<MyBooksTypeBtn>("MyBooksTypeBtn")
        .Field("SelObj", &MyBooksTypeBtn::SelObj)
        .Field("NorObj", &MyBooksTypeBtn::NorObj)
        .Enum("tabType", &MyBooksTypeBtn::type, kMyBooksDataCtrTypeNames)
        .Field("booksUi", &MyBooksTypeBtn::booksUi);
    return true;
}();

// The analytics event of entering each list; "" for none.
std::string_view EnterEvent(MyBooksDataCtrType type) {
    // There is no default branch, so a compiler can warn about an enumerator left out; none falls
    // through to the empty view.
    switch (type) {
        case MyBooksDataCtrType::like: return "Enter My Favorites";
        case MyBooksDataCtrType::download: return "Enter My Downloads";
        case MyBooksDataCtrType::reading: return "Enter Reading Now";
        case MyBooksDataCtrType::readEnd: return "Enter Already Read";
        case MyBooksDataCtrType::none: break;
    }
    return {};
}
}  // namespace

void MyBooksTypeBtn::BtnClick() {
    if (MyBooksUI* panel = booksUi.get()) panel->ChangeType(type);
    // ChangeType returns early for the list already shown, and a tab without a panel makes no
    // call, so the tab sets its own look here.
    SetSelected(true);
    // Logged on every tap, the list shown already or not.
    const std::string_view event = EnterEvent(type);
    if (AmplitudeUtil* analytics = AmplitudeUtil::Instance(); analytics && !event.empty())
        analytics->SetAmplitudeEvent(event);
}

void MyBooksTypeBtn::SetSelected(bool selected) {
    // The two nodes get opposite states, so one look replaces the other.
    if (SelObj) SelObj->SetActive(selected);
    if (NorObj) NorObj->SetActive(!selected);
}

}  // namespace folimo
