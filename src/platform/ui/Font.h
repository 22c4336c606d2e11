#pragma once

#include <filesystem>
#include <string>

namespace folimo {

// A font asset: its name and the file the renderer reads glyphs from.
struct Font {
    std::string name;
    std::filesystem::path file;
};

}  // namespace folimo
