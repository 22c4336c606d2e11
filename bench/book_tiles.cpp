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
#include "framework/resources/ResourcesMgr.h"
#include "framework/ui/UILayoutConstants.h"
#include "platform/runtime/Node.h"
#include "platform/runtime/Runtime.h"
#include "reading/controller/BrenvikBook.h"
#include "reading/installer/QuarnBookDownloader.h"
#include "reading/tiles/BookItemForSingle.h"

using namespace folimo;

namespace {

constexpr int kTiles = 200;
constexpr int kTransfers = 2;

using bench::ProgressingInstaller;

// The book controller and a page of 200 home cards, one book each, the first two of them
// downloading when `transfers` says so. No cover addresses: the cover queue's transfers would
// be measured too.
struct TilePage {
    std::unique_ptr<Runtime> rt;
    std::vector<std::shared_ptr<PictureBooks>> books;

    explicit TilePage(bool transfers) {
        rt = std::make_unique<Runtime>(RuntimeOptions::ForTests(std::filesystem::temp_directory_path() / "folimo-bench"));
        rt->SetLogSink([](LogLevel, std::string_view) {});
        auto* controller = rt->Scene().CreateChild("BrenvikBook")->AddComponent<BrenvikBook>();
        Node* page = rt->Scene().CreateChild("Page");
        for (int i = 0; i < kTiles; ++i) {
            auto book = std::make_shared<PictureBooks>();
            book->bookCode = "B" + std::to_string(i);
            books.push_back(book);
            auto* tile = ResourcesMgr::Instance().CreateItem<BookItemForSingle>(UILayoutConstants::LongBookItem);
            if (!tile) continue;
            tile->node()->SetParent(page, false);
            tile->Init(book);
            tile->SetPage("Home Page");
            if (!transfers || i >= kTransfers) continue;
            book->_downloader = std::make_shared<ProgressingInstaller>(book);
            controller->AddDownloader(book->_downloader);
        }
        rt->RunFrame(1.0 / 60);
    }
};

// One frame: the controller polls two transfers, each sends "Downloading" to 200 subscribed tiles.
void BM_TilesFrameWithTwoTransfers(benchmark::State& state) {
    TilePage page(true);
    if (!page.books.front()->_downloader) state.SkipWithError("no tile layout");
    for (auto _ : state) page.rt->RunFrame(1.0 / 60);
}
BENCHMARK(BM_TilesFrameWithTwoTransfers);

// The same page with nothing downloading: the runtime's walk of the page, the baseline of the figure above.
void BM_TilesFrameIdle(benchmark::State& state) {
    TilePage page(false);
    for (auto _ : state) page.rt->RunFrame(1.0 / 60);
}
BENCHMARK(BM_TilesFrameIdle);

// The app's own share alone: two "Downloading" sends reaching 200 tiles, without a frame.
void BM_TwoProgressSendsTo200Tiles(benchmark::State& state) {
    TilePage page(false);
    double progress = 2;
    for (auto _ : state) {
        progress = progress >= 99 ? 2 : progress + 0.5;
        for (int i = 0; i < kTransfers; ++i) {
            auto payload = std::make_shared<CommonDictDataEventParams>();
            payload->dictData = {{"code", "B" + std::to_string(i)}, {"progress", std::to_string(progress)}};
            BrenvikEventManager::Instance().SendEventMessage(BrenvikEventName::Downloading, std::move(payload));
        }
    }
}
BENCHMARK(BM_TwoProgressSendsTo200Tiles);

}  // namespace
