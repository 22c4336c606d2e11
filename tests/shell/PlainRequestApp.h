#pragma once

#include <memory>

#include "platform/http/ScriptedHttpClient.h"
#include "platform/tasks/Task.h"
#include "support/TestApp.h"

namespace folimo::test {

// A TestApp whose requests are answered by scripted routes on http://api.test.
class PlainRequestApp : public TestApp {
protected:
    PlainRequestApp() { Script(); }

    // A restart of the app on the same data folder, answered by fresh routes.
    void RestartScripted() {
        Restart();
        Script();
    }

    // Runs frames until the task has finished (at most a minute of frame time).
    template <class T>
    T& Finish(Task<T>& task) {
        for (int i = 0; i < 3600 && !task.IsCompleted(); ++i) RunFrames(1);
        EXPECT_TRUE(task.IsCompleted());
        return task.Result();
    }
    void Finish(Task<>& task) {
        for (int i = 0; i < 3600 && !task.IsCompleted(); ++i) RunFrames(1);
        EXPECT_TRUE(task.IsCompleted());
        task.Result();
    }
    int RequestsTo(std::string_view url) const {
        int n = 0;
        for (const auto& r : http->requests()) n += r.url == url;
        return n;
    }

    ScriptedHttpClient* http = nullptr;

private:
    void Script() {
        rt().mutableSettings().Set("url_host", "http://api.test");
        http = &rt().InstallService<HttpClient>(std::make_unique<ScriptedHttpClient>(rt()));
    }
};

}  // namespace folimo::test
