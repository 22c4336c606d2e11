/*
 * Loads the home screen's catalogue, covers and guide sounds from a local server, restarts the app
 * and loads them again. The first pass fills the cover and sound caches on disk, and the second
 * must take those files from there. Start has to follow each app start, since it sets the server
 * address, the sound listener and the catalogue. The server's log shows what was really requested.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

#include "DevServerProcess.h"
#include "framework/event/BrenvikEventManager.h"
#include "framework/event/BrenvikEventName.h"
#include "net/cache/AudioDownloader.h"
#include "net/cache/BookIconDownloader.h"
#include "net/cache/DownLoaderMgr.h"
#include "net/catalogue/LoadBookDataMgr.h"
#include "support/TestApp.h"

using namespace folimo;

namespace {

std::size_t FilesIn(const std::filesystem::path& folder) {
    std::error_code ec;
    // A cache folder that doesn't exist yet counts as empty. The count covers direct entries only,
    // not those in subfolders.
    if (!std::filesystem::is_directory(folder, ec)) return 0;
    return static_cast<std::size_t>(std::distance(std::filesystem::directory_iterator(folder, ec), {}));
}

struct SoundCount {
    int count = 0;
    void On(const EventParamsPtr&) { ++count; }
};

// The catalogue and both caches over the real client against the local server.
class CatalogueE2E : public test::TestApp {
protected:
    void SetUp() override {
        ASSERT_TRUE(server.running()) << server.Log();
        Start();
    }
    void TearDown() override { Shutdown(); }

    void Start() {
        rt().mutableSettings().Set("url_host", server.Url(""));
        // The handler keeps the address of the fixture's counter, so the counter has to stay in
        // place while the app runs.
        BrenvikEventManager::Instance().RegisterEventMessage(BrenvikEventName::AudioDownloadSuccess,
                                                             BrenvikEventHandle::Of<&SoundCount::On>(&sounds));
        LoadBookDataMgr::Instance().init();
    }
    // Frames at real pace until done or 20 s passed.
    bool RunUntil(const std::function<bool()>& done) {
        return RunFramesUntil(done, 20);
    }
    // The home screen's start: catalogue, start-up loads, the images it waits for, the guide sounds.
    void LoadLikeTheHomeScreen() {
        // The steps build on each other: the home data comes first, then the start-up loads, then
        // the covers. Each is awaited before the next begins.
        auto& catalogue = LoadBookDataMgr::Instance();
        auto home = catalogue.GetMainUIAllData();
        ASSERT_TRUE(RunUntil([&] { return home.IsCompleted(); }));
        auto loads = catalogue.InitRecommendData();
        ASSERT_TRUE(RunUntil([&] { return loads.IsCompleted(); }));
        catalogue.LoadShowTabBookIcon();
        ASSERT_TRUE(RunUntil([&] { return catalogue.WaitMainuiDownloaderIsover(); }));
        auto* audio = DownLoaderMgr::Instance().GetDownLoader<AudioDownloader>();
        for (const char* name : {"/static/audio/guide-hello.mp3", "/static/audio/guide-tap.mp3"})
            audio->StartDownload(std::make_shared<AudioClipData>(server.Url(name), AudioType::MPEG));
        ASSERT_TRUE(RunUntil([&] { return !audio->loaderRuning; }));
    }

    devserver::DevServerProcess server;
    SoundCount sounds;
};

TEST_F(CatalogueE2E, HomeDataCoversAndSoundsLoadOnceAndComeFromTheCachesAfterARestart) {
    LoadLikeTheHomeScreen();
    auto& catalogue = LoadBookDataMgr::Instance();
    ASSERT_NE(catalogue.MainUiData(), nullptr);
    EXPECT_EQ(catalogue.MainUiData()->homeCategory.categoryList.size(), 5u) << "the sample library's categories";
    EXPECT_EQ(catalogue.adsList.size(), 5u);
    EXPECT_EQ(catalogue.adsListForBig.size(), 2u);
    EXPECT_EQ(catalogue.RankDataHot.size(), 8u);
    EXPECT_EQ(catalogue.RankDataGood.size(), 5u);
    EXPECT_TRUE(catalogue.RankDataNew.empty());  // the server answers code 500
    // The number of covers comes from the catalogue's own wait list, so the sprites in memory and
    // the files on disk are compared with it and not with a fixed number.
    const std::size_t covers = catalogue.mainUIwaitDownRes.size();
    EXPECT_GE(covers, 8u);
    EXPECT_EQ(catalogue.dicSprite.size(), covers);
    // The files are waited for, as they may reach the disk after the sprites are in memory.
    EXPECT_TRUE(RunUntil([&] { return FilesIn(BookIconDownloader::CacheFolder()) == covers; }));
    EXPECT_EQ(sounds.count, 2);
    EXPECT_EQ(FilesIn(AudioDownloader::CacheFolder()), 2u);

    // The server runs on through the restart and its log keeps growing. This length marks where
    // the second pass begins.
    const std::size_t logBefore = server.Log().size();
    Restart();
    // Resets the counter in place, so the second pass counts from zero.
    sounds = {};
    Start();
    LoadLikeTheHomeScreen();
    EXPECT_EQ(LoadBookDataMgr::Instance().dicSprite.size(), covers);
    EXPECT_EQ(sounds.count, 0);  // already cached: nothing new to report
    const std::string after = server.Log().substr(logBefore);
    // Covers and sounds must cause no request under /static/ this time, while the home data is
    // still asked for anew.
    EXPECT_EQ(after.find("/static/"), std::string::npos) << after;
    EXPECT_NE(after.find("/api/pb/home/info/all"), std::string::npos) << after;
}

}  // namespace
