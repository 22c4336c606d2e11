#include <benchmark/benchmark.h>

#include <filesystem>

#include "platform/runtime/Runtime.h"

using namespace folimo;

namespace {
class Counter final : public Component {
public:
    long long n = 0;

protected:
    void Update() override { ++n; }
};

// One frame of a scene of N components that each do trivial work.
void BM_RunFrame(benchmark::State& state) {
    Runtime rt(RuntimeOptions::ForTests(std::filesystem::temp_directory_path() / "folimo-bench"));
    rt.SetLogSink([](LogLevel, std::string_view) {});
    for (long i = 0; i < state.range(0); ++i) rt.Scene().CreateChild("n")->AddComponent<Counter>();
    for (auto _ : state) rt.RunFrame(1.0 / 60);
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_RunFrame)->Arg(100)->Arg(1000);
}  // namespace
