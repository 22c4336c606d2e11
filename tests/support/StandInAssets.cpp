/*
 * Mirrors the shipped assets in a temporary folder out of symlinks, so a test can swap single
 * layouts without touching the source tree. The constructor links everything; LinkLayout and
 * WriteLayout then both go through LayoutFile, which clears the place the new layout takes.
 */
#include "support/StandInAssets.h"

#include "folimo/BuildPaths.h"

#include <string>

#include "platform/files/Files.h"

namespace folimo::test {

namespace fs = std::filesystem;

StandInAssets::StandInAssets() {
    const fs::path shipped = FOLIMO_SOURCE_ASSETS;
    for (const auto& entry : fs::directory_iterator(shipped))
        if (entry.path().filename() != "layouts") fs::create_symlink(entry.path(), root() / entry.path().filename());
    fs::create_directories(root() / "layouts");
    // File by file, so a stand-in can take the place of one layout in a shipped folder.
    for (const auto& entry : fs::recursive_directory_iterator(shipped / "layouts")) {
        const fs::path target = root() / "layouts" / fs::relative(entry.path(), shipped / "layouts");
        if (entry.is_directory())
            fs::create_directories(target);
        else
            fs::create_symlink(entry.path(), target);
    }
}

fs::path StandInAssets::LayoutFile(std::string_view path) const {
    const fs::path file = root() / "layouts" / (std::string(path) + ".json");
    fs::create_directories(file.parent_path());
    // The entry here may be a link to a shipped layout. Removing it deletes the link, not its
    // target, so the new layout does not go through it into the source assets; with no entry,
    // nothing happens.
    fs::remove(file);
    return file;
}

void StandInAssets::LinkLayout(std::string_view path, const fs::path& file) const {
    fs::create_symlink(file, LayoutFile(path));
}

void StandInAssets::WriteLayout(std::string_view path, std::string_view json) const {
    Files::WriteText(LayoutFile(path), std::string(json));
}

}  // namespace folimo::test
