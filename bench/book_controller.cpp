#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "ProgressingInstaller.h"
#include "framework/event/BrenvikEventManager.h"
#include "framework/event/BrenvikEventName.h"
#include "framework/event/CommonEventParams.h"
#include "framework/records/PictureBooks.h"
#include "platform/runtime/Runtime.h"
#include "reading/controller/BrenvikBook.h"
#include "reading/installer/QuarnBookDownloader.h"

using namespace folimo;

namespace {

using bench::ProgressingInstaller;

// A tile listening for the progress of its book.
struct Tile {
    long long seen = 0;
    void OnDownloading(const EventParamsPtr&) { ++seen; }
};

std::unique_ptr<Runtime> MakeRuntime() {
    auto rt = std::make_unique<Runtime>(RuntimeOptions::ForTests(std::filesystem::temp_directory_path() / "folimo-bench"));
    rt->SetLogSink([](LogLevel, std::string_view) {});
    return rt;
}

std::shared_ptr<PictureBooks> MakeBook(int i) {
    auto book = std::make_shared<PictureBooks>();
    book->bookCode = "B" + std::to_string(i);
    book->_downloader = std::make_shared<ProgressingInstaller>(book);
    return book;
}

// One frame of a scene that holds only the controller: two installers reporting progress to
// two tiles, ten queued jobs (the two working ones among them), nothing posted.
void BM_ControllerFrame(benchmark::State& state) {
    auto rt = MakeRuntime();
    auto* controller = rt->Scene().CreateChild("BrenvikBook")->AddComponent<BrenvikBook>();
    std::vector<Tile> tiles(2);
    for (auto& tile : tiles)
        BrenvikEventManager::Instance().RegisterEventMessage(BrenvikEventName::Downloading,
                                                             BrenvikEventHandle::Of<&Tile::OnDownloading>(&tile));
    std::vector<std::shared_ptr<PictureBooks>> books;
    for (int i = 0; i < 10; ++i) {
        books.push_back(MakeBook(i));
        auto job = std::make_shared<DownloadInfo>();
        job->bookItemData = books.back();
        job->working = i < 2;
        controller->downloadQueue.push_back(job);
        if (i < 2) controller->AddDownloader(books.back()->_downloader);
    }
    rt->RunFrame(1.0 / 60);
    for (auto _ : state) rt->RunFrame(1.0 / 60);
    benchmark::DoNotOptimize(tiles.front().seen);
}
BENCHMARK(BM_ControllerFrame);

// The same frame with an empty scene: the runtime's own share of the figure above.
void BM_EmptyFrame(benchmark::State& state) {
    auto rt = MakeRuntime();
    for (auto _ : state) rt->RunFrame(1.0 / 60);
}
BENCHMARK(BM_EmptyFrame);

// 1,000 actions posted to the main thread and drained by the next frame.
void BM_DrainPostedActions(benchmark::State& state) {
    auto rt = MakeRuntime();
    auto* controller = rt->Scene().CreateChild("BrenvikBook")->AddComponent<BrenvikBook>();
    long long ran = 0;
    const FuncInfo::Action action = [&ran](const FuncInfo::Param& param) { ran += static_cast<long long>(param.size()); };
    const FuncInfo::Param param = {{"result", "True"}};
    for (auto _ : state) {
        for (int i = 0; i < 1000; ++i) controller->RunFuncInMainThread(action, param);
        rt->RunFrame(1.0 / 60);
    }
    benchmark::DoNotOptimize(ran);
    state.SetItemsProcessed(state.iterations() * 1000);
}
BENCHMARK(BM_DrainPostedActions);

}  // namespace
