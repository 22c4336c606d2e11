/*
 * Builds an app for profile tests in which HTTP answers are scripted and the sent events can be
 * read back. A test scripts an answer for a method and path, drives the app, runs frames, and then
 * reads the requests from http and the outcome from the public-style vectors. Events arrive in two
 * ways: each watched name has a NamedListener that appends to events, while OPEN_UI goes to
 * OnOpen, which fills opened and toasts. Both ways use plain pointers into the fixture, so it has
 * to exist for as long as events can be sent.
 */
#pragma once

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "accounts/profile/StudentLogic.h"
#include "framework/core/LogicMgr.h"
#include "framework/event/BrenvikEventManager.h"
#include "framework/event/BrenvikEventName.h"
#include "framework/event/UIEventParams.h"
#include "net/session/UserMgr.h"
#include "platform/http/ScriptedHttpClient.h"
#include "platform/json/Json.h"
#include "support/AppSceneApp.h"

namespace folimo::test {

// The app scene with the real child-profile module, scripted answers of "http://api.test"
// and the profile events recorded by name.
class ProfileApp : public AppSceneApp {
protected:
    static constexpr const char* kHost = "http://api.test";

    explicit ProfileApp(std::filesystem::path assetsPath = {}) : AppSceneApp(std::move(assetsPath)) {
        // Answer scripts full addresses under this host, so the app must use the same one for its
        // requests to meet their scripts.
        rt().mutableSettings().Set("url_host", kHost);
        http = &rt().InstallService<HttpClient>(std::make_unique<ScriptedHttpClient>(rt()));
        for (std::string_view name : {BrenvikEventName::ChangeStudent, BrenvikEventName::UpdateStudentAssignment,
                                      BrenvikEventName::SeatApply, BrenvikEventName::CreatStudentSuccess,
                                      BrenvikEventName::UpdataUserInfo, BrenvikEventName::LikeToSignSuc,
                                      BrenvikEventName::PostLoginOver})
            Watch(name);
        BrenvikEventManager::Instance().RegisterEventMessage(BrenvikEventName::OPEN_UI,
                                                             BrenvikEventHandle::Of<&ProfileApp::OnOpen>(this));
        UserMgr::Instance().UserEntity.Token = "Bearer t1";
    }
    // Shutting down in this body matters: members are destroyed only after it, so an event sent
    // during shutdown still finds the listeners and the vectors.
    ~ProfileApp() override { Shutdown(); }

    StudentLogic& students() { return *LogicMgr::Instance().GetLogicObjectByType<StudentLogic>(); }

    void Answer(HttpMethod m, const std::string& path, ScriptedHttpClient::Answer a) {
        // A later call for the same method and path takes over from the earlier one, which lets a
        // loop change the answer from case to case.
        http->Replace(m, kHost + path, std::move(a));
    }
    static ScriptedHttpClient::Answer Ok(const std::string& data) {
        // The data is pasted in as raw JSON, so Ok("null") yields "data":null and a string value
        // must bring its own quotes.
        return ScriptedHttpClient::Answer::Reply(200, R"({"code":200,"message":"ok","data":)" + data + "}");
    }
    static ScriptedHttpClient::Answer Code(int code, const std::string& message = "") {
        // The HTTP status stays 200 and the refusal travels as code in the body. The message is
        // pasted in unescaped, so it must contain no quote or backslash.
        return ScriptedHttpClient::Answer::Reply(
            200, R"({"code":)" + std::to_string(code) + R"(,"message":")" + message + R"(","data":null})");
    }
    static ScriptedHttpClient::Answer Empty() { return ScriptedHttpClient::Answer::Reply(200, ""); }

    // Two profiles, the second flagged as selected by the server.
    static std::string TwoStudents(bool secondSelected = true) {
        return std::string(R"([{"id":7,"name":"Mia","birthday":"2019-1-1","selected":false},)") +
               R"({"id":8,"name":"小宝","birthday":"2021-1-1","selected":)" + (secondSelected ? "true" : "false") +
               "}]";
    }
    void LoadList(const std::string& data) {
        Answer(HttpMethod::Get, "/api/pb/user/student/list", Ok(data));
        // The task is not awaited; the frames that follow give it time to take in the answer
        // scripted just before.
        students().GetStudentList(true).Forget();
        RunFrames(3);
    }

    std::vector<std::string> Paths() const {
        std::vector<std::string> paths;
        for (const auto& r : http->requests()) paths.push_back(r.url.substr(std::string(kHost).size()));
        return paths;
    }
    int Sent(std::string_view path) const {
        return static_cast<int>(std::ranges::count_if(http->requests(), [&](const auto& r) {
            // The query is part of the comparison, so a request sent with one is counted only if
            // path includes it.
            return r.url.substr(std::string(kHost).size()) == path;
        }));
    }
    // The body of the last request to that path, parsed.
    json::Json BodyOf(std::string_view path) const {
        for (auto it = http->requests().rbegin(); it != http->requests().rend(); ++it)
            if (it->url.substr(std::string(kHost).size()) == path) return json::Json::parse(it->body);
        // Without a matching request the result is JSON null, so a comparison with an expected
        // body simply fails.
        return nullptr;
    }
    int Raised(std::string_view event) const { return static_cast<int>(std::ranges::count(events, event)); }

    ScriptedHttpClient* http = nullptr;
    std::vector<std::string> events;
    std::vector<std::string> opened;  // panel names asked for
    std::vector<std::string> toasts;  // the texts or keys of the toasts asked for

private:
    void OnOpen(const EventParamsPtr& p) {
        const auto open = std::dynamic_pointer_cast<OpenUIEventParams>(p);
        if (!open) return;
        opened.push_back(open->uiName);
        // Whatever the panel, a string sent as the data of an opening counts as a toast.
        if (const auto* text = As<std::string>(open->data)) toasts.push_back(*text);
    }
    struct NamedListener {
        std::vector<std::string>* events;
        std::string name;
        void On(const EventParamsPtr&) { events->push_back(name); }
    };

protected:
    // Records every send of that event in events.
    void Watch(std::string_view name) {
        // Listeners live on the heap because their addresses are handed out below: a growing
        // vector moves the pointers but leaves the listeners in place.
        listeners_.push_back(std::make_unique<NamedListener>(NamedListener{&events, std::string(name)}));
        BrenvikEventManager::Instance().RegisterEventMessage(
            name, BrenvikEventHandle::Of<&NamedListener::On>(listeners_.back().get()));
    }

private:
    std::vector<std::unique_ptr<NamedListener>> listeners_;
};

}  // namespace folimo::test
