#pragma once

#include <string>
#include <string_view>

namespace folimo {

// The patch's folders and files, under the persistent data folder: hotfix/<version>/ holds
// the patch file and its record.
class HotfixUtils {
public:
    static constexpr std::string_view ConfigFileName = "hotfix_config.json";
    static constexpr std::string_view RootDirName = "hotfix";
    // The patch file's name, a setting of the build ("hotfix_file_name").
    static std::string PatchFileName();

    static std::string PatchRootDir();
    static std::string RelSavePathByVersion(const std::string& version);
    static std::string PatchLocalDir();
    static std::string PatchLocalPath();
    static std::string PatchConfigLocalPath();

    // Deletes the folders of every other app version.
    static void DelOtherVersionPatch();
    static void DelCurVersionPatch();
    // The patch file exists and is not empty.
    static bool CheckPatchFile();

private:
    // Deletes the version folder named name, when it lies inside the patch root.
    static void DelVersionFolder(const std::string& name);
};

}  // namespace folimo
