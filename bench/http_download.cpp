// Download of a 256 MiB file over loopback from the local server: our worker-thread
// transfer writing to a file, and the resumable download polled at 60 Hz, fresh and
// resuming the second half, beside the curl command-line tool doing the same.
#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <thread>

#include "DevServerProcess.h"
#include "net/download/DownloadManager.h"
#include "platform/http/HttpStreamClient.h"
#include "platform/runtime/Runtime.h"

using namespace folimo;
namespace fs = std::filesystem;

namespace {
constexpr std::uint64_t kSize = 256ull << 20;

// The source file (made once, kept in the temp folder for later runs) and the server for it.
struct Setup {
    fs::path dir = fs::temp_directory_path() / "folimo-bench" / "http";
    fs::path out = dir / "downloaded.bin";
    std::unique_ptr<devserver::DevServerProcess> server;
    std::string url;

    Setup() {
        const fs::path source = dir / "fixtures" / "files" / "big.bin";
        if (!fs::exists(source) || fs::file_size(source) != kSize) {
            fs::create_directories(source.parent_path());
            std::ofstream file(source, std::ios::binary);
            std::mt19937_64 random(1);
            std::vector<std::uint64_t> block(1 << 17);
            for (std::uint64_t written = 0; written < kSize; written += block.size() * 8) {
                for (auto& v : block) v = random();
                file.write(reinterpret_cast<const char*>(block.data()), static_cast<std::streamsize>(block.size() * 8));
            }
        }
        server = std::make_unique<devserver::DevServerProcess>(std::vector<fs::path>{dir / "fixtures"});
        url = server->Url("/files/big.bin");
    }
    ~Setup() { fs::remove(out); }

    // The first half of the source as the target, as a cut transfer leaves it.
    void LeaveFirstHalf() const {
        fs::copy_file(dir / "fixtures" / "files" / "big.bin", out, fs::copy_options::overwrite_existing);
        fs::resize_file(out, kSize / 2);
    }
};

Setup& Shared() {
    static Setup setup;
    return setup;
}

void BM_WorkerTransferToFile(benchmark::State& state) {
    Setup& s = Shared();
    Runtime rt(RuntimeOptions::ForTests(s.dir / "data"));
    const HttpStreamClient& client = rt.Service<HttpStreamClient>();
    for (auto _ : state) {
        // Truncating the last run's 256 MiB is no part of a download.
        state.PauseTiming();
        fs::remove(s.out);
        state.ResumeTiming();
        const int fd = ::open(s.out.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
        HttpStreamRequest request;
        request.url = s.url;
        auto result = client.Perform(request, {nullptr, [fd](std::span<const std::uint8_t> chunk) {
                                                   return ::write(fd, chunk.data(), chunk.size()) ==
                                                          static_cast<ssize_t>(chunk.size());
                                               }});
        ::close(fd);
        if (result.result != HttpResult::Success || result.bodyBytes != static_cast<std::int64_t>(kSize))
            state.SkipWithError(("transfer failed: " + result.error).c_str());
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * kSize));
}

// The owner's frame loop: one poll per 1/60 s until the download ends.
bool DownloadPolledAt60Hz(const std::string& url, const fs::path& file) {
    DownloadManager manager;
    bool ended = false, complete = false;
    manager.OnDownLoadCompletedAction = [&] { ended = complete = true; };
    manager.OnDownLoadFailed = [&](const std::string&) { ended = true; };
    manager.DownloadFileAsync(url, file.parent_path(), Trelk::Utils::DownloadMode::Resumable, file.filename().string(),
                              false);
    auto frame = std::chrono::steady_clock::now();
    while (!ended) {
        frame += std::chrono::microseconds(16667);
        std::this_thread::sleep_until(frame);
        manager.UpdateState();
    }
    return complete;
}

void BM_DownloadManagerPolledAt60Hz(benchmark::State& state) {
    Setup& s = Shared();
    Runtime rt(RuntimeOptions::ForTests(s.dir / "data"));
    const bool resume = state.range(0) != 0;
    for (auto _ : state) {
        state.PauseTiming();
        fs::remove(s.out);
        if (resume) s.LeaveFirstHalf();
        state.ResumeTiming();
        if (!DownloadPolledAt60Hz(s.url, s.out) || fs::file_size(s.out) != kSize) state.SkipWithError("download failed");
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * (resume ? kSize / 2 : kSize)));
}

void BM_CurlCommandToFile(benchmark::State& state) {
    Setup& s = Shared();
    const bool resume = state.range(0) != 0;
    const std::string command =
        std::string("curl -s -f ") + (resume ? "-C - " : "") + "-o '" + s.out.string() + "' '" + s.url + "'";
    for (auto _ : state) {
        state.PauseTiming();
        fs::remove(s.out);
        if (resume) s.LeaveFirstHalf();
        state.ResumeTiming();
        if (std::system(command.c_str()) != 0 || fs::file_size(s.out) != kSize) state.SkipWithError("curl failed");
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * (resume ? kSize / 2 : kSize)));
}

BENCHMARK(BM_WorkerTransferToFile)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);
// Argument 0: the whole file; 1: the second half, resumed after the first.
BENCHMARK(BM_DownloadManagerPolledAt60Hz)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);
BENCHMARK(BM_CurlCommandToFile)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);
}  // namespace
