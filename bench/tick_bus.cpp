/*
 * Times the two dispatch paths callbacks go through: the scheduler's per-frame update and a send
 * on the event bus. Both benchmarks start a runtime, bind methods of Work objects, then loop over
 * the dispatch alone; the counter in Work gives every callback a visible effect.
 */
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <vector>

#include "framework/event/BrenvikEventManager.h"
#include "framework/event/CommonEventParams.h"
#include "framework/tick/Tick.h"
#include "platform/runtime/Runtime.h"

using namespace folimo;

namespace {
struct Work {
    long long n = 0;
    void Step() { ++n; }
    void On(const EventParamsPtr&) { ++n; }
};

std::unique_ptr<Runtime> MakeRuntime() {
    auto rt = std::make_unique<Runtime>(RuntimeOptions::ForTests(std::filesystem::temp_directory_path() / "folimo-bench"));
    rt->SetLogSink([](LogLevel, std::string_view) {});
    return rt;
}

// One frame of the scheduler: 1,000 actions, then 1,000 timed callbacks that fire
// every frame (range 1) or are all still waiting for their interval (range 0).
void BM_TickUpdate(benchmark::State& state) {
    auto rt = MakeRuntime();
    const bool firing = state.range(0) != 0;
    // Sized in full before any binding: the actions are made from the elements' addresses, which a
    // growing vector would change.
    std::vector<Work> actions(1000), timers(1000);
    for (auto& w : actions) Tick::AddUpdate(TickAction::Of<&Work::Step>(&w));
    for (auto& w : timers) Tick::AddCallback(TickAction::Of<&Work::Step>(&w), firing ? 0 : 1e9, 0, true);
    for (auto _ : state) Tick::Update();
    benchmark::DoNotOptimize(actions.front().n);
    // Counts 1,000 actions and 1,000 timers per update, also in the waiting case, so there the
    // rate includes timers that were looked after but did not fire.
    state.SetItemsProcessed(state.iterations() * 2000);
}
BENCHMARK(BM_TickUpdate)->ArgName("firing")->Arg(1)->Arg(0);

// One send with a payload to 100 handlers.
void BM_SendEventMessage(benchmark::State& state) {
    auto rt = MakeRuntime();
    std::vector<Work> handlers(100);
    auto& bus = BrenvikEventManager::Instance();
    for (auto& w : handlers) bus.RegisterEventMessage("bench", BrenvikEventHandle::Of<&Work::On>(&w));
    // Made once before the loop, so its allocation is not part of the time.
    const auto payload = std::make_shared<CommonBoolDataEventParams>(true);
    for (auto _ : state) BrenvikEventManager::Instance().SendEventMessage("bench", payload);
    benchmark::DoNotOptimize(handlers.front().n);
    state.SetItemsProcessed(state.iterations() * 100);
}
BENCHMARK(BM_SendEventMessage);
}  // namespace
