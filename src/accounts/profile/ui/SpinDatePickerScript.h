#pragma once

#include <string>

#include "platform/runtime/Component.h"
#include "platform/ui/Ref.h"

namespace folimo {

class LoopListView;
class LoopListViewItem;

// The age picker: an endless spinning list of the ages 3 to 20 that snaps one age to its centre.
class SpinDatePickerScript : public Component {
public:
    int firstItemVal = 3;
    int itemCount = 18;
    Ref<LoopListView> mListViewAge;
    int mCurSelected = 2;
    std::string ageText;  // the snapped age
    Ref<Node> count;

    static constexpr const char* ItemTemplate = "ItemPrefab1";

    // The age shown by the item at that list index.
    int ItemValue(int index) const;
    // Brings the age to the snap point, in the same round of ages as the list stands now.
    void MoveToAge(int ageValue);

protected:
    void Start() override;

private:
    LoopListViewItem* OnGetItemByIndex(LoopListView& list, int index);
    void OnSnapNearestChanged(LoopListView& list, LoopListViewItem& item);
    void Colour(LoopListViewItem& item, bool snapped) const;
};

}  // namespace folimo
