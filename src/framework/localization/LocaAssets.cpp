#include "framework/localization/LocaAssets.h"

#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/runtime/Runtime.h"
#include "platform/ui/Font.h"

namespace folimo {

namespace {
// The file under folder for "<prefix><name>" with the first extension that exists.
std::optional<std::filesystem::path> Locate(std::string_view path, std::string_view prefix, const char* folder,
                                            std::initializer_list<const char*> extensions) {
    if (!path.starts_with(prefix)) return std::nullopt;
    const std::string name(path.substr(prefix.size()));
    // Only a plain name: the path never leaves the asset folder.
    if (name.empty() || name.find('/') != std::string::npos || name.find('\\') != std::string::npos || name == "." ||
        name == "..")
        return std::nullopt;
    const auto dir = Runtime::Require().streamingAssetsPath() / folder;
    std::error_code ec;
    for (const char* ext : extensions) {
        auto file = dir / (name + ext);
        if (std::filesystem::is_regular_file(file, ec)) return file;
    }
    return std::nullopt;
}
}  // namespace

std::optional<std::string> LoadLanguageTable(std::string_view path) {
    const auto file = Locate(path, "Language/", "lang", {".csv"});
    std::ifstream in;
    if (file) in.open(*file, std::ios::binary);
    if (!in) {
        PlatformLog::Warning("no text asset at \"" + std::string(path) + "\"");
        return std::nullopt;
    }
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

std::shared_ptr<Font> LoadFontAsset(std::string_view path) {
    const auto file = Locate(path, "Font/", "fonts", {".ttf", ".otf", ".ttc"});
    if (!file) {
        PlatformLog::Warning("no font at \"" + std::string(path) + "\"");
        return nullptr;
    }
    return std::make_shared<Font>(Font{file->stem().string(), *file});
}

}  // namespace folimo
