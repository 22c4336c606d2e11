/*
 * Builds the patch paths and deletes patch folders. Every path derives from the persistent data
 * folder, the root name and the app version, so a new version starts with a folder of its own.
 * Both deleting methods go through DelVersionFolder, which checks the location first.
 */
#include "shell/hotfix/HotfixUtils.h"

#include "framework/log/PicBookDebug.h"
#include "framework/storage/Platform.h"
#include "platform/files/Files.h"
#include "platform/runtime/Runtime.h"

namespace folimo {

std::string HotfixUtils::PatchFileName() { return Runtime::Require().settings().GetString("hotfix_file_name"); }

std::string HotfixUtils::PatchRootDir() { return Platform::PERSISTENT_DATA_PATH() + "/" + std::string(RootDirName); }

std::string HotfixUtils::RelSavePathByVersion(const std::string& version) {
    // Ends with a slash, which lets callers append a file name directly: version "1.2.0" gives
    // "hotfix/1.2.0/".
    return std::string(RootDirName) + "/" + version + "/";
}

std::string HotfixUtils::PatchLocalDir() {
    return Platform::PERSISTENT_DATA_PATH() + "/" + RelSavePathByVersion(Application::version());
}

std::string HotfixUtils::PatchLocalPath() { return PatchLocalDir() + PatchFileName(); }

std::string HotfixUtils::PatchConfigLocalPath() { return PatchLocalDir() + std::string(ConfigFileName); }

void HotfixUtils::DelOtherVersionPatch() {
    const std::string root = PatchRootDir();
    if (!Files::Exists(root)) return;
    for (const std::string& name : Files::ListSubFolders(root))
        if (name != Application::version()) DelVersionFolder(name);
}

void HotfixUtils::DelCurVersionPatch() { DelVersionFolder(Application::version()); }

void HotfixUtils::DelVersionFolder(const std::string& name) {
    // Deletion is recursive, so a name that resolves outside the patch root must be stopped here.
    const auto folder = Files::ResolveInside(PatchRootDir(), name);
    if (!folder) {
        PicBookDebug::LogError("patch folder not deleted, it lies outside the patch root: ", name);
        return;
    }
    if (Files::Exists(*folder)) Files::DeleteRecursive(*folder);
}

// A file whose length cannot be had counts as length 0, so it fails like an empty one.
bool HotfixUtils::CheckPatchFile() { return Files::Length(PatchLocalPath()).value_or(0) > 0; }

}  // namespace folimo
