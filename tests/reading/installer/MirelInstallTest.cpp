#include <gtest/gtest.h>

#include "framework/event/BrenvikEventManager.h"
#include "framework/event/BrenvikEventName.h"
#include "net/catalogue/LoadBookDataMgr.h"
#include "platform/files/Files.h"
#include "reading/bridge/BridgeAnswers.h"
#include "reading/installer/InstallerApp.h"

using namespace folimo;
using namespace folimo::test;

namespace {

class MirelInstall : public InstallerApp {
protected:
    static constexpr const char* kUrl = "https://books.test/files/books/MB1001.zip";
    static constexpr const char* kDecompress = "Decompress(Book MB1001,MB1001)";

    std::shared_ptr<PictureBooks> book = MirelBook("MB1001", kUrl);
    const std::string archive = ArchiveBytes({{"book.json", "{}"}});

    bool HostAsked() const { return std::count(host.calls.begin(), host.calls.end(), kDecompress) > 0; }
    std::size_t ZeroOneCount() const {
        const auto shown = Events("BookItemShowProgress");
        return static_cast<std::size_t>(std::count(shown.begin(), shown.end(), "MB1001 progress=0.01;"));
    }
};

struct HostAnswer {
    bool ok;
};
class MirelHostAnswer : public MirelInstall, public testing::WithParamInterface<HostAnswer> {};

TEST_P(MirelHostAnswer, TheCompleteArchiveGoesToTheHostWhoseAnswerDecides) {
    served->Serve(kUrl, {archive});
    Queue(book, DownloadInfo::downloadTypeMirel);
    Until([&] { return HostAsked(); }, "the host's unpack");
    EXPECT_TRUE(Files::Exists(P() / "mirelbook/MB1001.zip"));
    EXPECT_FALSE(Files::Exists(P() / "mirelbook/MB1001.zip.tmp"));
    EXPECT_EQ(Sent("StartDownload"), false) << "the host's transfer event is not sent for the app's own";

    BridgeAnswers::AnswerDecompress("MB1001", GetParam().ok);
    RunFrames(3);
    const auto& records = LoadBookDataMgr::Instance().DownloadBooks;
    if (GetParam().ok) {
        EXPECT_EQ(Events("BookItemHideLoad"), std::vector<std::string>{"MB1001 active=True;downloaded=True;"});
        EXPECT_TRUE(Installed("MB1001"));
        ASSERT_EQ(records.size(), 1u);
        EXPECT_FALSE(records[0].quarnName.has_value());
        EXPECT_EQ(ErrorCount("MB1001"), 0u);
    } else {
        EXPECT_EQ(ErrorCount("MB1001"), 1u);
        EXPECT_TRUE(Events("BookItemHideLoad").empty()) << "a failed unpack is no download";
        EXPECT_FALSE(Installed("MB1001"));
        EXPECT_TRUE(records.empty());
        EXPECT_FALSE(Files::Exists(P() / "mirelbook/MB1001.zip"));
        EXPECT_TRUE(book->isDownloadError);
    }
    EXPECT_FALSE(book->IsUnzipping);
    EXPECT_FALSE(book->_downloader->IsUpdating());
    EXPECT_TRUE(controller().downloadQueue.empty());
}
INSTANTIATE_TEST_SUITE_P(Answers, MirelHostAnswer, testing::Values(HostAnswer{true}, HostAnswer{false}),
                         [](const auto& info) { return info.param.ok ? std::string("Unpacked") : std::string("Refused"); });

TEST_F(MirelInstall, ACompletedTransferWithoutItsFileIsAnError) {
    served->Serve(kUrl, {""});  // an empty answer: complete, and no file written
    Queue(book, DownloadInfo::downloadTypeMirel);
    Until([&] { return Failed("MB1001"); }, "the error");
    EXPECT_FALSE(HostAsked());
    EXPECT_FALSE(book->IsUnzipping);
    EXPECT_FALSE(book->_downloader->IsUpdating());
}

TEST_F(MirelInstall, ALostNetworkIsOneErrorAndARestartResumesWithoutANewBar) {
    served->Serve(kUrl, {archive, 200, -1, static_cast<std::int64_t>(archive.size() / 2)});
    Queue(book, DownloadInfo::downloadTypeMirel);
    Until([&] { return served->Holding(kUrl); }, "the transfer");
    BrenvikEventManager::Instance().SendEventMessage(BrenvikEventName::NetworkUnavailable,
                                                     std::make_shared<BaseEventParams>());
    RunFrames(10);
    EXPECT_EQ(ErrorCount("MB1001"), 1u);
    EXPECT_TRUE(book->isDownloadError);
    BrenvikEventManager::Instance().SendEventMessage(BrenvikEventName::NetworkUnavailable,
                                                     std::make_shared<BaseEventParams>());
    Until([&] { return book->_downloader->IsCancelOk(); }, "the cancelled transfer's end");
    EXPECT_EQ(ErrorCount("MB1001"), 1u) << "a paused installer hears no more of the network";

    served->Release(kUrl);
    book->_downloader->Restart();
    Until([&] { return HostAsked(); }, "the resumed transfer");
    EXPECT_FALSE(book->isDownloadError);
    EXPECT_EQ(ZeroOneCount(), 1u) << "a restart keeps the bar where it was";
    EXPECT_TRUE(served->Requests().back().starts_with(std::string(kUrl) + " from ")) << served->Requests().back();
    BridgeAnswers::AnswerDecompress("MB1001", true);
    RunFrames(3);
    EXPECT_TRUE(Installed("MB1001"));
}

}  // namespace
