#include "framework/tools/AppUtils.h"

#include <cmath>
#include <numbers>

#include "platform/runtime/Node.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/GraphicRaycaster.h"

namespace folimo {

float AppUtils::GetAngle360(Vector2 from, Vector2 to) {
    const double x = from.x - to.x;
    const double y = from.y - to.y;
    const double length = std::sqrt(x * x + y * y);
    // A zero vector has no direction; 0 instead of the NaN the arc cosine would give.
    if (length == 0) return 0.0f;
    if (y == 0 && x < 0) return 180.0f;
    const double degrees = std::acos(x / length) * 180.0 / std::numbers::pi;
    return static_cast<float>(y < 0 ? -degrees : degrees);
}

void AppUtils::AdjUiLayer(Node* trans, UILayerEnum layerEnum, int layer) {
    if (!trans) return;
    if (layerEnum == UILayerEnum::MAX_TOP) {
        auto* canvas = trans->GetOrAddComponent<Canvas>();
        trans->GetOrAddComponent<GraphicRaycaster>();
        canvas->overrideSorting = true;
        canvas->sortingOrder = layer;
    } else if (layerEnum == UILayerEnum::RESET) {
        if (auto* raycaster = trans->GetComponent<GraphicRaycaster>()) Node::Destroy(raycaster);
        if (auto* canvas = trans->GetComponent<Canvas>()) Node::Destroy(canvas);
    }
}

bool AppUtils::IsChinese(char16_t c) { return c >= 0x4E00 && c <= 0x9FA5; }

bool AppUtils::CheckStringContainChinese(std::string_view str) {
    // Decodes UTF-8 to code points; the range lies wholly in the basic plane, so a
    // code point and its UTF-16 unit coincide there.
    for (std::size_t i = 0; i < str.size();) {
        const auto b = static_cast<unsigned char>(str[i]);
        std::size_t len = b < 0x80 ? 1 : (b >> 5) == 0x6 ? 2 : (b >> 4) == 0xE ? 3 : (b >> 3) == 0x1E ? 4 : 1;
        if (i + len > str.size()) return false;
        // A lead byte without its continuation bytes is no character at all.
        bool continued = true;
        for (std::size_t k = 1; k < len; ++k) continued = continued && (static_cast<unsigned char>(str[i + k]) & 0xC0) == 0x80;
        if (!continued) {
            ++i;
            continue;
        }
        if (len == 3) {
            const char32_t cp = (char32_t(b & 0x0F) << 12) | (char32_t(str[i + 1] & 0x3F) << 6) | char32_t(str[i + 2] & 0x3F);
            if (IsChinese(static_cast<char16_t>(cp))) return true;
        }
        i += len;
    }
    return false;
}

}  // namespace folimo
