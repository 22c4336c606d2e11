/*
 * Keeps the child profiles of a signed-in account and their links to school classes.
 * AnswerStudents checks the route and body, takes mutex_, finds the account and passes it to one
 * helper per call; those helpers rely on the lock and on the students array it puts in place.
 * Edits, seat applications and assignments work on the profile marked as selected, so
 * SelectStudent has to come before them. An application goes from not linked to pending in
 * ApplySeat, to approved in ApproveSeat, and back through CancelSeat.
 */
#include <fstream>

#include "AccountFields.h"
#include "Accounts.h"

namespace folimo::devserver {

namespace {
constexpr std::string_view kList = "user/student/list";
constexpr std::string_view kCreate = "user/student/create";
constexpr std::string_view kUpdate = "user/student/update";
constexpr std::string_view kSelect = "user/student/default/update";
constexpr std::string_view kClassInfo = "class/info";
constexpr std::string_view kSeatApply = "class/seat/apply";
constexpr std::string_view kSeatCancel = "class/seat/apply/cancel";
constexpr std::string_view kTask = "home/student/task";
constexpr std::string_view kTurnPage = "mybooks/user/reading/turn/page";
constexpr std::size_t kMaxStudents = 20;
constexpr int kNoSuchClass = 10040;
constexpr int kTooManyStudents = 10041;
constexpr int kNotLinked = 1, kApproved = 2, kPending = 3;

// The app sends the gender as text ("" when none was chosen); the list keeps a number.
int GenderOf(const nlohmann::ordered_json& body) {
    const std::string text = Text(body, "gender");
    // Only "1" and "2" reach std::stoi, so it can't throw; other text, such as "" or "x", is
    // stored as 0.
    return text == "1" || text == "2" ? std::stoi(text) : 0;
}

// Keeps the text before the first 'T', which drops the time from a timestamp. Without a 'T', find
// returns npos and the whole text stays.
std::string BirthdayOf(const nlohmann::ordered_json& body) {
    const std::string text = Text(body, "birthday");
    return text.substr(0, text.find('T'));
}
}  // namespace

bool Accounts::AnswerStudents(const httplib::Request& request, std::string_view path, const std::string& origin, httplib::Response& response) {
    const bool get = request.method == "GET", post = request.method == "POST";
    // Unknown routes are turned down before the body is parsed or an account is needed, so the
    // caller can try another handler.
    if (!(get && (path == kList || path == kTask)) &&
        !(post && (path == kCreate || path == kUpdate || path == kSelect || path == kClassInfo || path == kSeatApply ||
                   path == kSeatCancel || path == kTurnPage)))
        return false;
    // A GET gets an empty object, so it passes the same check as a posted body.
    const Json body = post ? Json::parse(request.body, nullptr, false) : Json::object();
    if (!body.is_object()) {
        Reply(response, 400, "the body is not a JSON object");
        return true;
    }
    const std::lock_guard lock(mutex_);
    const auto user = UserOf(request);
    Json* account = user ? MutableAccount(*user) : nullptr;
    if (!account) {
        Reply(response, 500, "not signed in to an account");
        return true;
    }
    // The helpers loop over this array and add to it; without this step an account with no
    // profiles would list null instead of [].
    if (!account->contains("students")) (*account)["students"] = Json::array();
    // The last branch is the page turn, which is acknowledged without storing anything.
    if (path == kList) StudentList(*account, response);
    else if (path == kCreate) SaveStudent(*account, body, true, response);
    else if (path == kUpdate) SaveStudent(*account, body, false, response);
    else if (path == kSelect) SelectStudent(*account, *user, body, response);
    else if (path == kClassInfo) ClassInfo(body, response);
    else if (path == kSeatApply) ApplySeat(*account, body, response);
    else if (path == kSeatCancel) CancelSeat(*account, body, response);
    else if (path == kTask) StudentTask(*account, origin, response);
    else Reply(response, 200, "ok");
    return true;
}

// Status kNotLinked and applyId 0 belong together as "no application"; CancelSeat puts both back
// and never matches an id of 0.
Accounts::Json Accounts::NewStudent(std::int64_t id, std::string name, bool selected) {
    return {{"id", id}, {"name", std::move(name)}, {"avatar", ""}, {"birthday", ""}, {"gender", 0},
            {"selected", selected}, {"classInfo", ""}, {"applyStatus", kNotLinked}, {"applyId", 0},
            {"studentNoSelect", false}, {"token", ""}, {"seatId_", 0}, {"classCode", ""}, {"teacherName", ""}};
}

// The pointer leads into accounts_, so use it only under the lock and while no accounts are added
// or removed.
Accounts::Json* Accounts::MutableAccount(std::int64_t id) {
    for (auto& account : accounts_)
        if (Number(account, "id") == id) return &account;
    return nullptr;
}

Accounts::Json* Accounts::Selected(Json& account) {
    for (auto& student : account["students"])
        if (student.value("selected", false)) return &student;
    return nullptr;
}

// Reads a JSON file from the state file's folder. The file is opened on each call, so an edit
// shows at the next request. No state file, a file that can't be opened and broken JSON all give
// nullopt.
std::optional<Accounts::Json> Accounts::StateJson(const std::filesystem::path& relative) const {
    if (!stateFile_) return std::nullopt;
    std::ifstream in(stateFile_->parent_path() / relative);
    Json value = Json::parse(in, nullptr, false);
    if (value.is_discarded()) return std::nullopt;
    return value;
}

void Accounts::StudentList(Json& account, httplib::Response& response) { Reply(response, 200, "ok", account["students"]); }

// An update changes the selected profile, whatever id the body carries; a create adds a new,
// unselected one and fills it in the same way.
void Accounts::SaveStudent(Json& account, const Json& body, bool create, httplib::Response& response) {
    Json* student = nullptr;
    if (create) {
        // With 19 profiles a twentieth is still added; with 20 the call is refused before an id is
        // used up.
        if (account["students"].size() >= kMaxStudents) {
            Reply(response, kTooManyStudents, "at most 20 profiles");
            return;
        }
        account["students"].push_back(NewStudent(nextStudent_++, "", false));
        // Taken after push_back, since growing the array may move its elements.
        student = &account["students"].back();
    } else {
        student = Selected(account);
        if (!student) {
            Reply(response, 500, "no selected profile");
            return;
        }
    }
    (*student)["name"] = Text(body, "name");
    (*student)["birthday"] = BirthdayOf(body);
    (*student)["gender"] = GenderOf(body);
    if (!create) {
        Reply(response, 200, "ok");
        return;
    }
    // The gender goes back as the text that came in, while the stored profile holds the number
    // from GenderOf.
    Reply(response, 200, "ok",
          Json{{"id", (*student)["id"]}, {"name", (*student)["name"]}, {"avatar", ""},
               {"birthday", (*student)["birthday"]}, {"gender", Text(body, "gender")}});
}

void Accounts::SelectStudent(Json& account, std::int64_t user, const Json& body, httplib::Response& response) {
    const std::int64_t id = Number(body, "id");
    Json* chosen = nullptr;
    for (auto& student : account["students"])
        if (Number(student, "id") == id) chosen = &student;
    // Refused before the flags are touched, so an unknown id leaves the earlier selection as it
    // was.
    if (!chosen) {
        Reply(response, 404, "no such profile");
        return;
    }
    // Setting the flag on all profiles, not just the chosen one, clears the old selection in the
    // same pass.
    for (auto& student : account["students"]) student["selected"] = Number(student, "id") == id;
    // A seat counts only while the application is approved; a profile that is pending again may
    // still hold an old seatId_, and gets 0 here.
    const std::int64_t seat = Number(*chosen, "applyStatus") == kApproved ? Number(*chosen, "seatId_") : 0;
    // The account now has a default child: the next login goes on without asking.
    account["studentId"] = id;
    account["seatId"] = seat;
    // The check matters because operator[] would otherwise add a history to an account that has
    // none.
    if (account.contains("history")) account["history"]["needHandle"] = false;
    Reply(response, 200, "ok",
          Json{{"jwtToken", Issue(user)}, {"jwtExpireTime", "2099-01-01 00:00:00"}, {"seatId", seat}, {"studentId", id}});
}

void Accounts::ClassInfo(const Json& body, httplib::Response& response) const {
    const auto classes = StateJson("classes.json");
    if (classes && classes->contains("classes"))
        for (const auto& found : (*classes)["classes"])
            if (Text(found, "classCode") == Text(body, "classCode")) {
                // A copy, because the classes read from the file are const and two keys are to be
                // removed.
                Json info = found;
                // A parent's lookup names the class, not who sits in it.
                info.erase("seats");
                info.erase("inSession");
                Reply(response, 200, "ok", std::move(info));
                return;
            }
    Reply(response, kNoSuchClass, "no class with this code");
}

void Accounts::ApplySeat(Json& account, const Json& body, httplib::Response& response) {
    Json* student = Selected(account);
    const auto classes = StateJson("classes.json");
    // Points into classes, which must outlive it.
    const Json* found = nullptr;
    if (classes && classes->contains("classes"))
        for (const auto& c : (*classes)["classes"])
            if (Number(c, "id") == Number(body, "classId")) found = &c;
    if (!student || !found) {
        Reply(response, !student ? 500 : kNoSuchClass, !student ? "no selected profile" : "no such class");
        return;
    }
    (*student)["applyStatus"] = kPending;
    (*student)["applyId"] = nextApply_++;
    (*student)["classCode"] = Text(*found, "classCode");
    (*student)["teacherName"] = Text(*found, "teacherName");
    Reply(response, 200, "ok");
}

// The id in the body is the application's, not the profile's. Approval keeps applyId, so an
// approved seat can be given up this way too.
void Accounts::CancelSeat(Json& account, const Json& body, httplib::Response& response) {
    for (auto& student : account["students"])
        if (Number(student, "applyId") != 0 && Number(student, "applyId") == Number(body, "id")) {
            student["applyStatus"] = kNotLinked;
            student["applyId"] = 0;
            student["seatId_"] = 0;
            student["classCode"] = "";
            student["teacherName"] = "";
            Reply(response, 200, "ok");
            return;
        }
    Reply(response, 404, "no such application");
}

// Only an approved link gives assignments: status 2 reads the class's file, while 1 or 3 gets code
// 200 with null data.
void Accounts::StudentTask(Json& account, const std::string& origin, httplib::Response& response) const {
    const Json* student = nullptr;
    for (const auto& s : account["students"])
        if (s.value("selected", false)) student = &s;
    const auto tasks = student && Number(*student, "applyStatus") == kApproved
                           ? Assignments(Text(*student, "classCode"), origin)
                           : std::nullopt;
    Reply(response, 200, "ok", tasks ? *tasks : Json(nullptr));
}

// Takes mutex_ itself and looks through all accounts, as the caller names only the profile. Just a
// pending application is approved, so a second call for the same profile gives false. The
// account's own seatId stays as it is until SelectStudent copies the new seat there.
bool Accounts::ApproveSeat(std::int64_t studentId) {
    const std::lock_guard lock(mutex_);
    for (auto& account : accounts_) {
        if (!account.contains("students")) continue;
        for (auto& student : account["students"])
            if (Number(student, "id") == studentId && Number(student, "applyStatus") == kPending) {
                student["applyStatus"] = kApproved;
                student["seatId_"] = nextSeat_++;
                return true;
            }
    }
    return false;
}

}  // namespace folimo::devserver
