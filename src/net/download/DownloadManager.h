#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <string>

#include "net/download/DownloadClient.h"

namespace folimo {

// One resumable file download for an owner that polls it once per frame: the client's
// thread records what happens, and UpdateState turns the record into callbacks on the
// owner's (main) thread.
class DownloadManager {
public:
    // What the client's thread has recorded.
    struct Recorded {
        std::string LogMessages;
        float Progress = 0;
        std::string DownloadFileName;
        bool IsDownloadComplete = false;
        bool IsDownloadCancelled = false;
        std::string errorMsg;  // empty: no failure
    };

    DownloadManager() = default;
    // Stops a running transfer and waits for it.
    ~DownloadManager();
    DownloadManager(const DownloadManager&) = delete;
    DownloadManager& operator=(const DownloadManager&) = delete;

    std::function<void(float)> OnDownLoadProgress;
    std::function<void()> OnDownLoadCompletedAction;
    std::function<void(const std::string&)> OnDownLoadFailed;

    // Downloads URL into FileLocation/FileName (the URL's last path segment when FileName is
    // empty); returns at once. A name that is not one plain path segment fails the download.
    void DownloadFileAsync(const std::string& URL, const std::filesystem::path& FileLocation,
                           Trelk::Utils::DownloadMode Mode, const std::string& FileName, bool DownloadAnyway);
    void CancleDownload();
    bool CancelOk() const;
    bool GetCancellationStatus() const;
    bool GetDownloadCompletionsStatus() const;
    float GetCurrentProgress() const;
    Recorded State() const;

    // Progress while running; then, on every poll until the owner drops the manager, the
    // completion or the failure. A cancelled download calls nothing.
    void UpdateState();

    // The client's handlers; they run on its thread.
    void OnProgressChanged(const Trelk::Utils::OnProgressChangedEvent& e);
    void OnDownloadCompleted(const Trelk::Utils::OnDownloadCompletedEvent& e);

private:
    void Fail(std::string text);

    mutable std::mutex mutex_;
    Recorded recorded_;
    std::unique_ptr<Trelk::Utils::DownloadClient> Client;
};

}  // namespace folimo
