/*
 * Plays the account backend in memory: it dispatches a request by method and path, finds the user
 * through the bearer token or the credentials, and replies in the JSON envelope. Accounts come
 * from the optional state file, while guests, tokens and new registrations live only until the
 * next Reset. One mutex guards all of this state. It is not recursive, so the public methods and
 * the route handlers take it, and the lookups they call, such as UserOf, Account, FindAccount and
 * Issue, expect it to be held already.
 */
#include "Accounts.h"

#include <fstream>
#include <random>

#include "AccountFields.h"
#include "Envelope.h"

namespace folimo::devserver {

namespace {
constexpr std::string_view kGuestLogin = "login/user/info/start/app";
constexpr std::string_view kPhoneLogin = "login/user/login/phone";
constexpr std::string_view kEmailLogin = "login/user/login/email";
constexpr std::string_view kCheckPhone = "login/user/checkUser/phone";
constexpr std::string_view kCheckEmail = "login/user/checkUser/email";
constexpr std::string_view kRegisterPhone = "login/user/register/phone";
constexpr std::string_view kRegisterEmail = "login/user/register/email";
constexpr std::string_view kNoAccountYet = "EMAIL_NUMBER_NOT_EXIST";
constexpr std::string_view kAccountExists = "EXIST";
constexpr std::string_view kFirstChildName = "Vorn kid";
constexpr int kAlreadyRegistered = 10013;
// Ends in a slash because the user id follows it; Answer matches it as a prefix and the other
// paths here as a whole.
constexpr std::string_view kUserInfo = "user/info/";
constexpr std::string_view kStudentHistory = "user/student/history";
constexpr std::string_view kDestroy = "user/apply/destroy";
constexpr std::string_view kUpdateUser = "user/update";
constexpr int kNoSuchAccount = 10014;
constexpr int kWrongPassword = 10003;

}  // namespace

Accounts::Accounts(std::optional<std::filesystem::path> stateFile) : stateFile_(std::move(stateFile)) { Reset(); }

void Accounts::Reset() {
    Json loaded = Json::array();
    if (stateFile_) {
        std::ifstream in(*stateFile_);
        // Parsing without exceptions turns a missing or malformed file into a discarded value,
        // which is not an object, so the server then starts with no accounts.
        const Json state = Json::parse(in, nullptr, false);
        if (state.is_object() && state.contains("accounts") && state["accounts"].is_array()) loaded = state["accounts"];
    }
    // The file is read before the lock is taken, so other requests wait only while the state is
    // swapped.
    const std::lock_guard lock(mutex_);
    accounts_ = std::move(loaded);
    guests_.clear();
    liveTokens_.clear();
    expiredTokens_.clear();
    seatTokens_.clear();
    classTime_.clear();
    codes_.clear();
    // Restarting the counters makes ids repeatable: the first guest after any reset is 8000000001
    // again. Guest and account ids both start above 4294967295, the largest unsigned 32-bit
    // number, so they need a 64-bit type.
    nextGuest_ = 8000000001;
    nextAccount_ = 4294967401;
    nextStudent_ = 1001;
    nextApply_ = 9101;
    nextSeat_ = 5001;
}

void Accounts::ExpireTokens() {
    const std::lock_guard lock(mutex_);
    // The tokens are kept rather than dropped, so that CarriesExpiredToken can tell a token that
    // was once valid from one this server never issued.
    for (const auto& [token, user] : liveTokens_) expiredTokens_.insert(token);
    liveTokens_.clear();
}

bool Accounts::CarriesExpiredToken(const httplib::Request& request) const {
    const std::string token = BearerToken(request);
    const std::lock_guard lock(mutex_);
    return !token.empty() && expiredTokens_.contains(token);
}

// Tries the exact routes first, then hands the request to the classroom, reset and student
// handlers in that order. Each of those returns true once it has answered, so a true result ends
// the chain, and the result of AnswerStudents decides whether the route is known at all.
bool Accounts::Answer(const httplib::Request& request, std::string_view path, const std::string& origin, httplib::Response& response) {
    if (request.method == "GET" && path == kGuestLogin) {
        GuestLogin(request, response);
    } else if (request.method == "POST" && path == kPhoneLogin) {
        PasswordLogin(request, "phone", response);
    } else if (request.method == "POST" && path == kEmailLogin) {
        PasswordLogin(request, "email", response);
    } else if (request.method == "GET" && (path == kCheckPhone || path == kCheckEmail)) {
        CheckUser(request, path == kCheckPhone ? "phone" : "email", response);
    } else if (request.method == "POST" && (path == kRegisterPhone || path == kRegisterEmail)) {
        RegisterUser(request, path == kRegisterPhone ? "phone" : "email", response);
    } else if (request.method == "GET" && path.starts_with(kUserInfo)) {
        // For "user/info/8000000001" the handler gets "8000000001".
        UserInfo(path.substr(kUserInfo.size()), response);
    } else if (request.method == "GET" && path == kStudentHistory) {
        StudentHistory(request, response);
    } else if (request.method == "GET" && path == kDestroy) {
        Destroy(request, response);
    } else if (request.method == "POST" && path == kUpdateUser) {
        UpdateUser(request, response);
    } else if (!AnswerClassroom(request, path, origin, response) && !AnswerReset(request, path, response)) {
        return AnswerStudents(request, path, origin, response);
    }
    return true;
}

bool Accounts::IsGuest(std::int64_t user) const {
    const std::lock_guard lock(mutex_);
    return guests_.contains(user);
}

std::optional<std::int64_t> Accounts::UserOfToken(const httplib::Request& request) const {
    const std::lock_guard lock(mutex_);
    // UserOf itself takes no lock, because handlers call it while they hold the mutex; this is the
    // entry for callers outside.
    return UserOf(request);
}

std::optional<std::int64_t> Accounts::UserOf(const httplib::Request& request) const {
    const auto it = liveTokens_.find(BearerToken(request));
    if (it == liveTokens_.end()) return std::nullopt;
    return it->second;
}

// The pointer leads into accounts_, so it holds only under the lock and until an account is added
// or erased. Null means a guest or an unknown id.
const Accounts::Json* Accounts::Account(std::int64_t id) const {
    for (const auto& account : accounts_)
        if (Number(account, "id") == id) return &account;
    return nullptr;
}

// Makes 32 hexadecimal digits and records them as live for the user. Earlier tokens of the same
// user stay live, so one user can have several sessions at once.
std::string Accounts::Issue(std::int64_t user) {
    static constexpr char kDigits[] = "0123456789abcdef";
    std::random_device random;
    std::string token;
    for (int i = 0; i < 32; ++i) token += kDigits[random() % 16];
    liveTokens_[token] = user;
    return token;
}

// Serves guests as well as accounts: with no account found, the texts are empty and status is 0
// instead of 1.
Accounts::Json Accounts::LoginData(std::int64_t user, const std::string& token) const {
    Json info;
    info["id"] = user;
    const Json* account = Account(user);
    for (const char* key : {"username", "email", "phone", "countryCode", "babyName"})
        info[key] = account ? Text(*account, key) : "";
    info["status"] = account ? 1 : 0;
    info["createTime"] = "2026-01-01 00:00:00";
    Json data;
    data["jwtToken"] = token;
    // A fixed text for the client. The server does not compare it with a clock; UserOf asks only
    // whether the token is in liveTokens_.
    data["jwtExpireTime"] = "2099-01-01 00:00:00";
    data["userInfo"] = std::move(info);
    return data;
}

void Accounts::GuestLogin(const httplib::Request& request, httplib::Response& response) {
    const std::lock_guard lock(mutex_);
    // A live token signs its own user in again (the automatic login); anything else is a new guest.
    if (const auto user = UserOf(request)) {
        // The token that came with the request is sent back, so an automatic login issues no new
        // one.
        Reply(response, 200, "ok", LoginData(*user, BearerToken(request)));
        return;
    }
    const std::int64_t guest = nextGuest_++;
    guests_.insert(guest);
    // Issue runs while the guest's id is already in guests_, so the token never belongs to an
    // unknown user.
    Reply(response, 200, "ok", LoginData(guest, Issue(guest)));
}

void Accounts::PasswordLogin(const httplib::Request& request, std::string_view field, httplib::Response& response) {
    const Json body = Json::parse(request.body, nullptr, false);
    // A body that fails to parse is a discarded value and ends here too.
    if (!body.is_object()) {
        Reply(response, 400, "the body is not a JSON object");
        return;
    }
    const std::lock_guard lock(mutex_);
    // An unknown account is refused before the password is looked at, and the two cases carry
    // different codes, 10014 and 10003.
    const Json* account = FindAccount(field, Text(body, "identify"), Text(body, "countryCode"));
    if (!account) {
        Reply(response, kNoSuchAccount, "no such account");
        return;
    }
    if (Text(*account, "password") != Text(body, "password")) {
        Reply(response, kWrongPassword, "wrong password");
        return;
    }
    const std::int64_t id = Number(*account, "id");
    Reply(response, 200, "ok", LoginData(id, Issue(id)));
}

const Accounts::Json* Accounts::FindAccount(std::string_view field, const std::string& identify,
                                            const std::string& countryCode) const {
    // Registration stores an empty text for the phone or e-mail an account lacks, so an empty
    // search would otherwise match such an account.
    if (identify.empty()) return nullptr;
    for (const auto& account : accounts_) {
        if (Text(account, std::string(field).c_str()) != identify) continue;
        // The same number under two dial codes belongs to two accounts, so a phone needs both to
        // match; an e-mail ignores the dial code.
        if (field == "phone" && Text(account, "countryCode") != countryCode) continue;
        return &account;
    }
    return nullptr;
}

void Accounts::CheckUser(const httplib::Request& request, std::string_view field, httplib::Response& response) const {
    const std::string identify = request.get_param_value("identify");
    if (identify.empty()) {
        Reply(response, 400, "no account given");
        return;
    }
    const std::lock_guard lock(mutex_);
    const bool known = FindAccount(field, identify, request.get_param_value("countryCode")) != nullptr;
    // Both outcomes are successful answers with code 200; only the text in the data tells them
    // apart.
    Reply(response, 200, "ok", std::string(known ? kAccountExists : kNoAccountYet));
}

// A new account starts with one profile, selected, which the app's first-profile form then fills.
void Accounts::RegisterUser(const httplib::Request& request, std::string_view field, httplib::Response& response) {
    const Json body = Json::parse(request.body, nullptr, false);
    const std::string identify = body.is_object() ? Text(body, "identify") : "";
    // A body that is not an object has left identify empty, so it is refused here as well.
    if (identify.empty() || Text(body, "password").empty()) {
        Reply(response, 400, "an account and a password are needed");
        return;
    }
    const std::string countryCode = field == "phone" ? Text(body, "countryCode") : "";
    const std::lock_guard lock(mutex_);
    // The check and the insertion below happen under one lock, so two simultaneous registrations
    // cannot both add the same account. A refused one uses up no id.
    if (FindAccount(field, identify, countryCode)) {
        Reply(response, kAlreadyRegistered, "the account exists");
        return;
    }
    const std::int64_t id = nextAccount_++;
    const std::int64_t child = nextStudent_++;
    Json made = {{"id", id}, {"countryCode", countryCode}, {"phone", field == "phone" ? identify : ""},
                 {"email", field == "email" ? identify : ""}, {"password", Text(body, "password")}, {"username", ""},
                 {"babyName", std::string(kFirstChildName)}, {"studentId", child}, {"seatId", 0}, {"pointNum", 0}};
    // The child id must be the same in studentId, the history and the profile list, since
    // different routes read different ones. The empty token here means StudentHistory issues no
    // child token for a new account.
    made["history"] = {{"studentNoSelect", false}, {"token", ""}, {"studentId", child}, {"seatId", 0}, {"needHandle", false}};
    made["students"] = Json::array({NewStudent(child, std::string(kFirstChildName), true)});
    // Growing the array can move the accounts, which ends the pointers that Account and
    // FindAccount gave out before.
    accounts_.push_back(std::move(made));
    // Registering also signs the user in, with the same answer as a password login.
    Reply(response, 200, "ok", LoginData(id, Issue(id)));
}

void Accounts::UserInfo(std::string_view id, httplib::Response& response) {
    std::int64_t user = 0;
    try {
        // Throws for text without a leading number and for one beyond 64 bits; both end as an
        // unknown user.
        user = std::stoll(std::string(id));
    } catch (const std::exception&) {
        Reply(response, 404, "no such user");
        return;
    }
    const std::lock_guard lock(mutex_);
    const Json* account = Account(user);
    // A guest is a known user without an account, so it gets an answer with empty or zero fields
    // instead of a 404.
    if (!account && !guests_.contains(user)) {
        Reply(response, 404, "no such user");
        return;
    }
    Json data;
    data["id"] = user;
    data["email"] = account ? Text(*account, "email") : "";
    data["status"] = account ? 1 : 0;
    data["pointNum"] = account ? Number(*account, "pointNum") : 0;
    data["studentId"] = account ? Number(*account, "studentId") : 0;
    data["seatId"] = account ? Number(*account, "seatId") : 0;
    // The default child's own fields come from its profile.
    if (account && account->contains("students"))
        for (const auto& student : (*account)["students"])
            if (student.value("selected", false)) {
                // These fields are added only when a profile is selected; a guest's answer lacks
                // them. Should several be selected, the last one wins.
                data["babyName"] = Text(student, "name");
                data["gender"] = Number(student, "gender");
                data["birthday"] = Text(student, "birthday");
                data["avatar"] = 0;
            }
    Reply(response, 200, "ok", std::move(data));
}

void Accounts::StudentHistory(const httplib::Request& request, httplib::Response& response) {
    const std::lock_guard lock(mutex_);
    const auto user = UserOf(request);
    const Json* account = user ? Account(*user) : nullptr;
    // A guest has no account and therefore no history, and gets the same refusal as a request
    // without a live token.
    if (!account || !account->contains("history")) {
        Reply(response, 500, "no child history");
        return;
    }
    // This is a copy, so the token put into it below goes out with the answer and the stored
    // history keeps its own.
    Json history = (*account)["history"];
    // A child token is issued for the same account, so the requests it signs are answered.
    if (!Text(history, "token").empty()) history["token"] = Issue(*user);
    Reply(response, 200, "ok", std::move(history));
}

void Accounts::Destroy(const httplib::Request& request, httplib::Response& response) {
    const std::lock_guard lock(mutex_);
    const auto user = UserOf(request);
    // Guests are turned away too, since they have a live token but no account to delete.
    if (!user || !Account(*user)) {
        Reply(response, 500, "not signed in to an account");
        return;
    }
    for (auto it = accounts_.begin(); it != accounts_.end(); ++it)
        if (Number(*it, "id") == *user) {
            // Erasing ends the validity of the iterator, so the loop must stop right here.
            accounts_.erase(it);
            break;
        }
    // Ends every session of the user, including child tokens from StudentHistory, which are issued
    // under the same id. They do not move to expiredTokens_, so later requests with them count as
    // unknown, not as expired.
    std::erase_if(liveTokens_, [&](const auto& entry) { return entry.second == *user; });
    Reply(response, 200, "ok");
}

// The guide language: {"id": the user's id as text, "language": 1 or 2}. The id must be the
// token's own user; a request without a known token is the nameless guest of the skip road
// (no id yet), as the check-in routes take it, and may name nobody.
void Accounts::UpdateUser(const httplib::Request& request, httplib::Response& response) {
    const Json body = Json::parse(request.body, nullptr, false);
    // A missing field becomes null and fails the integer check below, and so does a 1 sent as text
    // or as 1.0.
    const Json language = body.is_object() ? body.value("language", Json()) : Json();
    if (!language.is_number_integer() || (language != 1 && language != 2)) {
        Reply(response, 400, "expected {\"id\", \"language\": 1 or 2}");
        return;
    }
    const std::string id = Text(body, "id");
    const std::lock_guard lock(mutex_);
    const auto user = UserOf(request);
    if (!user && !id.empty()) {
        Reply(response, 401, "not signed in");
        return;
    }
    // For user 8000000001 the body must hold "8000000001" as text; an id that is missing or sent
    // as a number reads as empty and is refused here.
    if (user && id != std::to_string(*user)) {
        Reply(response, 403, "not this user");
        return;
    }
    Reply(response, 200, "ok");
}

}  // namespace folimo::devserver
