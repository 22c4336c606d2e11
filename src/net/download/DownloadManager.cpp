/*
 * Carries the outcome of a download from the client's thread to an owner that polls.
 * DownloadFileAsync clears the record, checks the target and starts a client whose handlers write
 * recorded_ under mutex_; UpdateState copies what it needs under that lock and calls the owner's
 * callbacks after releasing it. Client itself is not guarded by mutex_, so starting, cancelling
 * and polling belong on one thread.
 */
#include "net/download/DownloadManager.h"

#include "platform/files/Files.h"

namespace folimo {

using namespace Trelk::Utils;

namespace {
// The last segment of the URL's path, without query or fragment.
std::string LastPathSegment(const std::string& url) {
    const std::string address = PartialRecord::AddressOf(url);
    const auto scheme = address.find("://");
    // Searching past "://" keeps a host without a path from being taken for a file name; it gives
    // an empty text. A path of "/a/b.zip?v=2" gives "b.zip", and one ending in a slash gives an
    // empty text.
    const auto pathStart = address.find('/', scheme == std::string::npos ? 0 : scheme + 3);
    if (pathStart == std::string::npos) return "";
    return address.substr(address.rfind('/') + 1);
}
}  // namespace

DownloadManager::~DownloadManager() {
    // First, while the fields its thread reports into still exist.
    Client.reset();
}

void DownloadManager::DownloadFileAsync(const std::string& URL, const std::filesystem::path& FileLocation,
                                        DownloadMode Mode, const std::string& FileName, bool DownloadAnyway) {
    // An earlier transfer ends first, so no late report of it lands on this one.
    Client.reset();
    const std::string fileName = LastPathSegment(URL);
    {
        std::lock_guard lock(mutex_);
        recorded_ = Recorded{};
        recorded_.DownloadFileName = fileName;
    }
    const std::string name = FileName.empty() ? fileName : FileName;
    // Refusals are only recorded here, so the owner hears of them from its next UpdateState and
    // not from inside this call.
    if (!Files::IsSafeSegment(name)) return Fail("download refused: the file name is not a plain name");
    if (!Files::CreateDirectories(FileLocation)) return Fail("download refused: the folder cannot be created");
    const auto target = Files::ResolveInside(FileLocation, name);
    if (!target) return Fail("download refused: the file would lie outside its folder");

    Client = std::make_unique<DownloadClient>(URL, *target, Mode, DownloadAnyway);
    // Both handlers are added before the start, as the list does not replay events to a late one.
    Client->ProgressChangedEvent.Add(DownloadProgressChanged::Handle::Of<&DownloadManager::OnProgressChanged>(this));
    Client->DownloadCompletedEvent.Add(DownloadCompleted::Handle::Of<&DownloadManager::OnDownloadCompleted>(this));
    Client->StartDownloadAsync();
}

// Takes mutex_, which is not recursive, so the caller must not hold it. The text must not be
// empty, because UpdateState reads an empty errorMsg as success.
void DownloadManager::Fail(std::string text) {
    std::lock_guard lock(mutex_);
    recorded_.LogMessages = text;
    recorded_.errorMsg = std::move(text);
    recorded_.IsDownloadComplete = true;
}

void DownloadManager::CancleDownload() {
    if (Client) Client->CancelAsync();
}

bool DownloadManager::CancelOk() const { return !Client || Client->CancelOK(); }

bool DownloadManager::GetCancellationStatus() const {
    // The client's flag is set as soon as a cancel is made, while the recorded one follows when
    // the thread ends. Asking the client silences UpdateState from the cancel on.
    if (Client) return Client->Cancelled();
    std::lock_guard lock(mutex_);
    return recorded_.IsDownloadCancelled;
}

bool DownloadManager::GetDownloadCompletionsStatus() const {
    std::lock_guard lock(mutex_);
    return recorded_.IsDownloadComplete;
}

float DownloadManager::GetCurrentProgress() const {
    std::lock_guard lock(mutex_);
    return recorded_.Progress;
}

DownloadManager::Recorded DownloadManager::State() const {
    std::lock_guard lock(mutex_);
    return recorded_;
}

void DownloadManager::UpdateState() {
    if (GetCancellationStatus()) return;
    float progress = 0;
    bool complete = false;
    std::string error;
    {
        // The lock ends before the callbacks run, so a callback may call State or start another
        // download without deadlocking on mutex_.
        std::lock_guard lock(mutex_);
        progress = recorded_.Progress;
        complete = recorded_.IsDownloadComplete;
        if (complete) error = recorded_.errorMsg;
    }
    if (!complete) {
        if (OnDownLoadProgress) OnDownLoadProgress(progress);
        return;
    }
    // Copies: the owner may drop this manager inside the callback.
    if (error.empty()) {
        if (auto done = OnDownLoadCompletedAction) done();
    } else if (auto failed = OnDownLoadFailed) {
        failed(error);
    }
}

void DownloadManager::OnProgressChanged(const OnProgressChangedEvent& e) {
    std::lock_guard lock(mutex_);
    if (recorded_.IsDownloadComplete) {
        recorded_.Progress = 100;
        return;
    }
    recorded_.Progress = static_cast<float>(e.Progress);
    if (recorded_.LogMessages.empty()) recorded_.LogMessages = "Downloading " + recorded_.DownloadFileName;
}

void DownloadManager::OnDownloadCompleted(const OnDownloadCompletedEvent& e) {
    std::lock_guard lock(mutex_);
    // Set for all three outcomes: it means the transfer has ended, not that it succeeded.
    recorded_.IsDownloadComplete = true;
    if (e.Cancelled) {
        recorded_.IsDownloadCancelled = true;
        recorded_.LogMessages = "Download was cancelled by user";
    } else if (e.error) {
        // An empty text would read as success.
        recorded_.errorMsg = e.error->empty() ? "download failed" : *e.error;
        recorded_.LogMessages = recorded_.errorMsg;
    } else {
        // Set outright, since a transfer that wrote nothing raised no progress event.
        recorded_.Progress = 100;
        recorded_.LogMessages = "Download Complete";
    }
}

}  // namespace folimo
