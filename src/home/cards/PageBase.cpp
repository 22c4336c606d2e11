/*
 * Supplies a card's neutral behaviour: filling and showing do nothing, and GetFirstItem returns
 * whatever a derived class or the layout put in _firstItem.
 */
#include "home/cards/PageBase.h"

#include "platform/resources/LayoutSchema.h"
#include "platform/runtime/ComponentRegistry.h"
#include "platform/runtime/Node.h"

namespace folimo {

FOLIMO_REGISTER_COMPONENT(PageBase);

namespace {
[[maybe_unused]] const bool schema = [] {
    SchemaBuilder<PageBase>("PageBase").Field("_firstItem", &PageBase::_firstItem);
    return true;
}();
}  // namespace

void PageBase::FillPage(const Contents&) {}

Node* PageBase::GetFirstItem() { return _firstItem.get(); }

void PageBase::PageShow() {}

}  // namespace folimo
