/*
 * Registers the font holder and lets a layout fill it from an asset path, loading the font while
 * the layout is read.
 */
#include "framework/widgets/UIFont.h"

#include "platform/resources/LayoutSchema.h"
#include "platform/resources/Resources.h"
#include "platform/runtime/ComponentRegistry.h"

namespace folimo {

FOLIMO_REGISTER_COMPONENT(UIFont);

namespace {
[[maybe_unused]] const bool schema = [] {
    SchemaBuilder<UIFont>("UIFont").Custom(
        "UseFont", [](UIFont& c, const nlohmann::json& v, LayoutContext& ctx, const std::string& what) {
            // A value that is not text is reported, and UseFont stays as it was.
            if (!v.is_string()) return ctx.Fail(what + " must be an asset path");
            c.UseFont = Resources::LoadFont(v.get<std::string>());
        });
    return true;
}();
}  // namespace

}  // namespace folimo
