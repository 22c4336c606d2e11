#pragma once

#include "folimo/BuildPaths.h"
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

#include "support/TestApp.h"

namespace folimo::test {

// The app's shipped assets with the language tables replaced by a test's own: the other
// folders (config, fonts) are linked from the source tree.
class LocaTestAssets {
public:
    LocaTestAssets() {
        const std::filesystem::path shipped = FOLIMO_SOURCE_ASSETS;
        for (const auto& entry : std::filesystem::directory_iterator(shipped))
            if (entry.path().filename() != "lang")
                std::filesystem::create_directory_symlink(entry.path(), root() / entry.path().filename());
        std::filesystem::create_directories(root() / "lang");
    }

    const std::filesystem::path& root() const { return dir_.path(); }

    // Writes lang/<code>.csv; a table never written stays missing.
    void Table(std::string_view code, std::string_view text) const {
        std::ofstream(root() / "lang" / (std::string(code) + ".csv"), std::ios::binary) << text;
    }

private:
    TempDir dir_;
};

}  // namespace folimo::test
