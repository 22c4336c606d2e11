/*
 * Unpacks an archive in one blocking call, reporting failure as false and leaving the reason in
 * the log.
 */
#include "net/download/ZipUtil.h"

#include "platform/runtime/Log.h"
#include "platform/runtime/Runtime.h"
#include "platform/zip/ZipArchive.h"

namespace folimo {

bool ZipUtil::UnzipFile(const std::string& filePathName, const std::string& outputPath, const std::string& password) {
    std::string error;
    auto archive = ZipArchive::Open(filePathName, &error);
    if (!archive) {
        PlatformLog::Error("cannot unpack " + filePathName + ": " + error);
        return false;
    }
    if (!password.empty()) archive->SetPassword(password);
    // The limits are read from the settings at each call, and ExtractAll gets them together with
    // the folder, before it unpacks.
    const auto result = archive->ExtractAll(outputPath, ZipLimits::FromSettings(Runtime::Require().settings()));
    if (!result) {
        PlatformLog::Error("cannot unpack " + filePathName + ": " + result.error);
        return false;
    }
    return true;
}

}  // namespace folimo
