/*
 * Runs an endless list of ages by wrapping an unlimited item index into a short range of values.
 * The list asks for items by index and gets them labelled through ItemValue; when another item
 * snaps, its value goes into mCurSelected and ageText and the shown items are recoloured.
 * MoveToAge works the other way, from an age to an index. It needs the list that Start has set up.
 */
#include "accounts/profile/ui/SpinDatePickerScript.h"

#include "platform/resources/LayoutSchema.h"
#include "platform/runtime/ComponentRegistry.h"
#include "platform/runtime/Node.h"
#include "platform/ui/LoopListView.h"
#include "platform/ui/LoopListViewItem.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace folimo {

FOLIMO_REGISTER_COMPONENT(SpinDatePickerScript);

namespace {
[[maybe_unused]] const bool schema = [] {
    SchemaBuilder<SpinDatePickerScript>("SpinDatePickerScript")
        .Field("mListViewAge", &SpinDatePickerScript::mListViewAge)
        .Field("count", &SpinDatePickerScript::count);
    return true;
}();

constexpr Color kSnapped{0.86, 0.2, 0.2, 1};
constexpr Color kOther{0.62, 0.62, 0.62, 1};
constexpr double kCountX = 120;
constexpr int kUnbounded = -1;
constexpr int kLastNearTheTop = 10;
}  // namespace

void SpinDatePickerScript::Start() {
    if (mListViewAge) {
        // Hooked up before the list is initialised, so a snap reported during that call is not
        // missed.
        mListViewAge->onSnapNearestChanged = [this](LoopListView& list, LoopListViewItem& item) {
            OnSnapNearestChanged(list, item);
        };
        mListViewAge->InitListView(kUnbounded, [this](LoopListView& list, int index) {
            return OnGetItemByIndex(list, index);
        });
    }
    if (count) {
        RectTransform& rect = count->rectTransform();
        rect.SetLocalPosition({kCountX, rect.localPosition().y, 0});
    }
}

// In C++ the remainder of a negative index is negative or zero, so a negative one is raised by
// itemCount. With 3 and 18, index 20 gives 2 and age 5, while index -1 gives 17 and age 20.
int SpinDatePickerScript::ItemValue(int index) const {
    if (itemCount <= 0) return firstItemVal;
    const int round = index % itemCount;
    return firstItemVal + (round < 0 ? round + itemCount : round);
}

LoopListViewItem* SpinDatePickerScript::OnGetItemByIndex(LoopListView& list, int index) {
    LoopListViewItem* item = list.NewListViewItem(ItemTemplate);
    if (!item) return nullptr;
    item->isInitHandlerCalled = true;
    if (Text* label = item->node()->GetComponentInChildren<Text>(true)) label->SetText(std::to_string(ItemValue(index)));
    // A snap change recolours just the items shown at that time, so an item scrolling in later
    // gets its colour here.
    Colour(*item, index == list.CurSnapNearestItemIndex());
    return item;
}

void SpinDatePickerScript::OnSnapNearestChanged(LoopListView& list, LoopListViewItem& item) {
    mCurSelected = ItemValue(item.itemIndex);
    // Going over all shown items greys the previous one without having to remember it.
    for (LoopListViewItem* shown : list.ShownItems()) Colour(*shown, shown == &item);
    ageText = std::to_string(mCurSelected);
}

void SpinDatePickerScript::Colour(LoopListViewItem& item, bool snapped) const {
    if (Text* label = item.node()->GetComponentInChildren<Text>(true)) label->color = snapped ? kSnapped : kOther;
}

void SpinDatePickerScript::MoveToAge(int ageValue) {
    if (!mListViewAge) return;
    const int round = mListViewAge->CurSnapNearestItemIndex() / itemCount;
    // With index 40 snapped the round is 2. Age 7 gives b = 43 and target 40, which shows 7; age
    // 12 gives b = 48 and places the list at 44, one before item 45, which shows 12. The 3 matches
    // firstItemVal, so both must change together.
    const int b = ageValue + itemCount * round;
    // Item b - 3 shows the age; up to 10 it snaps there, above it the list is placed a row before.
    if (ageValue > kLastNearTheTop)
        mListViewAge->MovePanelToItemIndex(b - 4, 0);
    else
        mListViewAge->SetSnapTargetItemIndex(b - 3);
}

}  // namespace folimo
