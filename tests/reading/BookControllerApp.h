#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "framework/ToastSceneApp.h"
#include "framework/event/BrenvikEventManager.h"
#include "framework/event/CommonEventParams.h"
#include "framework/event/UIEventParams.h"
#include "framework/records/PictureBooks.h"
#include "reading/controller/BrenvikBook.h"
#include "reading/installer/QuarnBookDownloader.h"
#include "support/HostBridgeDouble.h"

namespace folimo::test {

// An installer whose transfer is whatever the test says; what the controller asks of it is
// written to a shared trace ("poll A", "start A", "pause A", ...).
class InstallerDouble : public QuarnBookDownloader {
public:
    InstallerDouble(const std::shared_ptr<PictureBooks>& book, std::vector<std::string>& trace)
        : QuarnBookDownloader(book), trace_(trace) {}

    bool updating = false;
    bool completed = false;
    bool holdsFile = false;  // a paused transfer's worker has not let go yet
    bool leaveOnNextPoll = false;

    void UpdatePlayer() override { Begin(); }
    void UpdateBook(bool) override { Begin(); }
    void DownloadMirelBook(bool) override { Begin(); }
    bool IsCompleted() const override { return completed; }
    bool IsUpdating() const override { return updating; }
    bool IsCancelOk() const override { return !holdsFile; }
    void UpdateDownloadManager() override {
        Trace("poll");
        if (std::exchange(leaveOnNextPoll, false)) BrenvikBook::Instance()->RemoveDownloader(this);
    }
    void PauseDownload() override { Trace("pause"); }
    void CancelDownload() override {
        Trace("cancel");
        BrenvikBook::Instance()->RemoveDownloader(this);
    }
    void Restart() override { Trace("restart"); }

private:
    // As a real transfer does: the installer lists itself when it starts.
    void Begin() {
        Trace("start");
        if (auto book = book_.lock()) BrenvikBook::Instance()->AddDownloader(book->_downloader);
    }
    void Trace(std::string_view what) { trace_.push_back(std::string(what) + " " + BookCode()); }

    std::vector<std::string>& trace_;
};

// The app's scene with a host double, books whose installers are doubles, and a record of
// the bus events the book controller sends.
class BookControllerApp : public ToastSceneApp {
protected:
    BookControllerApp() {
        controller().SetSdkLogicImplement(&host);
        for (std::string_view name : kWatched)
            BrenvikEventManager::Instance().RegisterEventMessage(
                name, BrenvikEventHandle::Anonymous([this, name](const EventParamsPtr& p) { Record(name, p); }));
    }
    ~BookControllerApp() override {
        if (BrenvikBook* book = BrenvikBook::Instance()) book->SetSdkLogicImplement(nullptr);
    }

    static BrenvikBook& controller() { return *BrenvikBook::Instance(); }

    std::shared_ptr<PictureBooks> Book(const std::string& code, int bookType = PictureBooks::BOOK_TYPE_BRENVIK) {
        auto book = std::make_shared<PictureBooks>();
        book->bookCode = code;
        book->bookName = "Book " + code;
        book->bookType = bookType;
        book->_downloader = std::make_shared<InstallerDouble>(book, trace);
        return book;
    }
    static InstallerDouble& Installer(const std::shared_ptr<PictureBooks>& book) {
        return static_cast<InstallerDouble&>(*book->_downloader);
    }
    static std::shared_ptr<DownloadInfo> Job(std::shared_ptr<PictureBooks> book,
                                             std::int32_t route = DownloadInfo::downloadTypeBV) {
        auto job = std::make_shared<DownloadInfo>();
        job->bookItemData = std::move(book);
        job->downloadType = route;
        return job;
    }
    // The codes of the queued jobs, in queue order.
    static std::vector<std::string> Queue() {
        std::vector<std::string> codes;
        for (const auto& job : controller().downloadQueue) codes.push_back(job->bookItemData->bookCode.value_or(""));
        return codes;
    }
    // Every event of that name: its text, or its dictionary as "key=value;...", or "".
    std::vector<std::string> Sent(std::string_view name) const {
        std::vector<std::string> out;
        for (const auto& [n, text] : events)
            if (n == name) out.push_back(text);
        return out;
    }
    // The trace entries that start with prefix.
    std::vector<std::string> Traced(std::string_view prefix) const {
        std::vector<std::string> out;
        for (const auto& line : trace)
            if (line.starts_with(prefix)) out.push_back(line);
        return out;
    }

    HostBridgeDouble host;
    std::vector<std::string> trace;
    std::vector<std::pair<std::string, std::string>> events;

private:
    static constexpr std::string_view kWatched[] = {
        "BookItemShowQueuing", "BookItemDownloadError", "DownloadEnd", "NetworkUnavailable", "HideDownload",
        "totalMemory", "AvailableMemory", "ShareEnd", "AppInBack", "AppComeBack", "openUI", "FeedToRead"};

    void Record(std::string_view name, const EventParamsPtr& p) {
        std::string text;
        if (auto* s = dynamic_cast<const CommonStringDataEventParams*>(p.get())) text = s->strData;
        if (auto* b = dynamic_cast<const CommonBoolDataEventParams*>(p.get())) text = b->boolData ? "true" : "false";
        if (auto* d = dynamic_cast<const CommonDictDataEventParams*>(p.get()))
            for (const auto& [k, v] : d->dictData) text += k + "=" + v + ";";
        if (auto* o = dynamic_cast<const OpenUIEventParams*>(p.get())) text = o->UIName();
        events.emplace_back(name, text);
    }
};

}  // namespace folimo::test
