/*
 * Drives the cover download queue with a scripted HTTP client and checks its pacing, retries, disk
 * cache and result events. A test routes the answers for an address, queues a BookIcon through
 * Start, then moves the app on with RunFrames, RunUntil or Advance. Outcomes are read from three
 * places: the requests the client has seen, the icons collected in events, and the cache file on
 * disk. Routes go in before the frames run, since a request may leave as early as the second
 * frame.
 */
#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "net/cache/BookIconDownloader.h"
#include "net/cache/CacheFileName.h"
#include "net/cache/DownLoaderMgr.h"
#include "net/CacheQueueFixture.h"
#include "platform/files/Files.h"
#include "platform/image/ImageCodec.h"
#include "platform/image/Texture2D.h"

namespace folimo {
namespace {

using A = ScriptedHttpClient::Answer;

// One flat grey picture, four bytes per pixel. JPEG is lossy, so the tests tell covers apart by
// their size and not by their pixels.
std::string Jpeg(int width, int height) {
    ImageData image{width, height, std::vector<std::uint8_t>(static_cast<std::size_t>(width) * height * 4, 180)};
    const auto bytes = EncodeJpeg(image, 90);
    return std::string(bytes.begin(), bytes.end());
}

std::filesystem::path CacheFile(const std::string& url) {
    return BookIconDownloader::CacheFolder() / (CacheFileName(url) + ".png");
}

// The size of the PNG picture a cache file holds, or 0x0.
std::pair<int, int> CachedSize(const std::string& url) {
    auto bytes = Files::ReadBytes(CacheFile(url));
    // Checks the letters of the PNG signature before decoding, so a JPEG stored unconverted under
    // the .png name gives 0x0 and fails the caller.
    const bool png = bytes && bytes->size() > 8 && (*bytes)[1] == 'P' && (*bytes)[2] == 'N' && (*bytes)[3] == 'G';
    auto image = png ? DecodeImage(*bytes) : std::nullopt;
    return image ? std::pair{image->width, image->height} : std::pair{0, 0};
}

class CoverQueue : public test::CacheQueueApp {
protected:
    BookIconDownloader& queue() { return *DownLoaderMgr::Instance().GetDownLoader<BookIconDownloader>(); }
    // Returns the queued object itself, so a test can compare it by pointer with the icon an event
    // reports.
    std::shared_ptr<BookIcon> Start(const std::string& url) {
        auto icon = std::make_shared<BookIcon>(url);
        queue().StartDownload(icon);
        return icon;
    }
};

TEST_F(CoverQueue, StartsOnePerTwoFramesFromTheSecondWithAtMostEightInFlight) {
    for (int i = 0; i < 10; ++i) {
        Route("http://s/" + std::to_string(i) + ".jpg", A::NoAnswer());
        Start("http://s/" + std::to_string(i) + ".jpg");
    }
    // started[frame - 1] is the total number of requests sent by the end of that frame.
    std::vector<std::size_t> started;
    for (int frame = 1; frame <= 24; ++frame) {
        RunFrames(1);
        started.push_back(http->requests().size());
    }
    // frame / 2 rounds down: frame 1 gives 0, frame 2 gives 1 and frame 16 gives 8. From there the
    // cap holds to frame 24, because no request is answered and no place comes free; two of the
    // ten covers stay queued.
    for (int frame = 1; frame <= 24; ++frame)
        EXPECT_EQ(started[frame - 1], std::min<std::size_t>(8, frame / 2)) << "frame " << frame;
    EXPECT_EQ(queue().downloadingIcon.size(), 8u);
    EXPECT_EQ(queue().spriteDownloadQueue.size(), 2u);
    EXPECT_TRUE(queue().loaderRuning);
}

TEST_F(CoverQueue, OneAddressQueuedTwiceIsFetchedOnceAndReportedOnce) {
    Route("http://s/a.jpg", A::Reply(200, Jpeg(40, 30)));
    auto first = Start("http://s/a.jpg");
    // A second BookIcon with the same address. Only the first object is reported, which the
    // pointer comparison below pins.
    Start("http://s/a.jpg");
    queue().StartDownload(std::make_shared<BookIcon>(""));
    queue().StartDownload(nullptr);
    ASSERT_TRUE(RunUntil([&] { return !events.loaded.empty(); }));
    // Ten more frames are room for five further starts at one per two frames, so a duplicate fetch
    // would show in the count.
    RunFrames(10);
    EXPECT_EQ(http->requests().size(), 1u);
    ASSERT_EQ(events.loaded.size(), 1u);
    EXPECT_EQ(events.loaded[0], first);
    ASSERT_NE(first->sprite, nullptr);
    EXPECT_EQ(first->sprite->texture()->width(), 40);
}

TEST_F(CoverQueue, ALoadedCoverIsCachedAsPngAndServedFromThereAfterARestart) {
    Route("http://s/a.jpg", A::Reply(200, Jpeg(40, 30)));
    Start("http://s/a.jpg");
    // Waits for the file and not for the loaded event, because the file is what the second run
    // depends on.
    ASSERT_TRUE(RunUntil([] { return CachedSize("http://s/a.jpg") == std::pair{40, 30}; }));
    Restart();
    // The new client has no routes, so the cover loaded below can only come from the cache.
    http = &rt().InstallService<HttpClient>(std::make_unique<ScriptedHttpClient>(rt()));
    // Drops what the first run recorded; otherwise the wait for a loaded event would be over at
    // once.
    events = {};
    auto& bus = BrenvikEventManager::Instance();
    bus.RegisterEventMessage(BrenvikEventName::IconOneDownloadSuccess,
                             BrenvikEventHandle::Of<&test::QueueEvents::OnLoaded>(&events));
    auto again = Start("http://s/a.jpg");
    ASSERT_TRUE(RunUntil([&] { return !events.loaded.empty(); }));
    EXPECT_TRUE(http->requests().empty());
    // The count covers download attempts, and a cache hit is not one.
    EXPECT_EQ(again->downLoadCount, 0);
    ASSERT_NE(again->sprite, nullptr);
    EXPECT_EQ(again->sprite->texture()->height(), 30);
    EXPECT_TRUE(queue().downloadingIcon.empty());
}

TEST_F(CoverQueue, ACoverIsTriedTwiceThenReportedAsFailedOnce) {
    Route("http://s/a.jpg", A::Reply(500, "no"));
    auto icon = Start("http://s/a.jpg");
    // Thirty frames leave room for a third attempt, so the count of two shows that the queue gave
    // up.
    RunFrames(30);
    EXPECT_EQ(http->requests().size(), 2u);
    ASSERT_EQ(events.failed.size(), 1u);
    EXPECT_EQ(events.failed[0], icon);
    EXPECT_EQ(icon->downLoadCount, 2);
    EXPECT_TRUE(events.loaded.empty());
    EXPECT_FALSE(Files::Exists(CacheFile("http://s/a.jpg")));
}

TEST_F(CoverQueue, TheRetryOfTheLastCoverRunsAfterThePumpStopped) {
    // Two routes for one address are used in order: the first attempt fails, the retry gets the
    // picture. The delay keeps the first request open until the pump has run out of queued items,
    // so the retry has to set it going again.
    Route("http://s/a.jpg", A::ConnectionFailure().After(6));
    Route("http://s/a.jpg", A::Reply(200, Jpeg(8, 8)));
    auto icon = Start("http://s/a.jpg");
    RunFrames(4);
    EXPECT_FALSE(queue().loaderRuning);  // the only item is in flight
    ASSERT_TRUE(RunUntil([&] { return !events.loaded.empty(); }, 60));
    // The successful attempt counts as well: one failure and one success make 2.
    EXPECT_EQ(icon->downLoadCount, 2);
}

TEST_F(CoverQueue, AnUndecodableCacheFileIsReplacedByADownload) {
    ASSERT_TRUE(Files::CreateDirectories(BookIconDownloader::CacheFolder()));
    ASSERT_TRUE(Files::WriteText(CacheFile("http://s/a.jpg"), "not a picture"));
    Route("http://s/a.jpg", A::Reply(200, Jpeg(12, 10)));
    Start("http://s/a.jpg");
    ASSERT_TRUE(RunUntil([] { return CachedSize("http://s/a.jpg") == std::pair{12, 10}; }));
    EXPECT_EQ(http->requests().size(), 1u);
    // The unreadable file leads to no event of its own; the icon is reported once, after the
    // download.
    EXPECT_EQ(events.loaded.size(), 1u);
    EXPECT_TRUE(queue().downloadingIcon.empty());
}

// The two addresses differ only in their folder, so a cache name built from x.jpg alone would make
// them overwrite each other. The different picture sizes show which cover each file holds.
TEST_F(CoverQueue, AddressesSharingAFileNameGetTheirOwnCacheFiles) {
    Route("http://s/a/x.jpg", A::Reply(200, Jpeg(10, 10)));
    Route("http://s/b/x.jpg", A::Reply(200, Jpeg(20, 20)));
    Start("http://s/a/x.jpg");
    Start("http://s/b/x.jpg");
    ASSERT_TRUE(RunUntil([] {
        return CachedSize("http://s/a/x.jpg") == std::pair{10, 10} && CachedSize("http://s/b/x.jpg") == std::pair{20, 20};
    }));
    // Exactly two entries also means that no temporary file is left beside the covers.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(BookIconDownloader::CacheFolder()), {}), 2);
}

TEST_F(CoverQueue, AStalledCoverFailsAfterThirtySeconds) {
    Route("http://s/a.jpg", A::NoAnswer());
    auto icon = Start("http://s/a.jpg");
    // Each attempt has its own thirty seconds. At 29 s the first is still open, at 31 s it has
    // been replaced by the second, and at 62 s that one has run out too and the failure is
    // reported.
    Advance(29);
    EXPECT_EQ(http->requests().size(), 1u);
    Advance(2);  // the first attempt has failed and the second is on its way
    EXPECT_EQ(http->requests().size(), 2u);
    EXPECT_TRUE(events.failed.empty());
    Advance(31);
    ASSERT_EQ(events.failed.size(), 1u);
    EXPECT_EQ(icon->downLoadCount, 2);
}

}  // namespace
}  // namespace folimo
