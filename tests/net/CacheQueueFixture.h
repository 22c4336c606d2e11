#pragma once

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "framework/event/BrenvikEventManager.h"
#include "framework/event/BrenvikEventName.h"
#include "framework/event/DownloadEventParams.h"
#include "net/cache/BookIcon.h"
#include "platform/http/ScriptedHttpClient.h"
#include "support/TestApp.h"

namespace folimo::test {

// What the two download queues reported.
struct QueueEvents {
    std::vector<std::shared_ptr<BookIcon>> loaded, failed;
    std::vector<std::string> sounds;
    void OnLoaded(const EventParamsPtr& p) { loaded.push_back(static_cast<IconDownLoadOverParams&>(*p).bookIcon); }
    void OnFailed(const EventParamsPtr& p) { failed.push_back(static_cast<IconDownLoadOverParams&>(*p).bookIcon); }
    void OnSound(const EventParamsPtr& p) { sounds.push_back(static_cast<AudioLoadOverEventParams&>(*p).url); }
};

// A Runtime with the scripted HTTP client and the queues' events recorded.
class CacheQueueApp : public TestApp {
protected:
    CacheQueueApp() {
        http = &rt().InstallService<HttpClient>(std::make_unique<ScriptedHttpClient>(rt()));
        auto& bus = BrenvikEventManager::Instance();
        bus.RegisterEventMessage(BrenvikEventName::IconOneDownloadSuccess, BrenvikEventHandle::Of<&QueueEvents::OnLoaded>(&events));
        bus.RegisterEventMessage(BrenvikEventName::IconOneDownLoadError, BrenvikEventHandle::Of<&QueueEvents::OnFailed>(&events));
        bus.RegisterEventMessage(BrenvikEventName::AudioDownloadSuccess, BrenvikEventHandle::Of<&QueueEvents::OnSound>(&events));
    }
    ~CacheQueueApp() override { Shutdown(); }

    void Route(const std::string& url, ScriptedHttpClient::Answer answer) { http->Route(HttpMethod::Get, url, std::move(answer)); }
    std::vector<std::string> RequestedUrls() const {
        std::vector<std::string> urls;
        for (const auto& r : http->requests()) urls.push_back(r.url);
        return urls;
    }
    // Frames until the condition holds; cache reads and writes run on worker threads meanwhile,
    // which a busy machine may run late: the wait ends after the frames only once 10 s of wall
    // time have passed too.
    bool RunUntil(const std::function<bool()>& done, int frames = 600) {
        const auto atLeast = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        for (int i = 0;; ++i) {
            if (done()) return true;
            if (i >= frames && std::chrono::steady_clock::now() >= atLeast) return false;
            RunFrames(1);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    }

    ScriptedHttpClient* http = nullptr;
    QueueEvents events;
};

}  // namespace folimo::test
