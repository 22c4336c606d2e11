#pragma once

#include <string>

namespace folimo {

class HostService;
struct MirelBook;

// The iOS face's request and message ids that the simulated host serves.
struct IosIds {
    static constexpr int kDownload = 10001;
    static constexpr int kRead = 10002;
    static constexpr int kReadEnd = 10004;
    static constexpr int kIsDownloaded = 10005;
    static constexpr int kDelete = 10006;
    static constexpr int kDeviceSize = 10008;
    static constexpr int kLogEvent = 10009;
    static constexpr int kDecompress = 10016;
    static constexpr int kShare = 10020;
    static constexpr int kCurrentPage = 10021;
};

// How the simulated host answers the face that asked: named callbacks on Android, numbered
// messages on iOS. Every answer is posted, so it arrives a frame later at the soonest; the
// unpack answers come from a worker thread.
class HostFace {
public:
    explicit HostFace(HostService& host) : host_(host) {}
    virtual ~HostFace() = default;

    virtual void UnpackStarted(const std::string& code) = 0;
    virtual void UnpackEnded(const std::string& code, bool ok) = 0;
    virtual void ReaderOpened(const std::string& code, bool ok) = 0;
    virtual void PageShown(const MirelBook& book, int page) = 0;
    virtual void BackAsked(const MirelBook& book) = 0;
    virtual void ContinueChosen(const MirelBook& book) = 0;
    virtual void QuitChosen(const MirelBook& book, double seconds) = 0;
    virtual void Paused(const MirelBook& book) = 0;
    virtual void Played(const MirelBook& book) = 0;
    virtual void ModeSwitched(const MirelBook& book, bool automatic) = 0;
    // The last page was turned: the reading time, then the end of the book.
    virtual void Completed(const MirelBook& book, double seconds) = 0;
    virtual void Shared(bool ok) = 0;

protected:
    HostService& host_;
};

// Callbacks by method name with at most one text; seconds in whole seconds.
class AndroidFace final : public HostFace {
public:
    using HostFace::HostFace;
    void UnpackStarted(const std::string& code) override;
    void UnpackEnded(const std::string& code, bool ok) override;
    void ReaderOpened(const std::string& code, bool ok) override;
    void PageShown(const MirelBook& book, int page) override;
    void BackAsked(const MirelBook& book) override;
    void ContinueChosen(const MirelBook& book) override;
    void QuitChosen(const MirelBook& book, double seconds) override;
    void Paused(const MirelBook& book) override;
    void Played(const MirelBook& book) override;
    void ModeSwitched(const MirelBook& book, bool automatic) override;
    void Completed(const MirelBook& book, double seconds) override;
    void Shared(bool ok) override;
};

// Messages with a JSON object of texts; seconds with one decimal. The reader's analytics
// go as message 10009 with the book's name.
class IosFace final : public HostFace {
public:
    using HostFace::HostFace;
    void UnpackStarted(const std::string&) override {}
    void UnpackEnded(const std::string& code, bool ok) override;
    void ReaderOpened(const std::string& code, bool ok) override;
    void PageShown(const MirelBook& book, int page) override;
    void BackAsked(const MirelBook&) override {}
    void ContinueChosen(const MirelBook& book) override;
    void QuitChosen(const MirelBook& book, double seconds) override;
    void Paused(const MirelBook& book) override;
    void Played(const MirelBook&) override {}
    void ModeSwitched(const MirelBook& book, bool automatic) override;
    void Completed(const MirelBook& book, double seconds) override;
    void Shared(bool ok) override;

private:
    void Analytics(const MirelBook& book, const char* eventId, const char* key = nullptr, std::string value = {});
};

// Reading seconds as each face reports them: whole ("42"), or with one decimal ("12.7").
std::string WholeSeconds(double seconds);
std::string TenthSeconds(double seconds);

}  // namespace folimo
