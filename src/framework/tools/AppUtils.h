#pragma once

#include <string_view>

#include "platform/ui/Geometry.h"

namespace folimo {

class Node;

enum class UILayerEnum { MAX_TOP = 0, RESET = 1 };

// Geometry and layering helpers of the panels.
class AppUtils {
public:
    // Degrees in (-180, 180] between from - to and the x axis; 0 for a zero vector.
    static float GetAngle360(Vector2 from, Vector2 to);
    // MAX_TOP gives trans a canvas of its own drawn at `layer`; RESET takes it away.
    static void AdjUiLayer(Node* trans, UILayerEnum layerEnum, int layer);
    static bool IsChinese(char16_t c);
    // True as soon as one UTF-16 unit of the UTF-8 text is a common CJK ideograph.
    static bool CheckStringContainChinese(std::string_view str);
};

}  // namespace folimo
