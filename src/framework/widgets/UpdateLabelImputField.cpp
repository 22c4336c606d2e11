/*
 * Registers the input field for layouts; its schema takes over the base class's entries and adds
 * none of its own.
 */
#include "framework/widgets/UpdateLabelImputField.h"

#include "platform/resources/LayoutSchema.h"
#include "platform/runtime/ComponentRegistry.h"

namespace folimo {

FOLIMO_REGISTER_COMPONENT(UpdateLabelImputField);

namespace {
[[maybe_unused]] const bool schema = [] {
    SchemaBuilder<UpdateLabelImputField>("UpdateLabelImputField").Inherits<InputField>("InputField");
    return true;
}();
}  // namespace

}  // namespace folimo
