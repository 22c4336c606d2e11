#pragma once

#include "folimo/BuildPaths.h"

#include <filesystem>

#include "support/TestApp.h"

namespace folimo::test {

// The shipped assets, with the fixture home screen at its layout path (the home screen
// ships with its own feature); the fixture's MainUI carries the real home panel class.
class HomeStandInAssets {
public:
    HomeStandInAssets() {
        namespace fs = std::filesystem;
        const fs::path shipped = FOLIMO_SOURCE_ASSETS;
        for (const auto& entry : fs::directory_iterator(shipped))
            if (entry.path().filename() != "layouts") fs::create_symlink(entry.path(), dir_.path() / entry.path().filename());
        const fs::path ui = dir_.path() / "layouts/prefabs/UI";
        fs::create_directories(ui / "MainUI");
        for (const auto& entry : fs::directory_iterator(shipped / "layouts/prefabs/UI"))
            fs::create_symlink(entry.path(), ui / entry.path().filename());
        fs::create_symlink(fs::path(FOLIMO_TEST_FIXTURES) / "layouts/prefabs/UI/MainUI/MainUI.json", ui / "MainUI/MainUI.json");
    }
    const std::filesystem::path& root() const { return dir_.path(); }

private:
    TempDir dir_;
};

}  // namespace folimo::test
