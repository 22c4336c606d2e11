/*
 * Builds the app scene that the network tests run in, with its outer edges replaced by recorders.
 * The first layer puts a recording double in place of the child-profile logic and listens on the
 * event bus; the second points the app at a test host and installs a scripted HTTP client. Tests
 * register answers, act, run frames and then read requests, events and panels back. The recorders
 * are reached through raw pointers, so their lifetime relative to the scene's shutdown matters.
 */
#pragma once

#include <algorithm>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "accounts/profile/StudentLogic.h"
#include "framework/core/LogicMgr.h"
#include "framework/event/BrenvikEventManager.h"
#include "framework/event/BrenvikEventName.h"
#include "framework/event/FeatureEventParams.h"
#include "framework/event/UIEventParams.h"
#include "net/entities/UserDataInfo.h"
#include "platform/http/ScriptedHttpClient.h"
#include "support/AppSceneApp.h"

namespace folimo::test {

// The child-profile module as the login sees it: records what it was asked.
class RecordingStudents : public StudentLogic {
public:
    int listRefreshes = 0;
    int assignmentFetches = 0;
    int babyResets = 0;
    std::vector<std::int64_t> selected;
    // Counts the call and reports no list, without a request. The real load can still be reached
    // by the qualified name StudentLogic::GetStudentList.
    Task<std::optional<StudentList>> GetStudentList(bool) override {
        ++listRefreshes;
        co_return std::nullopt;
    }
    Task<> GetStudentAssignment(bool) override {
        ++assignmentFetches;
        co_return;
    }
    // Keeps the ids in the order of the calls, repeats included.
    void SetStudentData(const UserDataInfo& info) override { selected.push_back(info.studentId); }
    void SetUserBabyToNormal() override { ++babyResets; }
};

// What went out on the bus: events by name and the panels asked for.
struct BusRecorder {
    std::vector<std::string> events;
    std::vector<std::shared_ptr<OpenUIEventParams>> opened;
    void OnEvent(std::string name) { events.push_back(std::move(name)); }
    void OnOpen(const EventParamsPtr& p) {
        // Parameters of another type, or none, give a null pointer here and are passed over.
        // Holding the shared pointer keeps the payload readable after the event is over.
        if (auto open = std::dynamic_pointer_cast<OpenUIEventParams>(p)) opened.push_back(open);
    }
    int Count(std::string_view event) const { return static_cast<int>(std::ranges::count(events, event)); }
    std::vector<std::string> OpenedNames() const {
        std::vector<std::string> names;
        for (const auto& o : opened) names.push_back(o->uiName);
        return names;
    }
    // The texts of the toasts asked for, by kind.
    std::vector<std::string> Toasts(std::string_view toastName) const {
        // A toast whose data isn't a string adds no text, though it still stands in the list of
        // opened panels.
        std::vector<std::string> texts;
        for (const auto& o : opened)
            if (o->uiName == toastName)
                if (auto* text = As<std::string>(o->data)) texts.push_back(*text);
        return texts;
    }
};

// The app scene with a recorded bus and a recording child-profile module.
class LoginScene : public AppSceneApp {
protected:
    explicit LoginScene(std::filesystem::path assetsPath = {}) : AppSceneApp(std::move(assetsPath)) {
        auto owned = std::make_unique<RecordingStudents>();
        // The address is taken before ownership moves into the dictionary on the next line;
        // afterwards the pointer is merely borrowed.
        students = owned.get();
        LogicMgr::Instance().logicDic["folimo::StudentLogic"] = std::move(owned);
        auto& bus = BrenvikEventManager::Instance();
        bus.RegisterEventMessage(BrenvikEventName::OPEN_UI, BrenvikEventHandle::Of<&BusRecorder::OnOpen>(&bus_));
        for (std::string_view name : kWatched) Watch(name);
    }
    // Shutting down here, in the body, happens while the recorder and the listeners still exist.
    // Members are destroyed after the body, and the bus holds raw pointers to them.
    ~LoginScene() override { Shutdown(); }

    RecordingStudents* students = nullptr;
    BusRecorder& bus() { return bus_; }
    // Records that event by name too.
    void Watch(std::string_view name) {
        // Held by unique_ptr so that a listener keeps its address when the vector grows; the
        // handle registered below stores that address.
        listeners_.push_back(std::make_unique<NamedListener>(NamedListener{&bus_, std::string(name)}));
        BrenvikEventManager::Instance().RegisterEventMessage(
            name, BrenvikEventHandle::Of<&NamedListener::On>(listeners_.back().get()));
    }

private:
    // The names recorded from the start. For a name neither listed here nor passed to Watch, Count
    // gives 0 even if the event was raised.
    static constexpr std::string_view kWatched[] = {
        BrenvikEventName::PostLoginOver, BrenvikEventName::LoginOver, BrenvikEventName::LikeToSignSuc,
        BrenvikEventName::LoginError, BrenvikEventName::UpdataUserInfo, BrenvikEventName::CloseRocket};

    // One recorder per event name, so the names are told apart.
    struct NamedListener {
        BusRecorder* recorder;
        std::string name;
        void On(const EventParamsPtr&) { recorder->OnEvent(name); }
    };

    BusRecorder bus_;
    std::vector<std::unique_ptr<NamedListener>> listeners_;
};

// The login scene against scripted answers of "http://api.test".
class LoginApp : public LoginScene {
protected:
    static constexpr const char* kHost = "http://api.test";

    explicit LoginApp(std::filesystem::path assetsPath = {}) : LoginScene(std::move(assetsPath)) {
        rt().mutableSettings().Set("url_host", kHost);
        // The runtime takes ownership of the client; the pointer is for scripting it and reading
        // its requests.
        http = &rt().InstallService<HttpClient>(std::make_unique<ScriptedHttpClient>(rt()));
    }

    // Registers for GET unless told otherwise, so the answer to a POST needs the method named.
    void Answer(const std::string& path, ScriptedHttpClient::Answer a, HttpMethod m = HttpMethod::Get) {
        http->Route(m, kHost + path, std::move(a));
    }
    // The data goes in as raw JSON: "null", "[]" or an object, and a text would need its own
    // quotes.
    static ScriptedHttpClient::Answer Ok(const std::string& data) {
        return ScriptedHttpClient::Answer::Reply(200, R"({"code":200,"message":"ok","data":)" + data + "}");
    }
    // The failure sits in the envelope alone: Code(500) still travels with HTTP status 200. The
    // message isn't escaped.
    static ScriptedHttpClient::Answer Code(int code, const std::string& message = "") {
        return ScriptedHttpClient::Answer::Reply(
            200, R"({"code":)" + std::to_string(code) + R"(,"message":")" + message + R"(","data":null})");
    }
    // The paths requested so far, without the host, with their query.
    std::vector<std::string> Paths() const {
        std::vector<std::string> paths;
        for (const auto& r : http->requests()) paths.push_back(r.url.substr(std::string(kHost).size()));
        return paths;
    }
    std::optional<std::string> AuthorizationOf(std::size_t index) const {
        // An index past the last request throws; an empty result means that the request had no
        // such header.
        return http->requests().at(index).headers.Find("Authorization");
    }

    ScriptedHttpClient* http = nullptr;
};

}  // namespace folimo::test
