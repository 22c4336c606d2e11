/*
 * Gives classroom tests a running app whose server is a script, with shortcuts to set answers,
 * start a class lookup and read back what happened. A test calls Answer or FindClass first, lets
 * frames run so the replies arrive, then asks Opened for recorded events, Sent and LastTo for
 * requests, or SavedChild for what was stored. The http client and the event bus come from
 * LoginApp and hold the state these helpers share.
 */
#pragma once

#include <algorithm>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "accounts/classroom/StudentLoginLogic.h"
#include "framework/core/LogicMgr.h"
#include "framework/storage/LocalDataMgr.h"
#include "net/LoginTestApp.h"
#include "platform/runtime/Runtime.h"
#include "platform/securestore/SecureStore.h"

namespace folimo::test {

// The app scene with the classroom module against scripted answers, and its events recorded.
class ClassroomApp : public LoginApp {
protected:
    // Paths are kept without the host: Answer puts kHost in front, while Sent and LastTo cut it
    // off before comparing.
    static constexpr const char* kClassPath = "/api/pb/class/seat/student/info";
    static constexpr const char* kSeatPath = "/api/pb/class/seat/select";
    static constexpr const char* kTaskPath = "/api/pb/home/student/task";
    static constexpr const char* kClassTimePath = "/api/pb/class/seat/info/app";
    static constexpr const char* kChild =
        R"({"id":1234567890123,"name":"Li Ming","avatar":"","grade":1,"jwtToken":"child-t","jwtExpireTime":"2099"})";

    // Events are watched from construction on, so those of the first login step are recorded too.
    ClassroomApp() {
        for (std::string_view name : {BrenvikEventName::StudentLoginOver, BrenvikEventName::StudentSeatSelected,
                                      BrenvikEventName::RoleSelectOpen, BrenvikEventName::StudentAfterClassClose})
            Watch(name);
    }

    // From now on that route gives this answer.
    void Answer(const std::string& path, ScriptedHttpClient::Answer a, HttpMethod m = HttpMethod::Get) {
        http->Replace(m, kHost + path, std::move(a));
    }
    // Status 200 with no body at all, which is different from a JSON null or an empty object.
    static ScriptedHttpClient::Answer Empty() { return ScriptedHttpClient::Answer::Reply(200, ""); }
    static StudentLoginLogic& classroom() { return *LogicMgr::Instance().GetLogicObjectByType<StudentLoginLogic>(); }
    static std::optional<std::string> SavedChild() {
        return Runtime::Require().Service<SecureStore>().Get(LocalDataMgr::Instance().StudentAccountKey);
    }
    // The const_cast is needed because bus() is not const; the names are just read.
    int Opened(std::string_view name) const {
        const auto names = const_cast<ClassroomApp*>(this)->bus().OpenedNames();
        return static_cast<int>(std::ranges::count(names, name));
    }
    // Compares everything after the host, so a URL with a query string does not match its bare
    // path. GET and POST to one path are counted together.
    int Sent(std::string_view path) const {
        return static_cast<int>(std::ranges::count_if(http->requests(), [&](const auto& r) {
            return r.url.substr(std::string(kHost).size()) == path;
        }));
    }
    // Walks backwards, so the newest match wins. The result points into the client's own list and
    // is null when nothing went to the path.
    const ScriptedHttpClient::Recorded* LastTo(std::string_view path) const {
        for (auto it = http->requests().rbegin(); it != http->requests().rend(); ++it)
            if (it->url.substr(std::string(kHost).size()) == path) return &*it;
        return nullptr;
    }

    // A class of Lin Wei with these seat names; seat ids count up from 1234567890123.
    static std::string ClassWith(const std::vector<std::string>& names) {
        // Starting from an array makes a class without names carry [] and not null. Two names get
        // the ids 1234567890123 and 1234567890124, too large for 32 bits.
        json::Json seats = json::Json::array();
        std::int64_t id = 1234567890123;
        for (const auto& name : names) seats.push_back({{"id", id++}, {"classId", "501"}, {"name", name}});
        return json::Json{{"classId", 501}, {"teacherId", 301}, {"teacherName", "Lin Wei"}, {"seatInfoList", seats}}
            .dump();
    }
    // The class found, as the class-code page would find it.
    void FindClass(const std::string& classJson, const std::string& code = "K7Q2M9") {
        // The lookup is a POST, unlike Answer's default, and its answer must be set before
        // StudentLogin sends it.
        Answer(kClassPath, Ok(classJson), HttpMethod::Post);
        classroom().StudentLogin(code, nullptr).Forget();
        RunFrames(3);
    }
};

}  // namespace folimo::test
