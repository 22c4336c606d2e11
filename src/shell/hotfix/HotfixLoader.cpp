/*
 * Brings the hot patch for the running app version from the server into the runtime. DownLoad
 * clears other versions' folders, asks for the patch information, downloads the file if the local
 * record names a different patch, then loads it. A file kept from an earlier start passes through
 * the same length and signature checks as a new one. Failures after the information has arrived
 * end in Refuse, which logs and deletes the version folder.
 */
#include "shell/hotfix/HotfixLoader.h"

#include <memory>

#include "framework/log/PicBookDebug.h"
#include "framework/tools/AppUtils.h"
#include "net/api/URLConstants.h"
#include "net/request/NetWorkMgr.h"
#include "platform/files/Files.h"
#include "platform/hotpatch/HotPatchRuntime.h"
#include "shell/hotfix/HotfixLocalConfigData.h"
#include "shell/hotfix/HotfixUtils.h"
#include "shell/hotfix/PatchSignature.h"
#include "shell/request/HttpMsg.h"
#include "shell/request/ResDownloader.h"

namespace folimo {

namespace {
// Code is fetched over TLS only; plain http to this machine while the setting allows it.
bool IsAllowedPatchUrl(std::string_view url) {
    // The match is case-sensitive, and the loopback setting is read only when it fails.
    if (url.starts_with("https://")) return true;
    return Runtime::Require().settings().GetBool("hotfix_allow_loopback_http") && URLConstants::IsLoopbackHttp(url);
}
}  // namespace

Task<> HotfixLoader::DownLoad() {
    // Done before the request, so old folders go even when the server has no patch.
    HotfixUtils::DelOtherVersionPatch();
    const std::string url = URLConstants::URL_HOST() + std::string(URLConstants::PatchInfoApi);
    auto info = co_await HttpMsg::Get<HotfixResponseData>(url, "", NetWorkMgr::Instance().InitRequestHead());
    if (!info) {
        PicBookDebug::Log("no hot patch for this version");
        co_return;
    }
    const auto record = AppUtils::ReadConfig<HotfixLocalConfigData>(HotfixUtils::PatchConfigLocalPath());
    // A missing or unreadable record counts as a different patch and causes a download.
    if (!record || record->sourceId != info->sourceId) {
        // DownPatch has already called Refuse by the time it returns false.
        if (!co_await DownPatch(*info)) co_return;
    }
    LoadPatch(*info);
}

// info is taken by value so that the coroutine owns its copy across the suspension.
Task<bool> HotfixLoader::DownPatch(HotfixResponseData info) {
    if (!IsAllowedPatchUrl(info.fileUrl)) {
        Refuse("its address is not https");
        co_return false;
    }
    auto item = std::make_shared<DownResItem>(info.fileUrl, HotfixUtils::PatchLocalDir(), HotfixUtils::PatchFileName(),
                                              DownloadFileType::None);
    co_await ResDownloader::Download(item, HttpVerb::kHttpVerbGET);
    if (item->downloadState == DownloadState::Fail) {
        Refuse("download failed: " + item->downloadinfo);
        co_return false;
    }
    // Written only after a successful download. If writing fails, the patch still loads in this
    // run, and the next start finds no matching record and downloads again.
    if (!AppUtils::WriteConfig(HotfixLocalConfigData{{}, info.sourceId}, HotfixUtils::PatchConfigLocalPath()))
        PicBookDebug::LogError("hot patch record not written");
    co_return true;
}

void HotfixLoader::LoadPatch(const HotfixResponseData& info) {
    if (!HotfixUtils::CheckPatchFile()) {
        Refuse("no patch file");
        return;
    }
    // Read once: what is checked here is what is loaded, whatever happens to the file.
    const auto bytes = Files::ReadBytes(HotfixUtils::PatchLocalPath());
    if (!bytes) {
        Refuse("the patch file cannot be read");
        return;
    }
    // A size of 0 or less means the server gave no length, and the check is skipped.
    if (info.size > 0 && bytes->size() != static_cast<std::uint64_t>(info.size)) {
        Refuse("its length is " + std::to_string(bytes->size()) + ", not " + std::to_string(info.size));
        return;
    }
    std::string why;
    // The order matters: || stops at a failed signature, so Load never sees unverified bytes.
    // Whichever step fails leaves its reason in why.
    if (!VerifyPatchSignature(*bytes, info.signature, Runtime::Require().settings().GetString("hotfix_public_key"),
                              why) ||
        !Runtime::Require().Service<HotPatchRuntime>().Load(*bytes, why)) {
        Refuse(why);
        return;
    }
    PicBookDebug::Log("hot patch ", info.sourceId, " loaded");
}

void HotfixLoader::Refuse(std::string_view why) {
    PicBookDebug::LogError("hot patch not loaded: ", why);
    // Removes the record along with the file; a record left behind would match the sourceId and
    // suppress the next download.
    HotfixUtils::DelCurVersionPatch();
}

}  // namespace folimo
