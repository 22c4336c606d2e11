/*
 * Answers the app's host requests inside the process. Named methods come in through Invoke and
 * numbered requests through SendIosRequest; both use the same shelf, storage and reader helpers
 * and differ in the face that carries the answers. Unpacking runs on a worker and is tracked in
 * unpacking_ under unpackingMutex_, and its result arrives through the face after the request has
 * returned. The destructor waits for that set to empty, because the workers use the shelf and the
 * faces.
 */
#include "platform/host/sim/SimulatedHost.h"

#include <charconv>
#include <cstdio>
#include <system_error>

#include <nlohmann/json.hpp>

#include "platform/device/InstallId.h"
#include "platform/files/Files.h"
#include "platform/host/sim/ReaderStandIn.h"
#include "platform/zip/ZipLimits.h"

namespace folimo {

namespace {
// Checks the index, so callers can ask for an argument that a short list does not have.
const std::string* TextAt(const std::vector<HostValue>& args, std::size_t i) {
    return i < args.size() ? args[i].text() : nullptr;
}

// A missing key reads as an empty string.
std::string ValueOf(const HostService::IosRequest& values, const std::string& key) {
    auto it = values.find(key);
    return it == values.end() ? std::string() : it->second;
}

// Counts in units of 1024^3 bytes: 13421772800 gives "12.5GB".
std::string GigabyteText(std::uintmax_t bytes) {
    char text[32];
    std::snprintf(text, sizeof text, "%.1fGB", static_cast<double>(bytes) / (1024.0 * 1024.0 * 1024.0));
    return text;
}

std::string Json(const nlohmann::ordered_json& object) { return object.dump(); }
}  // namespace

SimulatedHost::SimulatedHost(Runtime& rt) : rt_(rt), shelf_(rt.persistentDataPath()) {}

SimulatedHost::~SimulatedHost() {
    std::unique_lock lock(unpackingMutex_);
    // Waiting gives up the lock, so workers can erase their codes; the condition also covers
    // workers that finished before the wait began.
    unpacked_.wait(lock, [this] { return unpacking_.empty(); });
    // The reader holds a pointer to one of this host's faces, so it has to go before they do.
    if (ReaderStandIn* open = reader_.get()) Node::Destroy(open->node());
}

bool SimulatedHost::HasClass(const std::string& className) const {
    // The empty check keeps an empty name from matching a setting that is not configured.
    return !className.empty() && className == rt_.settings().GetString("host_bridge_class");
}

std::string SimulatedHost::FreeStorageText() const {
    if (auto configured = rt_.settings().GetString("host_free_storage"); !configured.empty()) return configured;
    std::error_code ec;
    const auto space = std::filesystem::space(rt_.persistentDataPath(), ec);
    // Counts the space open to ordinary processes, which can be less than what is free on the
    // disk. A failed query reads as "0.0GB".
    return GigabyteText(ec ? 0 : space.available);
}

std::string SimulatedHost::TotalStorageText() const {
    std::error_code ec;
    const auto space = std::filesystem::space(rt_.persistentDataPath(), ec);
    return GigabyteText(ec ? 0 : space.capacity);
}

HostValue SimulatedHost::Invoke(std::string_view method, const std::vector<HostValue>& args) {
    const std::string* first = TextAt(args, 0);
    const std::string code = first ? *first : std::string();
    // The arguments of "init" hold the reader secret: they are looked at, never kept or logged.
    if (method == "init") {
        PlatformLog::Info(TextAt(args, 1) ? "host: reader client started" : "host: init without a secret");
        return {};
    }
    if (method == "register") {
        SetReceiverName(code);
        return {};
    }
    // Accepted without effect, so that it does not end in the unknown-method warning below.
    if (method == "setLogger") return {};
    if (method == "checkIsDownloaded") return shelf_.Find(code).has_value();
    if (method == "getAvailableMemorySize") return FreeStorageText();
    if (method == "getTotalMemorySize") return TotalStorageText();
    if (method == "getDeviceUUID") return LoadOrCreateInstallId(rt_.persistentDataPath());
    if (method == "decompressionMirelBook") {
        Unpack(code, android_);
        return {};
    }
    if (method == "deleteBook") {
        shelf_.Remove(code);
        return {};
    }
    if (method == "startReaderTo") {
        const auto page = args.size() > 2 ? args[2].integer() : std::nullopt;
        // Without an integer third argument the reader starts on page 1; Open clamps a page
        // outside the book.
        StartReader(code, page.value_or(1), android_);
        return {};
    }
    if (method == "share") {
        Share(code, android_);
        return {};
    }
    if (method == "initExperiment") return {};
    if (method == "getExperimentVariant") {
        // The answer goes out as a callback, and the call itself returns an empty value.
        PostCallback("onExperimentVariant", Json({{"value", rt_.settings().GetString("host_experiment_variant")}}));
        return {};
    }
    if (method == "startDownload") {
        PlatformLog::Warning("host: this host does not download books itself");
        return {};
    }
    PlatformLog::Warning("host: no method " + std::string(method));
    return {};
}

void SimulatedHost::SendIosRequest(int id, const IosRequest& values) {
    const std::string code = ValueOf(values, "bookCode");
    switch (id) {
        case IosIds::kRead: {
            const std::string pageText = ValueOf(values, "page");
            int page = 1;
            // Text without leading digits, or a number too large for int, leaves page at 1; "7abc"
            // gives 7.
            std::from_chars(pageText.data(), pageText.data() + pageText.size(), page);
            return StartReader(code, page, ios_);
        }
        case IosIds::kDecompress: return Unpack(code, ios_);
        case IosIds::kDeviceSize:
            return PostMessage(IosIds::kDeviceSize, Json({{"total", TotalStorageText()}, {"surplus", FreeStorageText()}}));
        case IosIds::kDelete:
            return PostMessage(IosIds::kDelete, Json({{"code", shelf_.Remove(code) ? "200" : "500"}}));
        case IosIds::kIsDownloaded:
            // The "code" says that the request was handled; whether the book is there is told by
            // "isDownload".
            return PostMessage(IosIds::kIsDownloaded,
                               Json({{"code", "200"}, {"bookCode", code}, {"isDownload", shelf_.Find(code) ? "1" : "0"}}));
        case IosIds::kShare: return Share(ValueOf(values, "content"), ios_);
        case IosIds::kDownload: PlatformLog::Warning("host: this host does not download books itself"); return;
        default: PlatformLog::Warning("host: no request " + std::to_string(id)); return;
    }
}

void SimulatedHost::Unpack(const std::string& code, HostFace& face) {
    // Reported before the checks, so a refused code or a duplicate also gets a start followed by a
    // failed end.
    face.UnpackStarted(code);
    if (!Files::IsSafeSegment(code)) {
        PlatformLog::Error("host unpack refused: the book code is not a plain name");
        return face.UnpackEnded(code, false);
    }
    {
        std::lock_guard lock(unpackingMutex_);
        // Two unpacks of one code would share a staging folder and delete each other's files, so
        // the second is turned away.
        if (!unpacking_.insert(code).second) {
            PlatformLog::Warning("host: " + code + " is being unpacked already");
            face.UnpackEnded(code, false);
            return;
        }
    }
    const ZipLimits limits = ZipLimits::FromSettings(rt_.settings());
    // The limits are copied, since this function returns before the worker is done. The face is a
    // member of this host, which the destructor keeps alive until the work ends.
    auto work = [this, code, limits, &face] {
        // Runs without the lock, so a long unpack does not hold up requests for other codes.
        const bool ok = shelf_.Install(code, limits);
        // Under the lock, so the host outlives the answer and the code is free when it arrives.
        std::lock_guard lock(unpackingMutex_);
        unpacking_.erase(code);
        // The mutex is held and not recursive, so nothing that this call runs on the same thread
        // may call Unpack.
        face.UnpackEnded(code, ok);
        // Signalled before the lock is released; otherwise the destructor could finish and take
        // the condition variable with it first.
        unpacked_.notify_all();
    };
    if (!rt_.Workers().Post(work)) {
        std::lock_guard lock(unpackingMutex_);
        // No worker will erase the code now, and leaving it would keep the destructor waiting
        // forever.
        unpacking_.erase(code);
    }
}

void SimulatedHost::StartReader(const std::string& code, int page, HostFace& face) {
    auto book = shelf_.Find(code);
    if (!book) {
        // A code that is not a plain name is kept out of the log.
        PlatformLog::Warning("host: no installed book " + (Files::IsSafeSegment(code) ? code : std::string("(bad code)")));
        return face.ReaderOpened(code, false);
    }
    // One reader at a time: a new one replaces what is open.
    if (ReaderStandIn* open = reader_.get()) Node::Destroy(open->node());
    // Reported before Open, which already reports the first page, so the app hears of the opening
    // first.
    face.ReaderOpened(code, true);
    reader_ = ReaderStandIn::Open(std::move(*book), page, face);
}

// Logs only the length of the text, and reports success at once because there is no sheet to wait
// for.
void SimulatedHost::Share(const std::string& text, HostFace& face) {
    PlatformLog::Info("host: share sheet with " + std::to_string(text.size()) + " bytes of text");
    face.Shared(true);
}

}  // namespace folimo
