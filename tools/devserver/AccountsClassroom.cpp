/*
 * Answers the calls of a child who signs in by class code and seat: listing a class's seats,
 * taking one, asking whether class is on and fetching the class's assignments. AnswerClassroom
 * picks the route, takes mutex_ and hands over to helpers that rely on that lock. SelectSeat ties
 * a new token to a class code in seatTokens_, and SeatClassOf later turns the token back into the
 * code, so a seat must be taken before the two GET calls work for it. Classes come from
 * classes.json, while SetClassTime overrides their open state in memory.
 */
#include <cctype>

#include "AccountFields.h"
#include "Accounts.h"
#include "Fixtures.h"

namespace folimo::devserver {

namespace {
constexpr std::string_view kClassSeats = "class/seat/student/info";
constexpr std::string_view kSelectSeat = "class/seat/select";
constexpr std::string_view kClassTime = "class/seat/info/app";
constexpr std::string_view kTask = "home/student/task";
constexpr int kNoClassNow = 10037;
constexpr int kNoSuchClass = 10040;
constexpr int kNoSuchSeat = 10041;
constexpr std::string_view kCreated = "2026-01-01 08:00:00";

// The limit of 18 digits keeps std::stoll in SelectSeat from overflowing: eighteen nines are still
// below the 64-bit maximum of about 9.22e18. Signs and spaces are refused as well.
bool IsDecimal(const std::string& text) {
    if (text.empty() || text.size() > 18) return false;
    for (const unsigned char c : text)
        if (!std::isdigit(c)) return false;
    return true;
}

nlohmann::ordered_json SeatOf(const nlohmann::ordered_json& seat, std::int64_t classId) {
    return {{"id", Number(seat, "id")}, {"classId", std::to_string(classId)}, {"name", Text(seat, "name")},
            {"avatar", ""}, {"grade", 1}, {"data", ""}, {"createTime", kCreated}, {"updateTime", kCreated},
            {"status", 1}};
}
}  // namespace

bool Accounts::AnswerClassroom(const httplib::Request& request, std::string_view path, const std::string& origin, httplib::Response& response) {
    const bool get = request.method == "GET", post = request.method == "POST";
    if (get && (path == kClassTime || path == kTask)) {
        const std::lock_guard lock(mutex_);
        const auto classCode = SeatClassOf(request);
        // The parent's own assignments route answers every token but a child's.
        if (path == kTask && !classCode) return false;
        // Only the class time route can lack a code by now, since the task route without one has
        // already returned false.
        if (!classCode) Reply(response, 500, "not a seated child");
        else if (path == kTask) SeatTask(*classCode, origin, response);
        else ClassTime(*classCode, response);
        return true;
    }
    if (!post || (path != kClassSeats && path != kSelectSeat)) return false;
    // With exceptions off, text that does not parse becomes a discarded value, which is not an
    // object and so gets the 400 below.
    const Json body = Json::parse(request.body, nullptr, false);
    if (!body.is_object()) {
        Reply(response, 400, "the body is not a JSON object");
        return true;
    }
    const std::lock_guard lock(mutex_);
    if (path == kClassSeats) ClassSeats(body, response);
    else SelectSeat(body, response);
    return true;
}

std::optional<Accounts::Json> Accounts::ClassByCode(const std::string& classCode) const {
    const auto classes = StateJson("classes.json");
    // An empty code is refused before the search, so it can't match a class whose own code is
    // empty.
    if (!classes || !classes->contains("classes") || classCode.empty()) return std::nullopt;
    for (const auto& found : (*classes)["classes"])
        if (Text(found, "classCode") == classCode) return found;
    return std::nullopt;
}

// A value set through SetClassTime wins over inSession from the file, and a class with neither
// counts as open.
bool Accounts::InSession(const Json& found) const {
    const auto it = classTime_.find(Text(found, "classCode"));
    return it != classTime_.end() ? it->second : found.value("inSession", true);
}

std::optional<std::string> Accounts::SeatClassOf(const httplib::Request& request) const {
    const std::string token = BearerToken(request);
    const auto seat = seatTokens_.find(token);
    // An entry in seatTokens_ is not enough: the token must also still be in liveTokens_.
    if (seat == seatTokens_.end() || !liveTokens_.contains(token)) return std::nullopt;
    return seat->second;
}

// The seats are listed outside class time too; InSession is not asked until SelectSeat.
void Accounts::ClassSeats(const Json& body, httplib::Response& response) const {
    const auto found = ClassByCode(Text(body, "classCode"));
    if (!found) {
        Reply(response, kNoSuchClass, "no class with this code");
        return;
    }
    const std::int64_t classId = Number(*found, "id");
    Json seats = Json::array();
    if (found->contains("seats"))
        for (const auto& seat : (*found)["seats"]) seats.push_back(SeatOf(seat, classId));
    Reply(response, 200, "ok",
          Json{{"classId", classId}, {"teacherId", Number(*found, "teacherId")},
               {"teacherName", Text(*found, "teacherName")}, {"seatInfoList", std::move(seats)}});
}

// The seat id comes as text, as the app sends it; a child of that seat gets a token of its own.
void Accounts::SelectSeat(const Json& body, httplib::Response& response) {
    const auto found = ClassByCode(Text(body, "classCode"));
    if (!found) {
        Reply(response, kNoSuchClass, "no class with this code");
        return;
    }
    if (!InSession(*found)) {
        Reply(response, kNoClassNow, "no class now");
        return;
    }
    const std::string seatText = Text(body, "seatId");
    // Zero stands for no usable id: "12" gives 12, while "" and "1a" give 0, which skips the
    // search and ends in kNoSuchSeat.
    const std::int64_t wanted = IsDecimal(seatText) ? std::stoll(seatText) : 0;
    // Points into the JSON held by found, so found has to live until the reply is built.
    const Json* seat = nullptr;
    if (wanted != 0 && found->contains("seats"))
        for (const auto& s : (*found)["seats"])
            if (Number(s, "id") == wanted) seat = &s;
    if (!seat) {
        Reply(response, kNoSuchSeat, "no such seat");
        return;
    }
    const std::int64_t id = Number(*seat, "id");
    const std::string token = Issue(id);
    // SeatClassOf reads this entry; without it the new token would not count as a seated child's.
    seatTokens_[token] = Text(*found, "classCode");
    Reply(response, 200, "ok",
          Json{{"id", id}, {"name", Text(*seat, "name")}, {"avatar", ""}, {"grade", 1}, {"createTime", kCreated},
               {"jwtToken", token}, {"jwtExpireTime", "2099-01-01 00:00:00"}});
}

// A class that is no longer in the file gets the same answer as one that is closed.
void Accounts::ClassTime(const std::string& classCode, httplib::Response& response) const {
    const auto found = ClassByCode(classCode);
    if (found && InSession(*found))
        Reply(response, 200, "ok");
    else
        Reply(response, kNoClassNow, "no class now");
}

void Accounts::SeatTask(const std::string& classCode, const std::string& origin, httplib::Response& response) const {
    // The code was checked against the classes at the seat login, so it names a file of ours.
    const auto tasks = Assignments(classCode, origin);
    // A class without an assignments file still gets code 200, with null as its data.
    Reply(response, 200, "ok", tasks ? *tasks : Json(nullptr));
}

// Reads assignments/<classCode>.json beside the state file. The origin is put in by text
// replacement, so the JSON is dumped, rewritten and parsed again. StudentTask uses this for a
// parent's token too.
std::optional<Accounts::Json> Accounts::Assignments(const std::string& classCode, const std::string& origin) const {
    const auto tasks = StateJson(std::filesystem::path("assignments") / (classCode + ".json"));
    if (!tasks) return std::nullopt;
    return Json::parse(Fixtures::WithOrigin(tasks->dump(), origin));
}

// Takes mutex_ itself, unlike the helpers above, which run under their caller's lock. An unknown
// code stores nothing and gives false.
bool Accounts::SetClassTime(const std::string& classCode, bool open) {
    const std::lock_guard lock(mutex_);
    if (!ClassByCode(classCode)) return false;
    classTime_[classCode] = open;
    return true;
}

}  // namespace folimo::devserver
