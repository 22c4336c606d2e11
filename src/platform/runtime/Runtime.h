#pragma once

#include <atomic>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "platform/runtime/Clock.h"
#include "platform/runtime/Log.h"
#include "platform/runtime/Node.h"
#include "platform/runtime/RuntimeStorage.h"
#include "platform/runtime/Settings.h"
#include "platform/runtime/TaskScheduler.h"
#include "platform/runtime/ThreadPool.h"
#include "platform/runtime/Time.h"

namespace folimo {

enum class RuntimePlatform { Android, IPhonePlayer };

// A platform service owned by the Runtime. Frame services are advanced at the
// start of every frame (the HTTP client polls its transfers there).
class RuntimeService {
public:
    virtual ~RuntimeService() = default;
    virtual void OnFrameBegin() {}
};

struct RuntimeOptions {
    std::filesystem::path assetsPath;          // empty: FOLIMO_ASSETS, else the source tree's assets/
    std::filesystem::path persistentDataPath;  // empty: the "persistent_data_path" setting, else ~/.local/share/folimo
    std::unique_ptr<FrameClock> frameClock;    // null: manual
    std::unique_ptr<WallClock> wallClock;      // null: the system clock
    PlatformLog::Sink logSink;                 // null: stderr
    unsigned workerThreads = 4;

    // A manual clock, a wall clock fixed at 2026-01-01 00:00 UTC, a private data folder.
    static RuntimeOptions ForTests(std::filesystem::path persistentDataPath);
};

// The app: the scene, the clocks, the frame loop and every service. One is live at a time.
class Runtime {
public:
    explicit Runtime(RuntimeOptions options = {});
    ~Runtime();
    Runtime(const Runtime&) = delete;
    Runtime& operator=(const Runtime&) = delete;

    static Runtime* Current();
    static Runtime& Require();  // Current(), which must exist

    Node& Scene() { return *scene_; }

    // One frame of dt seconds of frame time.
    void RunFrame(double dt);
    void RunFrames(int frames, double dt = 1.0 / 60.0);
    // Frames of dt until seconds of frame time have passed (the last one may be shorter).
    void Advance(double seconds, double dt = 1.0 / 60.0);
    // The runner's loop: steady frames at the target rate until Quit or maxFrames/maxSeconds.
    int RunLoop(long long maxFrames, double maxSeconds);
    // One frame of the runner's loop: on a real clock it sleeps out the rest of the frame's
    // interval; on a manual clock it is one frame of the interval.
    void RunPacedFrame();

    void Quit();
    bool quitRequested() const { return quitRequested_; }
    void SetPaused(bool paused);

    // Per-Runtime state.
    RuntimeStorage& Statics() { return statics_; }
    RuntimeStorage& Singletons() { return singletons_; }

    // Services: created on first use by T::CreateDefault(Runtime&), or installed by tests.
    template <class T>
    T& Service() {
        return services_.GetOrCreate<T>([this] {
            auto made = T::CreateDefault(*this);
            RegisterFrameService(made.get());
            return made;
        });
    }
    template <class T>
    T* FindService() {
        return services_.Find<T>();
    }
    template <class T, class Impl>
    Impl& InstallService(std::unique_ptr<Impl> impl) {
        Impl* raw = impl.get();
        // A service made earlier (by default) is replaced, so the caller's pointer is the live one.
        if (T* old = services_.Find<T>()) {
            std::erase(frameServices_, static_cast<RuntimeService*>(old));
            services_.Replace<T>(std::unique_ptr<T>(std::move(impl)));
        } else {
            services_.GetOrCreate<T>([&] { return std::unique_ptr<T>(std::move(impl)); });
        }
        RegisterFrameService(raw);
        return *raw;
    }

    TaskScheduler& Tasks() { return scheduler_; }
    ThreadPool& Workers() { return *pool_; }
    MainThreadQueue& MainQueue() { return mainQueue_; }
    bool IsMainThread() const { return std::this_thread::get_id() == mainThread_; }

    const TimeState& time() const { return time_; }
    TimeState& mutableTime() { return time_; }
    FrameClock& frameClock() { return *frameClock_; }
    WallClock& wallClock() { return *wallClock_; }
    const Settings& settings() const { return settings_; }
    Settings& mutableSettings() { return settings_; }

    // Application.
    int targetFrameRate = -1;
    int sleepTimeout = -2;  // the platform's "system setting"; -1 is never sleep
    bool multiTouchEnabled = true;
    std::string version;
    RuntimePlatform platform = RuntimePlatform::Android;
    const std::filesystem::path& persistentDataPath() const { return persistentDataPath_; }
    const std::filesystem::path& streamingAssetsPath() const { return assetsPath_; }

    void WriteLog(LogLevel level, std::string_view text);
    void SetLogSink(PlatformLog::Sink sink);

    // Checks run on every component freed, in builds that check registrations: an owner
    // (the event bus) stops the run when something it holds still targets the component.
    void AddDestroyCheck(const void* owner, std::function<void(const void* component)> check);
    void RemoveDestroyCheck(const void* owner);
    void RunDestroyChecks(const void* component);

    void DeferDestroy(std::unique_ptr<Node> node);
    void DeferDestroy(std::unique_ptr<Component> component);

private:
    void RegisterFrameService(RuntimeService* service);
    void RunDeferredDestroys();
    template <class Fn>
    void ForEachActive(Fn&& fn);

    RuntimeOptions options_;
    std::filesystem::path assetsPath_;
    std::filesystem::path persistentDataPath_;
    Settings settings_;
    std::unique_ptr<FrameClock> frameClock_;
    std::unique_ptr<WallClock> wallClock_;
    PlatformLog::Sink logSink_;
    std::mutex logMutex_;
    std::thread::id mainThread_;
    TimeState time_;
    bool quitRequested_ = false;
    std::int64_t pacedLastNs_ = -1;  // -1: no paced frame ran yet
    std::int64_t pacedNextNs_ = 0;

    // Declared so that teardown runs services last, then storage, then the scene.
    RuntimeStorage services_;
    std::vector<RuntimeService*> frameServices_;
    RuntimeStorage singletons_;
    RuntimeStorage statics_;
    std::unique_ptr<ThreadPool> pool_;
    MainThreadQueue mainQueue_;
    TaskScheduler scheduler_;
    std::unique_ptr<Node> scene_;
    std::vector<std::unique_ptr<Node>> pendingNodes_;
    std::vector<std::unique_ptr<Component>> pendingComponents_;
    std::vector<std::pair<const void*, std::function<void(const void*)>>> destroyChecks_;
    Runtime* previous_ = nullptr;
};

// State that the app keeps "static" but that belongs to the current Runtime, so a
// new Runtime starts from nothing.
template <class T>
struct RuntimeStatic {
    static T& Get() { return Runtime::Require().Statics().Get<T>(); }
};

class Application {
public:
    static int targetFrameRate() { return Runtime::Require().targetFrameRate; }
    static void SetTargetFrameRate(int fps) { Runtime::Require().targetFrameRate = fps; }
    static int sleepTimeout() { return Runtime::Require().sleepTimeout; }
    static void SetSleepTimeout(int value) { Runtime::Require().sleepTimeout = value; }
    static bool multiTouchEnabled() { return Runtime::Require().multiTouchEnabled; }
    static void SetMultiTouchEnabled(bool on) { Runtime::Require().multiTouchEnabled = on; }
    static const std::string& version() { return Runtime::Require().version; }
    static RuntimePlatform platform() { return Runtime::Require().platform; }
    static std::string persistentDataPath() { return Runtime::Require().persistentDataPath().string(); }
    static std::string streamingAssetsPath() { return Runtime::Require().streamingAssetsPath().string(); }
    static void Quit() { Runtime::Require().Quit(); }

    static constexpr int kNeverSleep = -1;
};

}  // namespace folimo
