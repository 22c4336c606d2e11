/*
 * Supplies empty defaults for the hooks a tile may override, and ties event subscription to
 * activation by calling the virtual register and unregister methods from the enable and disable
 * callbacks.
 */
#include "reading/tiles/BookItemBase.h"

namespace folimo {

void BookItemBase::init(const std::shared_ptr<CategoryPositionConten>&) {}
void BookItemBase::Init(const std::shared_ptr<PictureBooks>&) {}
void BookItemBase::RegisterEventMessage() {}
void BookItemBase::UnRegisterEventMessage() {}
void BookItemBase::AddInfoToExition(const std::string&) {}
void BookItemBase::SetPage(const std::string&) {}

void BookItemBase::OnEnable() { RegisterEventMessage(); }
void BookItemBase::OnDisable() { UnRegisterEventMessage(); }

}  // namespace folimo
