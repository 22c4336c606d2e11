#pragma once

#include "folimo/BuildPaths.h"

#include <filesystem>
#include <initializer_list>
#include <stdexcept>
#include <string_view>

#include "support/TestApp.h"

namespace folimo::test {

// The shipped assets, with fixture panels at their layout paths under prefabs/UI (for
// panels that ship with their own feature). Folders are made and files linked, so nothing
// is ever written into the shipped assets; a fixture must not stand in for a shipped layout.
class StandInAssets {
public:
    explicit StandInAssets(std::initializer_list<std::string_view> fixtureLayouts) {
        namespace fs = std::filesystem;
        const fs::path shipped = FOLIMO_SOURCE_ASSETS;
        for (const auto& entry : fs::directory_iterator(shipped))
            if (entry.path().filename() != "layouts") fs::create_symlink(entry.path(), dir_.path() / entry.path().filename());
        // Folders are made, files linked: the asset lookup does not walk into linked folders.
        fs::create_directories(dir_.path() / "layouts");
        for (const auto& entry : fs::recursive_directory_iterator(shipped / "layouts")) {
            const fs::path target = dir_.path() / "layouts" / fs::relative(entry.path(), shipped / "layouts");
            if (entry.is_directory())
                fs::create_directories(target);
            else
                fs::create_symlink(entry.path(), target);
        }
        const fs::path ui = dir_.path() / "layouts/prefabs/UI";
        for (const std::string_view layout : fixtureLayouts) {
            const fs::path target = ui / layout;
            if (fs::exists(shipped / "layouts/prefabs/UI" / layout)) throw std::logic_error("a stand-in for a shipped layout");
            fs::create_directories(target.parent_path());
            fs::create_symlink(fs::path(FOLIMO_TEST_FIXTURES) / "layouts/prefabs/UI" / layout, target);
        }
    }
    const std::filesystem::path& root() const { return dir_.path(); }

private:
    TempDir dir_;
};

}  // namespace folimo::test
