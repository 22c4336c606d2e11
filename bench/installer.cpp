// An own-made book of 50 MiB installed from the local server over loopback: from the queued
// job to the tile's "BookItemHideLoad", with the frame loop at 60 Hz, beside the curl command
// fetching the archive and the unzip command unpacking it. The longest main-thread frame of
// the install is reported as max_frame_ms.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <thread>

#include "DevServerProcess.h"
#include "framework/event/BrenvikEventManager.h"
#include "framework/event/BrenvikEventName.h"
#include "framework/records/PictureBooks.h"
#include "platform/files/Files.h"
#include "platform/runtime/Runtime.h"
#include "reading/controller/BrenvikBook.h"
#include "reading/controller/DownloadInfo.h"
#include "reading/installer/QuarnBookDownloader.h"

using namespace folimo;
namespace fs = std::filesystem;

namespace {
// Also the least size at which an archive kept from an earlier run is used again.
constexpr std::size_t kArchiveBytes = 50u << 20;

// The archive (made once with the zip command and the build's password, kept in the temp
// folder for later runs): pages of pictures and their texts, and the server for it.
struct Setup {
    fs::path dir = fs::temp_directory_path() / "folimo-bench" / "installer";
    fs::path archive = dir / "fixtures" / "files" / "books" / "big-1.zip";
    std::string password;
    std::unique_ptr<devserver::DevServerProcess> server;
    std::string url;

    Setup() {
        // Needed only to read the password. It is gone when the constructor returns, before a
        // benchmark makes its own runtime.
        Runtime rt(RuntimeOptions::ForTests(dir / "settings"));
        password = rt.settings().GetString("book_archive_password");
        if (!fs::exists(archive) || fs::file_size(archive) < kArchiveBytes) {
            const fs::path source = dir / "source";
            fs::remove_all(source);
            // A fixed seed gives the same pages whenever the archive is rebuilt. Random bytes
            // hardly compress, so 50 pages of 1 MiB keep the archive above the size tested here.
            std::mt19937 random(5);
            for (int page = 0; page < 50; ++page) {
                fs::create_directories(source / "pages");
                std::string picture(1u << 20, '\0');
                for (auto& c : picture) c = static_cast<char>(random());
                std::ofstream(source / "pages" / ("page" + std::to_string(page) + ".png"), std::ios::binary) << picture;
            }
            // The temporary stream closes at the end of the statement, so the file is complete
            // before zip reads it.
            std::ofstream(source / "story.json") << R"({"title":"big","pages":[]})";
            fs::create_directories(archive.parent_path());
            // zip adds to an archive that already exists, so an old or short one has to go first.
            fs::remove(archive);
            // Run from inside the source folder, so the entries are relative: story.json and
            // pages/page0.png sit at the archive's root.
            const std::string command =
                "cd '" + source.string() + "' && zip -q -r -P '" + password + "' '" + archive.string() + "' .";
            // A failed zip may leave part of an archive; removing it keeps a later run from taking
            // it up.
            if (std::system(command.c_str()) != 0) fs::remove(archive);
            fs::remove_all(source);
        }
        server = std::make_unique<devserver::DevServerProcess>(std::vector<fs::path>{dir / "fixtures"});
        url = server->Url("/files/books/big-1.zip");
    }
};

// One server and one archive for both benchmarks, kept until the process ends.
Setup& Shared() {
    static Setup setup;
    return setup;
}

struct Done {
    bool seen = false;
    void OnHideLoad(const EventParamsPtr&) { seen = true; }
};

void BM_InstallOwnMadeBookAt60Hz(benchmark::State& state) {
    Setup& s = Shared();
    double longestFrame = 0;
    for (auto _ : state) {
        state.PauseTiming();
        // Each pass installs from nothing. The folder is cleared before the runtime that uses it
        // is made.
        fs::remove_all(s.dir / "data");
        auto rt = std::make_unique<Runtime>(RuntimeOptions::ForTests(s.dir / "data"));
        rt->SetLogSink([](LogLevel, std::string_view) {});
        for (const char* key : {"url_host", "server_url", "static_host"}) rt->mutableSettings().Set(key, s.server->Url(""));
        rt->mutableSettings().Set("archive_allow_loopback_http", true);
        auto* controller = rt->Scene().CreateChild("BrenvikBook")->AddComponent<BrenvikBook>();
        // The player is current: only the book is fetched.
        Files::CreateDirectories(Files::PersistentDataPath() / "quarn" / "web-mobile");
        QuarnBookDownloader::SavePlayerZipName("quarn-player-1");
        auto book = std::make_shared<PictureBooks>();
        book->bookCode = "FB9001";
        book->bookType = PictureBooks::BOOK_TYPE_BRENVIK;
        book->storyName = "big";
        book->storyUrl = s.url;
        book->needUpdateBook = true;
        book->_downloader = std::make_shared<QuarnBookDownloader>(book);
        Done done;
        BrenvikEventManager::Instance().RegisterEventMessage(BrenvikEventName::BookItemHideLoad,
                                                             BrenvikEventHandle::Of<&Done::OnHideLoad>(&done));
        auto job = std::make_shared<DownloadInfo>();
        job->bookItemData = book;
        // One frame before the clock starts, so the new controller's first frame is not part of
        // the install.
        rt->RunFrame(1.0 / 60);
        state.ResumeTiming();

        controller->AddDownloadInfo(job);
        auto frame = std::chrono::steady_clock::now();
        while (!done.seen) {
            const auto start = std::chrono::steady_clock::now();
            rt->RunFrame(1.0 / 60);
            // Only the frame is measured, not the sleep after it. The maximum is declared outside
            // the loop, so it is the worst frame of all iterations.
            longestFrame = std::max(longestFrame, std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
            // Deadlines are counted from the start, not from the end of the last frame. After a 20
            // ms frame the next sleep is shorter, and a deadline already past does not wait at
            // all, so the rate holds at 60 Hz.
            frame += std::chrono::microseconds(16667);
            std::this_thread::sleep_until(frame);
        }

        state.PauseTiming();
        // The event alone is not taken as success: the book's story file must also be in place.
        if (!Files::Exists(Files::PersistentDataPath() / "quarn/web-mobile/assets/big/story.json"))
            state.SkipWithError("the book was not installed");
        // The handle holds the address of done, a local of this pass, so it must be removed before
        // done goes out of scope.
        BrenvikEventManager::Instance().UnRegisterEventMessage(BrenvikEventName::BookItemHideLoad,
                                                               BrenvikEventHandle::Of<&Done::OnHideLoad>(&done));
        // Everything is released while the clock is stopped, the runtime last, so tearing down is
        // not counted as installing.
        book.reset();
        job.reset();
        rt.reset();
        state.ResumeTiming();
    }
    state.counters["max_frame_ms"] = longestFrame;
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * fs::file_size(s.archive)));
}

void BM_CurlThenUnzip(benchmark::State& state) {
    Setup& s = Shared();
    const fs::path out = s.dir / "curl";
    // With -f curl fails on an HTTP error instead of saving the error page, and && then keeps
    // unzip from running, so either failure reaches the exit code tested below.
    const std::string command = "curl -s -f -o '" + (out / "big.zip").string() + "' '" + s.url + "' && unzip -q -o -P '" +
                                s.password + "' '" + (out / "big.zip").string() + "' -d '" + (out / "big").string() + "'";
    for (auto _ : state) {
        state.PauseTiming();
        fs::remove_all(out);
        // curl does not create the folder of its output file by itself.
        fs::create_directories(out);
        state.ResumeTiming();
        if (std::system(command.c_str()) != 0) state.SkipWithError("curl or unzip failed");
    }
    fs::remove_all(out);
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * fs::file_size(s.archive)));
}

// Real time is used because the work is done largely outside the benchmark's own thread, which
// here mostly sleeps or waits; its CPU time would show little of it.
BENCHMARK(BM_InstallOwnMadeBookAt60Hz)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);
BENCHMARK(BM_CurlThenUnzip)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);
}  // namespace
