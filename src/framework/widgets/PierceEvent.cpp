/*
 * Makes the pass-through component available to layouts by name; its schema is empty because it
 * has no fields.
 */
#include "framework/widgets/PierceEvent.h"

#include "platform/resources/LayoutSchema.h"
#include "platform/runtime/ComponentRegistry.h"

namespace folimo {

FOLIMO_REGISTER_COMPONENT(PierceEvent);

namespace {
[[maybe_unused]] const bool schema = [] {
    SchemaBuilder<PierceEvent>("PierceEvent");
    return true;
}();
}  // namespace

}  // namespace folimo
