/*
 * Feeds addresses to the audio downloader and checks that sounds are fetched singly, retried once,
 * cached on disk and reported by event. Scripted replies decide how each fetch ends, while the
 * fixture records requested addresses and success events for comparison with the order of
 * starting. Work goes on while frames run, so a test starts its items and waits until loaderRuning
 * is false before it looks at requests, events or files.
 */
#include "folimo/BuildPaths.h"

#include <string>
#include <vector>

#include "net/cache/AudioDownloader.h"
#include "net/cache/DownLoaderMgr.h"
#include "net/CacheQueueFixture.h"
#include "platform/audio/AudioClip.h"
#include "platform/files/Files.h"

namespace folimo {
namespace {

using A = ScriptedHttpClient::Answer;

// An unreadable fixture gives an empty string and no error of its own, so replies built from it
// would have an empty body.
std::string Beep() {
    auto bytes = Files::ReadBytes(std::string(FOLIMO_TEST_FIXTURES) + "/sound/Beep.wav");
    return bytes ? std::string(bytes->begin(), bytes->end()) : std::string();
}

class AudioQueue : public test::CacheQueueApp {
protected:
    AudioDownloader& queue() { return *DownLoaderMgr::Instance().GetDownLoader<AudioDownloader>(); }
    // Returns the same shared item that the queue works on, so a test can read its fileName or
    // downLoadCount after the download.
    std::shared_ptr<AudioClipData> Start(const std::string& url, AudioType type = AudioType::MPEG) {
        auto item = std::make_shared<AudioClipData>(url, type);
        queue().StartDownload(item);
        return item;
    }
    bool Idle() { return RunUntil([this] { return !queue().loaderRuning; }); }
    static std::string Url(int i) { return "http://s/guide/" + std::to_string(i) + ".mp3"; }
};

TEST_F(AudioQueue, SoundsAreFetchedOneAfterAnother) {
    std::vector<std::string> urls;
    for (int i = 0; i < 10; ++i) {
        urls.push_back(Url(i));
        Route(Url(i), A::Reply(200, Beep()).After(2));
        Start(Url(i));
    }
    std::size_t mostInFlight = 0;
    ASSERT_TRUE(RunUntil([&] {
        // Sampled before every frame. Each reply is held for 2 frames, so fetches running side by
        // side would overlap and push this above 1.
        mostInFlight = std::max(mostInFlight, http->pendingCount());
        return !queue().loaderRuning;
    }));
    EXPECT_EQ(mostInFlight, 1u);
    EXPECT_EQ(RequestedUrls(), urls);
    EXPECT_EQ(events.sounds, urls);
}

TEST_F(AudioQueue, ACachedSoundIsNeitherFetchedNorReported) {
    Route(Url(1), A::Reply(200, Beep()));
    Start(Url(1));
    ASSERT_TRUE(Idle());
    ASSERT_EQ(events.sounds.size(), 1u);
    // Requests and events are cleared so that whatever is counted below belongs to the second
    // start alone.
    http->Clear();
    events.sounds.clear();
    auto again = Start(Url(1));
    ASSERT_TRUE(Idle());
    EXPECT_TRUE(http->requests().empty());
    EXPECT_TRUE(events.sounds.empty());
    EXPECT_EQ(again->downLoadCount, 0);
}

TEST_F(AudioQueue, TheSuffixFollowsTheAudioTypeNotTheAddress) {
    // The address ends in .wav but the type is MPEG, and the cached file ends in .mp3. The check
    // with y.mp3 and WAV further down covers the opposite mix.
    Route("http://s/x.wav", A::Reply(200, Beep()));
    auto item = Start("http://s/x.wav", AudioType::MPEG);
    ASSERT_TRUE(Idle());
    EXPECT_EQ(item->fileName.size(), 64u);  // the address's SHA-256 in hex
    EXPECT_TRUE(AudioDownloader::AudioClipDownloaded(item->fileName, ".mp3"));
    EXPECT_FALSE(AudioDownloader::AudioClipDownloaded(item->fileName, ".wav"));
    EXPECT_EQ(AudioDownloader::GetSuffix(AudioClipData("http://s/y.mp3", AudioType::WAV)), ".wav");
    EXPECT_EQ(Files::ReadText(AudioDownloader::CacheFolder() / (item->fileName + ".mp3")), Beep());  // as downloaded
}

TEST_F(AudioQueue, AFirstFailureIsRefetchedBehindTheWaitingSounds) {
    // The two answers for this address are used in turn: the first request fails, the second
    // succeeds. The failed sound goes to the end of the queue, so requests run 1, 2, 3, 1 and
    // successes 2, 3, 1.
    Route(Url(1), A::ConnectionFailure());
    Route(Url(1), A::Reply(200, Beep()));
    Route(Url(2), A::Reply(200, Beep()));
    Route(Url(3), A::Reply(200, Beep()));
    for (int i = 1; i <= 3; ++i) Start(Url(i));
    ASSERT_TRUE(Idle());
    EXPECT_EQ(RequestedUrls(), (std::vector<std::string>{Url(1), Url(2), Url(3), Url(1)}));
    EXPECT_EQ(events.sounds, (std::vector<std::string>{Url(2), Url(3), Url(1)}));
}

TEST_F(AudioQueue, ASoundThatFailsTwiceLeavesNoFileAndNoEvent) {
    Route(Url(1), A::Reply(404, "missing"));
    auto item = Start(Url(1));
    ASSERT_TRUE(Idle());
    // The first fetch and a single retry make 2; after the second failure the queue gives the
    // sound up and goes idle.
    EXPECT_EQ(http->requests().size(), 2u);
    EXPECT_TRUE(events.sounds.empty());
    EXPECT_FALSE(AudioDownloader::AudioClipDownloaded(item->fileName, ".mp3"));
}

TEST_F(AudioQueue, ReadingAClipGivesItOnlyWhenCached) {
    Route(Url(1), A::Reply(200, Beep()));
    auto item = Start(Url(1));
    ASSERT_TRUE(Idle());
    struct Case {
        std::string name;
        bool found;
    };
    // The third name ends in the cached file's own name but starts one folder up, so it has to
    // count as not cached, just like the unknown one.
    const Case kCases[] = {{item->fileName + ".mp3", true}, {"missing.mp3", false}, {"../" + item->fileName + ".mp3", false}};
    for (const auto& c : kCases) {
        // Emptied for each name, so the message looked for below cannot stem from an earlier one.
        log.Clear();
        auto read = AudioDownloader::ReadAudioClipFromFile(c.name, AudioType::MPEG);
        ASSERT_TRUE(RunUntil([&] { return read.IsCompleted(); })) << c.name;
        auto clip = read.Result();
        EXPECT_EQ(clip != nullptr, c.found) << c.name;
        if (!c.found) {
            EXPECT_TRUE(log.Contains("guide sound not cached")) << c.name;
        }
    }
}

}  // namespace
}  // namespace folimo
