// The home screen with a large library: 20 categories of 20 book cards of 5 single-book tiles
// (2,000 books, 24 distinct covers, all loaded). Measures the app's own frame (no drawing) at
// rest, during a tab move and during a drag, and the drawn 1920 x 1080 frame during a drag.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>

#include "framework/ui/ClassExtent.h"
#include "framework/ui/UILayoutConstants.h"
#include "home/main/MainUI.h"
#include "home/tabs/MainPageView.h"
#include "net/cache/BookIcon.h"
#include "net/catalogue/LoadBookDataMgr.h"
#include "net/startup/RequestUtil.h"
#include "platform/http/ScriptedHttpClient.h"
#include "platform/image/Sprite.h"
#include "platform/image/Texture2D.h"
#include "platform/json/Json.h"
#include "platform/render/ScreenRenderer.h"
#include "platform/runtime/Runtime.h"
#include "platform/ui/PointerEventData.h"
#include "platform/ui/Screen.h"
#include "platform/ui/ScrollRect.h"
#include "shell/AppScene.h"

using namespace folimo;

namespace {
constexpr std::string_view kHost = "http://bench.test";
// 20 x 20 x 5 gives the 2,000 tiles, each with a book of its own.
constexpr int kCategories = 20, kCards = 20, kTiles = 5, kCovers = 24;

// Covers repeat every 24 books: books 1 and 25 both get /covers/1.png.
std::string Cover(int book) { return std::string(kHost) + "/covers/" + std::to_string(book % kCovers) + ".png"; }

std::string HomeReply() {
    json::Json categories = json::Json::array();
    // Runs on through all categories and cards, so the codes go from B0 to B1999 without a repeat.
    int book = 0;
    for (int c = 0; c < kCategories; ++c) {
        json::Json positions = json::Json::array();
        for (int p = 0; p < kCards; ++p) {
            json::Json contents = json::Json::array();
            // The first three tiles of a card go in row 1 with cover type 1, the last two in row 2
            // with type 2.
            for (int t = 0; t < kTiles; ++t, ++book)
                contents.push_back({{"name", "书" + std::to_string(book)},
                                    {"contentType", 3},
                                    {"rowNum", t < 3 ? 1 : 2},
                                    {"rowNumSort", t},
                                    {"pictureBookList",
                                     {{{"bookCode", "B" + std::to_string(book)},
                                       {"bookName", "书" + std::to_string(book)},
                                       {"customCoverType", t < 3 ? 1 : 2},
                                       {"coverUrl", Cover(book)}}}}});
            positions.push_back({{"positionType", 1}, {"categoryPositionContentList", contents}});
        }
        categories.push_back({{"categoryId", c},
                              {"categoryName", "类别" + std::to_string(c)},
                              {"categoryEnName", "Category " + std::to_string(c)},
                              {"categoryPositionList", positions}});
    }
    return json::DumpCompact({{"code", 200}, {"data", {{"homeCategory", {{"categoryList", categories}}}}}});
}

std::shared_ptr<Sprite> Picture(int seed) {
    ImageData image{120, 160, {}};
    // Red alone carries the seed. For seeds 0 to 23 it runs from 0 to 230 without wrapping, so no
    // two covers are the same picture.
    for (int i = 0; i < 120 * 160; ++i)
        for (int v : {seed * 10 % 256, i % 256, 128, 255}) image.rgba.push_back(static_cast<std::uint8_t>(v));
    return Sprite::Create(Texture2D::Create(std::move(image)));
}

// The app scene with the home screen built and at rest, shared by the benchmarks.
struct Home {
    Home() : rt(RuntimeOptions::ForTests(std::filesystem::temp_directory_path() / "folimo-bench-home")) {
        rt.SetLogSink([](LogLevel, std::string_view) {});
        Screen::SetResolution(1920, 1080);
        AppScene::Build(rt);
        // Must be the host that the route below and the cover addresses are built from, or the
        // home request would miss its scripted answer.
        rt.mutableSettings().Set("url_host", std::string(kHost));
        auto& http = rt.InstallService<HttpClient>(std::make_unique<ScriptedHttpClient>(rt));
        http.Route(HttpMethod::Get, std::string(kHost) + "/api/pb/home/info/all",
                   ScriptedHttpClient::Answer::Reply(200, HomeReply()));
        auto& catalogue = LoadBookDataMgr::Instance();
        for (int i = 0; i < kCovers; ++i) {
            auto icon = std::make_shared<BookIcon>(Cover(i));
            icon->sprite = Picture(i);
            // Filed under the same address that the reply gives for the cover, with the sprite
            // already set, so a lookup by address finds a loaded picture.
            catalogue.dicSprite.emplace(icon->url, icon);
        }
        // The task needs frames to move on. The limit of 600 keeps a load that never completes
        // from hanging the setup.
        Task<> load = catalogue.GetMainUIAllData();
        for (int i = 0; i < 600 && !load.IsCompleted(); ++i) rt.RunFrames(1);
        // Both flags are set by hand before the screen is opened, so it finds them true from its
        // first frame.
        RequestUtil::Instance().SetDataOk(RequestUtil::KMainUIAllDataOk, true);
        RequestUtil::Instance().SetDataOk(RequestUtil::KOpsConfigurationOk, true);
        ClassExtent::openUI(nullptr, UILayoutConstants::MainUIPath, UILayoutConstants::MainUIName);
        const auto start = std::chrono::steady_clock::now();
        // The instance may not exist during the first frames, hence the null test before the ready
        // flag. Each frame advances the runtime by 0.02 s, but buildSeconds is measured on the
        // real clock.
        for (int i = 0; i < 100000 && !(MainUI::Instance() && MainUI::Instance()->MainuiIsReady); ++i)
            rt.RunFrames(1, 0.02);
        buildSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        // Two more seconds of frames, untimed, let what is still moving after the build settle.
        rt.RunFrames(120, 1.0 / 60);
        home = MainUI::Instance();
    }
    // Needs a built home screen: home stays null if MainUI never appeared.
    ScrollRect& pager() { return *home->pageScrollView->_scrollRect.get(); }

    Runtime rt;
    MainUI* home = nullptr;
    double buildSeconds = 0;
};

// Built by the first benchmark that asks, before its timed loop. The later ones get the scene as
// the one before left it, including the tab and scroll position.
Home& Shared() {
    static Home home;
    return home;
}

// The build time is that of the one shared setup, so it repeats under every benchmark. The tab and
// tile counts show that the screen was really filled; without a screen they are 0.
void Report(benchmark::State& state, Home& h) {
    state.counters["build_s"] = h.buildSeconds;
    state.counters["tabs"] = static_cast<double>(h.home ? h.home->_tabToggles.size() : 0);
    state.counters["tiles"] = static_cast<double>(h.home ? h.home->AllBooksitem.size() : 0);
}

void BM_HomeFrameAtRest(benchmark::State& state) {
    Home& h = Shared();
    for (auto _ : state) h.rt.RunFrame(1.0 / 60);
    Report(state, h);
}
BENCHMARK(BM_HomeFrameAtRest)->Unit(benchmark::kMicrosecond);

void BM_HomeFrameDuringATabMove(benchmark::State& state) {
    Home& h = Shared();
    int tab = 0;
    for (auto _ : state) {
        // A new move starts only when the last has stopped, so nearly every timed frame has a move
        // under way.
        if (h.home->pageScrollView->_stopMove) {
            // 7 and 20 share no factor, so the steps 7, 14, 1, 8 and so on reach all 20 tabs
            // before one repeats.
            tab = (tab + 7) % kCategories;
            h.home->GotoCategoryPageStart(tab);
        }
        h.rt.RunFrame(1.0 / 60);
    }
    Report(state, h);
}
BENCHMARK(BM_HomeFrameDuringATabMove)->Unit(benchmark::kMicrosecond);

// A finger moving back and forth over the pager, one step a frame.
void Drag(benchmark::State& state, bool drawn) {
    Home& h = Shared();
    auto& renderer = h.rt.Service<ScreenRenderer>();
    PointerEventData data;
    data.position = data.pressPosition = {960, 500};
    // The pager gets the events in the order of a real drag: press, begin, one move a frame, end.
    h.pager().OnInitializePotentialDrag(data);
    h.pager().OnBeginDrag(data);
    int step = 0;
    for (auto _ : state) {
        // The direction turns every 30 steps. At 12 pixels a step the finger goes from x = 960 to
        // 600 and back, so it stays on the screen however many iterations run.
        const double dx = (step++ / 30) % 2 == 0 ? -12 : 12;
        data.delta = {dx, 0};
        data.position = {data.position.x + dx, 500};
        h.pager().OnDrag(data);
        h.rt.RunFrame(1.0 / 60);
        // Using the pixel pointer keeps the drawing from being optimised away.
        if (drawn) benchmark::DoNotOptimize(renderer.Draw().rgba.data());
    }
    // Ends the drag so that the next benchmark on the shared scene does not start with the pager
    // still held.
    h.pager().OnEndDrag(data);
    Report(state, h);
}
void BM_HomeFrameDuringADrag(benchmark::State& state) { Drag(state, false); }
BENCHMARK(BM_HomeFrameDuringADrag)->Unit(benchmark::kMicrosecond);
void BM_HomeDrawnFrameDuringADrag(benchmark::State& state) { Drag(state, true); }
BENCHMARK(BM_HomeDrawnFrameDuringADrag)->Unit(benchmark::kMillisecond);

}  // namespace
