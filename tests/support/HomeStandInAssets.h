#pragma once

#include "folimo/BuildPaths.h"

#include <filesystem>
#include <initializer_list>
#include <stdexcept>
#include <string_view>
#include <utility>

#include "support/TestApp.h"

namespace folimo::test {

// The shipped assets, with fixture panels at their layout paths under prefabs/UI (for
// panels that ship with their own feature). Folders are made and files linked, so nothing
// is ever written into the shipped assets; a fixture must not stand in for a shipped layout.
class StandInAssets {
public:
    // A fixture file in place of a shipped layout: {fixture under prefabs/UI, layout under prefabs/UI}.
    using Replacement = std::pair<std::string_view, std::string_view>;

    explicit StandInAssets(std::initializer_list<std::string_view> fixtureLayouts,
                           std::initializer_list<Replacement> replaced = {}) {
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
        // Only the copy's link goes: its folder is this copy's own.
        for (const auto& [fixture, layout] : replaced) {
            const fs::path target = ui / layout;
            if (!fs::is_symlink(target)) throw std::logic_error("no shipped layout to stand in for");
            fs::remove(target);
            fs::create_symlink(fs::path(FOLIMO_TEST_FIXTURES) / "layouts/prefabs/UI" / fixture, target);
        }
    }
    const std::filesystem::path& root() const { return dir_.path(); }

private:
    TempDir dir_;
};

}  // namespace folimo::test
