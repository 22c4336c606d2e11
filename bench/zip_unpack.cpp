// Unpacking a 100 MiB archive of 2,000 files: our ZIP layer and the app's unpack
// operation over it, beside the unzip command.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>

#include "net/download/ZipUtil.h"
#include "platform/runtime/Runtime.h"
#include "platform/zip/ZipArchive.h"

using namespace folimo;
namespace fs = std::filesystem;

namespace {
constexpr int kFiles = 2000;
constexpr std::size_t kFileBytes = 50 * 1024;  // 2,000 of them: some 100 MiB

// The archive (made once with the zip command, kept in the temp folder for later runs):
// half the files compress like text, half like pictures, in a few levels of folders.
struct Setup {
    fs::path dir = fs::temp_directory_path() / "folimo-bench" / "zip";
    fs::path archive = dir / "book.zip";
    fs::path target = dir / "out";
    std::uint64_t bytes = static_cast<std::uint64_t>(kFiles) * kFileBytes;

    Setup() {
        // An archive from an earlier run is used as it is. After changing the counts, sizes or
        // contents, delete book.zip, since bytes is worked out from the constants and not from the
        // archive.
        if (fs::exists(archive)) return;
        const fs::path source = dir / "source";
        // Files left by an interrupted run would otherwise end up in the archive too.
        fs::remove_all(source);
        // The fixed seed gives the same contents whenever the archive is rebuilt.
        std::mt19937 random(3);
        const std::string words = "the moon boat sails over the quiet sea of stars tonight ";
        for (int i = 0; i < kFiles; ++i) {
            // File 45 becomes chapter5/page2/part45.txt. The pair (i % 20, i / 20) differs for
            // each i, so every file has a page folder of its own.
            const fs::path file = source / ("chapter" + std::to_string(i % 20)) / ("page" + std::to_string(i / 20)) /
                                  ("part" + std::to_string(i) + (i % 2 ? ".txt" : ".bin"));
            fs::create_directories(file.parent_path());
            std::string content(kFileBytes, '\0');
            // Odd files repeat the sentence with each letter picked 0 to 2 places ahead, which
            // still compresses; even files are random bytes, which hardly do.
            for (std::size_t j = 0; j < kFileBytes; ++j)
                content[j] = i % 2 ? words[(j + random() % 3) % words.size()] : static_cast<char>(random());
            std::ofstream(file, std::ios::binary) << content;
        }
        // Changing into the folder first keeps the entry names relative to it.
        const std::string command = "cd '" + source.string() + "' && zip -q -r '" + archive.string() + "' .";
        // A half-written archive must not stay, or the next run would take it as ready.
        if (std::system(command.c_str()) != 0) fs::remove(archive);
        fs::remove_all(source);
    }
};

// Built on the first call, which each benchmark makes before its loop, so making the archive is
// never timed.
Setup& Shared() {
    static Setup setup;
    return setup;
}

void BM_ZipArchiveExtractAll(benchmark::State& state) {
    Setup& s = Shared();
    for (auto _ : state) {
        state.PauseTiming();
        fs::remove_all(s.target);
        state.ResumeTiming();
        auto zip = ZipArchive::Open(s.archive);
        if (!zip) {
            // SkipWithError does not leave the loop by itself; without the break the missing
            // archive would be used below.
            state.SkipWithError("cannot open the archive");
            break;
        }
        if (auto result = zip->ExtractAll(s.target, ZipLimits{}); !result) state.SkipWithError(result.error.c_str());
    }
    // The unpacked size, so the rate is in bytes written out and not in bytes of the archive.
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * s.bytes));
    fs::remove_all(s.target);
}

void BM_ZipUtilUnzipFile(benchmark::State& state) {
    Setup& s = Shared();
    Runtime rt(RuntimeOptions::ForTests(s.dir / "data"));
    for (auto _ : state) {
        state.PauseTiming();
        fs::remove_all(s.target);
        state.ResumeTiming();
        if (!ZipUtil::UnzipFile(s.archive.string(), s.target.string(), "")) state.SkipWithError("unpack failed");
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * s.bytes));
    fs::remove_all(s.target);
}

void BM_UnzipCommand(benchmark::State& state) {
    Setup& s = Shared();
    // With -o unzip overwrites without asking, so it cannot stop to wait for an answer.
    const std::string command = "unzip -q -o '" + s.archive.string() + "' -d '" + s.target.string() + "'";
    for (auto _ : state) {
        state.PauseTiming();
        fs::remove_all(s.target);
        state.ResumeTiming();
        // Starting the shell and the unzip process is part of this time.
        if (std::system(command.c_str()) != 0) state.SkipWithError("unzip failed");
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * s.bytes));
    fs::remove_all(s.target);
}

// Wall-clock time makes the three comparable: the unzip command works in a child process, whose
// CPU time would not be counted here.
BENCHMARK(BM_ZipArchiveExtractAll)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);
BENCHMARK(BM_ZipUtilUnzipFile)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);
BENCHMARK(BM_UnzipCommand)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);
}  // namespace
