/*
 * Holds one scene with its clocks, main queue, task scheduler and services, and drives them frame
 * by frame. The constructor publishes the object through gCurrent and the destructor puts the
 * previous one back, so nested Runtimes must end in reverse order. RunLoop, RunFrames and Advance
 * differ in how they choose the time step; all of them end in RunFrame. That moves time forward,
 * runs component callbacks, queued work and tasks, then frees what Node::Destroy deferred.
 * Callback failures are logged so the rest of the frame goes on.
 */
#include "platform/runtime/Runtime.h"

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <system_error>

#include "folimo/BuildPaths.h"
#include "platform/runtime/Lifecycle.h"

namespace folimo {

namespace {
std::atomic<Runtime*> gCurrent{nullptr};

// An empty environment variable counts as unset, here and in DefaultDataPath.
std::filesystem::path DefaultAssetsPath() {
    if (const char* env = std::getenv("FOLIMO_ASSETS"); env && *env) return env;
    return FOLIMO_SOURCE_ASSETS;
}

// The first non-empty source wins: app settings, XDG_DATA_HOME, HOME, then the temporary folder.
std::filesystem::path DefaultDataPath(const Settings& settings) {
    if (auto configured = settings.GetString("persistent_data_path"); !configured.empty()) return configured;
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return std::filesystem::path(xdg) / "folimo";
    if (const char* home = std::getenv("HOME"); home && *home)
        return std::filesystem::path(home) / ".local/share/folimo";
    return std::filesystem::temp_directory_path() / "folimo";
}

template <class Fn>
void GuardService(const char* step, Fn&& fn) {
    try {
        fn();
    } catch (const std::exception& e) {
        PlatformLog::Error(std::string(step) + " failed: " + e.what());
    } catch (...) {
        PlatformLog::Error(std::string(step) + " failed");
    }
}
}  // namespace

// Rounds to the nearest nanosecond: 1/60 s becomes 16,666,667 ns, where truncation would give
// 16,666,666.
std::int64_t SecondsToNs(double seconds) { return std::llround(seconds * 1e9); }

RuntimeOptions RuntimeOptions::ForTests(std::filesystem::path persistentDataPath) {
    RuntimeOptions o;
    o.persistentDataPath = std::move(persistentDataPath);
    o.frameClock = std::make_unique<ManualFrameClock>();
    // 2026-01-01 00:00:00 UTC
    o.wallClock = std::make_unique<ManualWallClock>(WallClock::TimePoint(std::chrono::seconds(1767225600)), 0);
    return o;
}

// The acquire load pairs with the release in the constructor and destructor, so another thread
// that sees the pointer also sees what was written before it was published.
Runtime* Runtime::Current() { return gCurrent.load(std::memory_order_acquire); }

Runtime& Runtime::Require() {
    Runtime* rt = Current();
    if (!rt) {
        // Goes straight to stderr because there is no Runtime whose sink could take the line.
        PlatformLog::WriteToStderr(LogLevel::Error, "no live Runtime");
        std::abort();
    }
    return *rt;
}

Runtime::Runtime(RuntimeOptions options) : options_(std::move(options)) {
    // Published before the rest is set up, so errors logged below reach this Runtime. The sink is
    // moved in early for the same reason.
    previous_ = gCurrent.exchange(this, std::memory_order_acq_rel);
    mainThread_ = std::this_thread::get_id();
    logSink_ = std::move(options_.logSink);
    // These steps depend on each other: the assets path locates the settings, and the settings may
    // name the data folder.
    assetsPath_ = options_.assetsPath.empty() ? DefaultAssetsPath() : options_.assetsPath;
    settings_ = Settings::Load(assetsPath_ / "config" / "app.json");
    persistentDataPath_ = options_.persistentDataPath.empty() ? DefaultDataPath(settings_) : options_.persistentDataPath;
    std::error_code ec;
    std::filesystem::create_directories(persistentDataPath_, ec);
    if (ec) PlatformLog::Error("cannot create the data folder " + persistentDataPath_.string() + ": " + ec.message());
    // With no clock given, time moves only by the dt passed to RunFrame, and paced frames do not
    // sleep.
    frameClock_ = options_.frameClock ? std::move(options_.frameClock) : std::make_unique<ManualFrameClock>();
    wallClock_ = options_.wallClock ? std::move(options_.wallClock) : std::make_unique<SystemWallClock>();
    version = settings_.GetString("version", "0.0.0");
    platform = settings_.GetString("platform", "android") == "ios" ? RuntimePlatform::IPhonePlayer : RuntimePlatform::Android;
    pool_ = std::make_unique<ThreadPool>(options_.workerThreads);
    scene_ = std::make_unique<Node>("Scene");
    scene_->sceneRoot_ = true;
}

Runtime::~Runtime() {
    // Workers finish first, so nothing posts into a half-torn Runtime; then every
    // suspended task is cancelled and unwinds while the services still live.
    pool_->Shutdown();
    // Unwinding tasks can post work, and posted work can start tasks, so both are emptied in
    // turns. The limit of 100 rounds keeps endless reposting from blocking shutdown.
    for (int round = 0; round < 100 && !(mainQueue_.Empty() && scheduler_.PendingCount() == 0); ++round) {
        scheduler_.ShutDown();
        mainQueue_.Drain();
    }
    if (scheduler_.PendingCount() == 0) scheduler_.ShutDown();
    Lifecycle::Deactivate(*scene_);
    // Loops over a snapshot because Destroy detaches each child from the scene's own list.
    for (Node* child : scene_->Children()) Node::Destroy(child);
    RunDeferredDestroys();
    scheduler_.ShutDown();
    mainQueue_.Drain();
    scene_.reset();
    statics_.Clear();
    singletons_.Clear();
    // These are raw pointers, so they are dropped before services_ is cleared.
    frameServices_.clear();
    services_.Clear();
    gCurrent.store(previous_, std::memory_order_release);
}

// The sink runs with logMutex_ held, so lines from several threads do not overlap and SetLogSink
// cannot replace the sink during a call.
void Runtime::WriteLog(LogLevel level, std::string_view text) {
    std::lock_guard lock(logMutex_);
    if (logSink_)
        logSink_(level, text);
    else
        PlatformLog::WriteToStderr(level, text);
}

void Runtime::SetLogSink(PlatformLog::Sink sink) {
    std::lock_guard lock(logMutex_);
    logSink_ = std::move(sink);
}

void Runtime::RegisterFrameService(RuntimeService* service) {
    if (service) frameServices_.push_back(service);
}

void Runtime::AddDestroyCheck(const void* owner, std::function<void(const void*)> check) {
    destroyChecks_.emplace_back(owner, std::move(check));
}

// Removes all checks registered under this owner, however many there are.
void Runtime::RemoveDestroyCheck(const void* owner) {
    std::erase_if(destroyChecks_, [owner](const auto& c) { return c.first == owner; });
}

void Runtime::RunDestroyChecks(const void* component) {
    for (const auto& [owner, check] : destroyChecks_) check(component);
}

void Runtime::DeferDestroy(std::unique_ptr<Node> node) { pendingNodes_.push_back(std::move(node)); }
void Runtime::DeferDestroy(std::unique_ptr<Component> component) { pendingComponents_.push_back(std::move(component)); }

// Each list is moved to a local before its loop, so an OnDestroy that defers more objects appends
// to the member list and does not disturb the iteration. The outer loop picks those up. Within a
// round, single components go before whole nodes.
void Runtime::RunDeferredDestroys() {
    // An OnDestroy may destroy more; those are freed in the same pass.
    while (!pendingNodes_.empty() || !pendingComponents_.empty()) {
        auto components = std::move(pendingComponents_);
        pendingComponents_.clear();
        for (auto& c : components) Lifecycle::DestroyNow(*c);
        components.clear();
        auto nodes = std::move(pendingNodes_);
        pendingNodes_.clear();
        for (auto& n : nodes) Lifecycle::DestroyNow(*n);
        nodes.clear();
    }
}

// Collects first, then checks again before each call, because an earlier callback may have
// disabled or destroyed a later component. The pointers stay valid since destroyed components are
// freed only at the end of the frame.
template <class Fn>
void Runtime::ForEachActive(Fn&& fn) {
    std::vector<Component*> active;
    Lifecycle::Collect(*scene_, active);
    for (Component* c : active)
        if (c->isActiveAndEnabled()) fn(*c);
}

void Runtime::RunFrame(double dt) {
    // A negative dt counts as zero, so time never runs backwards here.
    const std::int64_t dtNs = std::max<std::int64_t>(0, SecondsToNs(dt));
    frameClock_->AdvanceNs(dtNs);
    wallClock_->AdvanceNs(dtNs);
    ++time_.frameCount;
    time_.unscaledDeltaTime = NsToSeconds(dtNs);
    time_.unscaledTimeNs += dtNs;
    // Only game time is scaled: a 100 ms frame at timeScale 0.5 adds 50 ms to timeNs and 100 ms to
    // unscaledTimeNs. Totals are whole nanoseconds, so they gather no floating-point drift.
    const std::int64_t scaledNs = std::llround(static_cast<double>(dtNs) * time_.timeScale);
    time_.deltaTime = NsToSeconds(scaledNs);
    time_.timeNs += scaledNs;

    // Indexed because a service may register another during its step, which can reallocate the
    // vector.
    for (std::size_t i = 0; i < frameServices_.size(); ++i)
        GuardService("service frame step", [&] { frameServices_[i]->OnFrameBegin(); });

    // Start runs before a component's first fixed step as well as before its first Update.
    const auto startOnce = [](Component& c) {
        if (c.started_) return true;
        // Set before the call, so a Start that throws is not repeated next frame. The check after
        // it skips the update when Start disabled or destroyed the component.
        c.started_ = true;
        Lifecycle::Guard(c, "Start", [&] { c.Start(); });
        return c.isActiveAndEnabled();
    };
    // Catches up in whole steps and leaves the remainder for later frames. With a 20 ms step and
    // 50 ms of new time, two steps run and 10 ms carry over. A step of zero or less turns fixed
    // updates off.
    while (time_.fixedDeltaNs > 0 && time_.fixedTimeNs + time_.fixedDeltaNs <= time_.timeNs) {
        time_.fixedTimeNs += time_.fixedDeltaNs;
        time_.inFixedStep = true;
        ForEachActive([&](Component& c) {
            if (startOnce(c)) Lifecycle::Guard(c, "FixedUpdate", [&] { c.FixedUpdate(); });
        });
        time_.inFixedStep = false;
    }

    ForEachActive([&](Component& c) {
        if (startOnce(c)) Lifecycle::Guard(c, "Update", [&] { c.Update(); });
    });
    // Queued work and resumed tasks run between Update and LateUpdate, so LateUpdate sees their
    // effects in the same frame.
    mainQueue_.Drain();
    scheduler_.RunPhase(TaskScheduler::Phase::Update, time_.frameCount);
    ForEachActive([](Component& c) {
        // A component enabled after the Update pass has not started yet and waits for the next
        // frame.
        if (c.started_) Lifecycle::Guard(c, "LateUpdate", [&] { c.LateUpdate(); });
    });
    scheduler_.RunPhase(TaskScheduler::Phase::EndOfFrame, time_.frameCount);
    RunDeferredDestroys();
}

void Runtime::RunFrames(int frames, double dt) {
    for (int i = 0; i < frames; ++i) RunFrame(dt);
}

// Splits the time into frames of dt, with a shorter last one: 0.05 s at 0.02 gives 20, 20 and 10
// ms. The step is at least 1 ns, so the loop ends even when dt is zero.
void Runtime::Advance(double seconds, double dt) {
    std::int64_t left = SecondsToNs(seconds);
    const std::int64_t step = std::max<std::int64_t>(1, SecondsToNs(dt));
    while (left > 0) {
        const std::int64_t ns = std::min(left, step);
        RunFrame(NsToSeconds(ns));
        left -= ns;
    }
}

// A negative limit means no limit. maxSeconds is compared with the Runtime's total unscaled time,
// so frames run before this call count too.
int Runtime::RunLoop(long long maxFrames, double maxSeconds) {
    long long frames = 0;
    while (!quitRequested_ && (maxFrames < 0 || frames < maxFrames) &&
           (maxSeconds < 0 || NsToSeconds(time_.unscaledTimeNs) < maxSeconds)) {
        RunPacedFrame();
        ++frames;
    }
    // However the loop ends, the app quits: components get their quit notification.
    Quit();
    return 0;
}

void Runtime::RunPacedFrame() {
    const double interval = 1.0 / (targetFrameRate > 0 ? targetFrameRate : 60);
    if (frameClock_->IsManual()) {
        RunFrame(interval);
        return;
    }
    const std::int64_t intervalNs = SecondsToNs(interval);
    const std::int64_t now = frameClock_->NowNs();
    // The first paced frame has no earlier one to measure from, so it runs with dt 0.
    if (pacedLastNs_ < 0) {
        pacedLastNs_ = now;
        pacedNextNs_ = now + intervalNs;
    }
    RunFrame(NsToSeconds(now - pacedLastNs_));
    pacedLastNs_ = now;
    const std::int64_t after = frameClock_->NowNs();
    if (after < pacedNextNs_) std::this_thread::sleep_for(std::chrono::nanoseconds(pacedNextNs_ - after));
    // On time, the deadline moves by one interval, which keeps the rate steady. After a slow frame
    // it restarts from the current time, so lost frames are not made up in a burst: with a
    // deadline at 100 ms, a 16 ms interval and the frame ending at 150 ms, the next deadline is
    // 150, not 116.
    pacedNextNs_ = std::max(pacedNextNs_ + intervalNs, after);
}

void Runtime::Quit() {
    if (quitRequested_) return;
    // Set before the callbacks, so a Quit called from OnApplicationQuit returns at once and
    // components are notified in a single pass.
    quitRequested_ = true;
    ForEachActive([](Component& c) { Lifecycle::Guard(c, "OnApplicationQuit", [&] { c.OnApplicationQuit(); }); });
}

void Runtime::SetPaused(bool paused) {
    ForEachActive([paused](Component& c) {
        Lifecycle::Guard(c, "OnApplicationPause", [&] { c.OnApplicationPause(paused); });
    });
}

}  // namespace folimo
