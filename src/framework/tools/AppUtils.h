#pragma once

#include <filesystem>
#include <optional>
#include <string_view>

#include "platform/files/Files.h"
#include "platform/json/Entity.h"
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

    // The record stored at path; null when there is no file or it does not read as a T.
    template <class T>
    static std::optional<T> ReadConfig(const std::filesystem::path& path) {
        if (!Files::Exists(path)) return std::nullopt;
        auto text = Files::ReadText(path);
        if (!text) return std::nullopt;
        return json::ParseAs<T>(*text);
    }
    // Replaces the file at path with the record, creating its folder; a bare file name
    // (no folder part) writes nothing. False when nothing was written.
    template <class T>
    static bool WriteConfig(const T& record, const std::filesystem::path& path) {
        if (!path.has_parent_path() || !Files::CreateDirectories(path.parent_path())) return false;
        return Files::ReplaceAtomically(path, json::ToText(record));
    }
};

}  // namespace folimo
