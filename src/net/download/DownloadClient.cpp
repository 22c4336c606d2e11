/*
 * Fetches one URL into one file on a thread of its own and continues a partial file where the
 * server allows it. Transfer makes one request, and a second from nothing when the server cannot
 * continue the partial. During a request OnHead decides whether to append or truncate and opens
 * the file, then OnChunk collects the body in _Buffer, and WriteBuffer hands full pieces to the
 * stream and raises progress. The counters and flags are atomics because the owner reads them from
 * another thread. Handlers belong on the events before StartDownloadAsync, or early reports are
 * missed.
 */
#include "net/download/DownloadClient.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <charconv>
#include <utility>
#include <cstring>

#include <sys/stat.h>

#include "platform/files/Files.h"
#include "platform/http/HttpStreamClient.h"
#include "platform/runtime/Log.h"
#include "platform/runtime/Runtime.h"

namespace folimo::Trelk::Utils {

namespace fs = std::filesystem;

namespace {
constexpr double kDefaultTimeoutSeconds = 30;

// The whole text must be one non-negative number: "12x", "-1", an empty text and an overflowing
// value all give none.
std::optional<std::int64_t> Number(std::string_view text) {
    std::int64_t value = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc() || end != text.data() + text.size() || value < 0) return std::nullopt;
    return value;
}

// "bytes A-B/N": A. "bytes */N": N (what a refused range reports).
std::optional<std::int64_t> RangeFirst(const HttpStreamHead& head) {
    const auto range = head.headers.Find("Content-Range");
    if (!range || !range->starts_with("bytes ")) return std::nullopt;
    const std::string_view value = std::string_view(*range).substr(6);
    return Number(value.substr(0, value.find('-')));
}
std::optional<std::int64_t> RefusedRangeTotal(const HttpStreamHead& head) {
    const auto range = head.headers.Find("Content-Range");
    if (!range || !range->starts_with("bytes */")) return std::nullopt;
    return Number(std::string_view(*range).substr(8));
}

// Truncates rather than rounds, so 999 of 1000 bytes gives 99. An unknown total arrives as -1 and
// gives 0 like an empty one, and the clamp holds a count beyond the declared total at 100.
std::int32_t Percent(std::int64_t received, std::int64_t total) {
    if (total <= 0) return 0;
    const float percent = static_cast<float>(received) / static_cast<float>(total) * 100.0f;
    return static_cast<std::int32_t>(std::clamp(percent, 0.0f, 100.0f));
}

// Reads errno, so it has to be called straight after the call that failed.
std::string SystemError(std::string_view what) { return std::string(what) + ": " + std::strerror(errno); }
}  // namespace

DownloadClient::DownloadClient(std::string url, fs::path DownloadLocation, DownloadMode mode, bool DownloadAnyway)
    : DownloadClient(std::move(url), std::move(DownloadLocation), mode, DownloadAnyway,
                     std::vector<std::uint8_t>(kBufferBytes)) {}

DownloadClient::DownloadClient(std::string url, fs::path DownloadLocation, DownloadMode mode, bool DownloadAnyway,
                               std::vector<std::uint8_t> Buffer)
    : _url(std::move(url)),
      _downloadLocation(std::move(DownloadLocation)),
      _mode(mode),
      _Buffer(std::move(Buffer)),
      _DownloadAnyway(DownloadAnyway),
      http_(Runtime::Require().Service<HttpStreamClient>()),
      timeoutSeconds_(Runtime::Require().settings().GetDouble("download_timeout_seconds", kDefaultTimeoutSeconds)) {
    // With an empty buffer OnChunk would copy 0 bytes per pass and never get through its chunk.
    if (_Buffer.empty()) _Buffer.resize(kBufferBytes);
}

// The thread works on this object's fields, so it must end before they go. An event handler must
// not destroy the client, since the thread would then be joining itself.
DownloadClient::~DownloadClient() {
    cts = true;
    if (AsyncThread.joinable()) AsyncThread.join();
}

void DownloadClient::StartDownloadAsync() {
    if (!threadExit) return;
    // A finished thread stays joinable, and assigning over a joinable std::thread ends the
    // process. The join also waits for completion handlers, which run after threadExit is set, so
    // such a handler must not call this.
    if (AsyncThread.joinable()) AsyncThread.join();
    cts = false;
    // Cleared here rather than on the thread, so a cancel right after the start sees it running.
    threadExit = false;
    AsyncThread = std::thread([this] { Transfer(); });
}

void DownloadClient::CancelAsync() {
    // With nothing running the cancel counts as done at once; otherwise this stores false until
    // Transfer ends.
    cancelOk = threadExit.load();
    // The transfer ends itself at its next check; its streams stay its own.
    cts = true;
    // Marks the stop as the user's, which cts alone does not: the destructor raises cts too.
    _Cancelled = true;
}

void DownloadClient::Transfer() {
    Outcome outcome = Request(false);
    if (outcome.next == Next::StartAgain) {
        // A partial that the server cannot continue: start from nothing once more.
        std::error_code ec;
        // Both go before the second request, so if that one fails before its head arrives, the
        // next start does not resume the refused partial.
        fs::remove(_downloadLocation, ec);
        PartialRecord::Remove(_downloadLocation);
        outcome = Request(true);
        if (outcome.next == Next::StartAgain) outcome.failure = "the server refused the whole file";
    }
    // A failed or cancelled transfer keeps its record, from which the next start takes the address
    // check and the If-Range validator.
    if (!outcome.failure && !_Cancelled) PartialRecord::Remove(_downloadLocation);
    _isbusy = false;
    // threadExit before cancelOk: a cancel that reads threadExit as false is then followed by this store.
    threadExit = true;
    cancelOk = true;
    OnDownloadCompletedEvent done;
    done.Cancelled = _Cancelled;
    // The file's name says which download failed; it is one plain segment, never a path.
    if (!done.Cancelled && outcome.failure) done.error = _downloadLocation.filename().string() + ": " + *outcome.failure;
    // Raised last, so a handler that asks CancelOK already finds the transfer over.
    DownloadCompletedEvent.Raise(done);
}

DownloadClient::Outcome DownloadClient::Request(bool fresh) {
    Attempt attempt;
    const std::string address = PartialRecord::AddressOf(_url);
    const auto kept = PartialRecord::Read(_downloadLocation);
    if (!fresh && Files::Exists(_downloadLocation)) {
        // A partial of another address is no part of this file.
        if (!kept || kept->address == address) {
            // The length on disk is the resume position. A partial without a record is resumed
            // too, only without If-Range; one of another address leaves resumed false, and OnHead
            // then truncates it.
            if (auto length = Files::Length(_downloadLocation)) {
                attempt.resumed = true;
                attempt.resumedLength = static_cast<std::int64_t>(*length);
            }
        }
    }

    HttpStreamRequest request;
    request.url = _url;
    request.connectTimeoutSeconds = timeoutSeconds_;
    request.readTimeoutSeconds = timeoutSeconds_;
    request.abort = &cts;
    if (attempt.resumed) {
        request.headers.Add("Range", "bytes=" + std::to_string(attempt.resumedLength) + "-");
        // With 500 bytes kept the range is "bytes=500-". If-Range makes the server send the whole
        // file with status 200 when it has changed, instead of a rest that belongs to other
        // content.
        if (kept && !kept->Validator().empty()) request.headers.Add("If-Range", kept->Validator());
    }
    const HttpStreamResult result =
        http_.Perform(request, {[&](const HttpStreamHead& head) { return OnHead(attempt, head); },
                                [&](std::span<const std::uint8_t> chunk) { return OnChunk(attempt, chunk); }});
    if (attempt.file) {
        // What arrived before an end of any kind stays, so the next try resumes after it.
        if (attempt.buffered > 0 && !attempt.failure) WriteBuffer(attempt);
        // Closing flushes fileBuffer_, so a full disk may show only here.
        if (std::fclose(attempt.file) != 0 && !attempt.failure) attempt.failure = SystemError("cannot write");
    }

    if (_Cancelled || result.aborted) return {Next::Done, std::string(HttpOperation::kAborted)};
    // The callbacks' own verdicts come before result.result, so the reason one of them gave for
    // stopping is the one reported.
    if (attempt.failure) return {Next::Done, attempt.failure};
    if (attempt.startAgain) return {Next::StartAgain, {}};
    if (attempt.resumed && result.head.status == 416) {
        // The range began at or past the end: the file is complete only when it has exactly the server's length.
        if (RefusedRangeTotal(result.head) == attempt.resumedLength) {
            BytesDownloaded = TotalBytesToDownload = attempt.resumedLength;
            return {Next::Done, {}};
        }
        return {Next::StartAgain, {}};
    }
    if (result.result != HttpResult::Success) return {Next::Done, result.error.empty() ? "download failed" : result.error};
    if (attempt.completeUntouched) return {Next::Done, {}};
    if (BytesDownloaded != TotalBytesToDownload) return {Next::Done, std::string("file length wrong")};
    return {Next::Done, {}};
}

bool DownloadClient::OnHead(Attempt& attempt, const HttpStreamHead& head) {
    // Refused before the file is opened, so the body of an error answer neither truncates the
    // partial nor ends up in it.
    if (head.status < 200 || head.status >= 300) {
        attempt.failure = "HTTP status " + std::to_string(head.status);
        return false;
    }
    const bool appending = attempt.resumed && head.status == 206;
    // A part that does not continue the file would corrupt it.
    if (appending && RangeFirst(head) != attempt.resumedLength) {
        attempt.startAgain = true;
        return false;
    }
    const std::int64_t length = head.contentLength;
    // Returns ahead of fopen, whose "w" mode would empty the file already there.
    if (length == 0 && _DownloadAnyway) {
        attempt.completeUntouched = true;
        return false;
    }
    // A 200 answer to a range request carries the whole file, so it must truncate; appending would
    // put it behind the old partial.
    attempt.file = std::fopen(_downloadLocation.c_str(), appending ? "abe" : "wbe");
    if (!attempt.file) {
        attempt.failure = SystemError("cannot open");
        return false;
    }
    // Pieces are small; the file takes them in large writes.
    std::setvbuf(attempt.file, fileBuffer_.data(), _IOFBF, fileBuffer_.size());
    // Written before the first body byte, so a transfer killed midway still leaves the next one
    // its validator.
    PartialRecord record{PartialRecord::AddressOf(_url), head.headers.Find("ETag").value_or(""),
                         head.headers.Find("Last-Modified").value_or("")};
    if (!record.Write(_downloadLocation)) PlatformLog::Warning("a resume of this download will not check the file");

    struct stat st {};
    const std::int64_t onDisk = ::fstat(::fileno(attempt.file), &st) == 0 ? static_cast<std::int64_t>(st.st_size) : 0;
    // The length of a 206 answer covers only the rest: 400 bytes kept and 600 announced make a
    // total of 1000.
    TotalBytesToDownload = length < 0 ? -1 : (appending ? attempt.resumedLength : 0) + length;
    // Measured after opening: 0 for a truncated file, the kept bytes for an appended one.
    // TotalBytesThisSession leaves those kept bytes out.
    BytesDownloaded = onDisk;
    TotalBytesThisSession = 0;
    return true;
}

bool DownloadClient::OnChunk(Attempt& attempt, std::span<const std::uint8_t> chunk) {
    while (!chunk.empty()) {
        // Checked before each piece, not once per chunk. What is already in _Buffer is still
        // written by Request.
        if (_Cancelled) return false;
        // With 3000 of 4096 bytes filled, a chunk of 5000 first gives 1096, which triggers a
        // write, and the other 3904 wait in the buffer.
        const std::size_t n = std::min(chunk.size(), _Buffer.size() - attempt.buffered);
        std::memcpy(_Buffer.data() + attempt.buffered, chunk.data(), n);
        attempt.buffered += n;
        chunk = chunk.subspan(n);
        if (attempt.buffered == _Buffer.size() && !WriteBuffer(attempt)) return false;
    }
    return true;
}

// Also called by Request for the last, partly filled buffer: a body of 10000 bytes makes two
// writes of 4096 and one of 1808.
bool DownloadClient::WriteBuffer(Attempt& attempt) {
    _isbusy = true;
    if (std::fwrite(_Buffer.data(), 1, attempt.buffered, attempt.file) != attempt.buffered) {
        attempt.failure = SystemError("cannot write");
        return false;
    }
    // Emptied only after a successful write. After a failed one attempt.failure keeps Request from
    // writing the same bytes again.
    const auto piece = static_cast<std::int64_t>(std::exchange(attempt.buffered, 0));
    BytesRead = static_cast<std::int32_t>(piece);
    BytesDownloaded += piece;
    TotalBytesThisSession += piece;
    RaiseProgress();
    return true;
}

// Handlers run here on the transfer's thread between two writes, so a slow one holds up the
// download.
void DownloadClient::RaiseProgress() {
    OnProgressChangedEvent e;
    e.BytesReceived = BytesDownloaded;
    e.TotalBytesToReceive = TotalBytesToDownload;
    e.TotalBytesThisSession = TotalBytesThisSession;
    e.Progress = Percent(e.BytesReceived, e.TotalBytesToReceive);
    ProgressChangedEvent.Raise(e);
}

}  // namespace folimo::Trelk::Utils
