#pragma once

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <map>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <string_view>

#include <httplib.h>
#include <nlohmann/json.hpp>

namespace folimo::devserver {

// The server's accounts and sessions: guest, phone and e-mail logins, the account check
// and registration, the user information and its update, the child history and the account deletion,
// over the accounts of a state file, and the seat logins of classroom children. Tokens are issued here and can be expired by a test.
class Accounts {
public:
    // stateFile: the accounts at start and after a reset; none means no accounts.
    explicit Accounts(std::optional<std::filesystem::path> stateFile);

    // Answers a stateful API call (path after "/api/pb/"); false when the route is not one of these.
    bool Answer(const httplib::Request& request, std::string_view path, const std::string& origin, httplib::Response& response);
    // The account or guest whose live token the request carries.
    std::optional<std::int64_t> UserOfToken(const httplib::Request& request) const;
    // True for a guest this server logged in (not a registered account).
    bool IsGuest(std::int64_t user) const;
    // True when the request carries a token this server issued and later expired.
    bool CarriesExpiredToken(const httplib::Request& request) const;

    void ExpireTokens();
    void Reset();
    // The teacher approves a pending seat application of that profile; false when there is none.
    bool ApproveSeat(std::int64_t studentId);
    // Opens or ends the class time of the class with that code; false when there is none.
    bool SetClassTime(const std::string& classCode, bool open);
    // Adds to the account's points (check-in rewards); false for a guest or no such account.
    bool AddPoints(std::int64_t user, std::int64_t points);
    // The verification code last sent to that phone number or e-mail address while it holds:
    // the stand-in for the text message or e-mail (AccountsReset.cpp).
    std::optional<std::string> LastCode(const std::string& identify) const;

private:
    using Json = nlohmann::ordered_json;

    void GuestLogin(const httplib::Request& request, httplib::Response& response);
    void PasswordLogin(const httplib::Request& request, std::string_view field, httplib::Response& response);
    void CheckUser(const httplib::Request& request, std::string_view field, httplib::Response& response) const;
    void RegisterUser(const httplib::Request& request, std::string_view field, httplib::Response& response);
    // The account with that phone number and dial code, or that e-mail address.
    const Json* FindAccount(std::string_view field, const std::string& identify, const std::string& countryCode) const;
    void UserInfo(std::string_view id, httplib::Response& response);
    void StudentHistory(const httplib::Request& request, httplib::Response& response);
    void Destroy(const httplib::Request& request, httplib::Response& response);
    void UpdateUser(const httplib::Request& request, httplib::Response& response);

    // Verification codes and password resets (AccountsReset.cpp).
    bool AnswerReset(const httplib::Request& request, std::string_view path, httplib::Response& response);
    void SendCode(const httplib::Request& request, std::string_view field, const std::string& identify,
                  httplib::Response& response);
    void ResetPassword(const httplib::Request& request, std::string_view field, httplib::Response& response);
    Json* AccountBy(std::string_view field, const std::string& identify, const std::string& countryCode);

    // The child profiles of the signed-in account (AccountsStudents.cpp).
    bool AnswerStudents(const httplib::Request& request, std::string_view path, const std::string& origin, httplib::Response& response);
    void StudentList(Json& account, httplib::Response& response);
    void SaveStudent(Json& account, const Json& body, bool create, httplib::Response& response);
    void SelectStudent(Json& account, std::int64_t user, const Json& body, httplib::Response& response);
    void ClassInfo(const Json& body, httplib::Response& response) const;
    void ApplySeat(Json& account, const Json& body, httplib::Response& response);
    void CancelSeat(Json& account, const Json& body, httplib::Response& response);
    void StudentTask(Json& account, const std::string& origin, httplib::Response& response) const;
    Json* Selected(Json& account);
    static Json NewStudent(std::int64_t id, std::string name, bool selected);
    std::optional<Json> StateJson(const std::filesystem::path& relative) const;
    Json* MutableAccount(std::int64_t id);

    // The classroom: the class found by its code, the seat login of a child, and the class
    // time and assignments of a seated child (AccountsClassroom.cpp).
    bool AnswerClassroom(const httplib::Request& request, std::string_view path, const std::string& origin, httplib::Response& response);
    void ClassSeats(const Json& body, httplib::Response& response) const;
    void SelectSeat(const Json& body, httplib::Response& response);
    void ClassTime(const std::string& classCode, httplib::Response& response) const;
    void SeatTask(const std::string& classCode, const std::string& origin, httplib::Response& response) const;
    // The assignments file of a class, its addresses on this server.
    std::optional<Json> Assignments(const std::string& classCode, const std::string& origin) const;
    // The class of classes.json with that code.
    std::optional<Json> ClassByCode(const std::string& classCode) const;
    bool InSession(const Json& found) const;
    // The class code of the seat a live child token belongs to; none for any other token.
    std::optional<std::string> SeatClassOf(const httplib::Request& request) const;

    // The account or guest a live token belongs to.
    std::optional<std::int64_t> UserOf(const httplib::Request& request) const;
    const Json* Account(std::int64_t id) const;
    std::string Issue(std::int64_t user);
    Json LoginData(std::int64_t user, const std::string& token) const;

    std::optional<std::filesystem::path> stateFile_;
    mutable std::mutex mutex_;
    Json accounts_ = Json::array();
    std::set<std::int64_t> guests_;
    std::map<std::string, std::int64_t> liveTokens_;
    std::set<std::string> expiredTokens_;
    std::map<std::string, std::string> seatTokens_;  // a child's token: its class code
    std::map<std::string, bool> classTime_;          // by class code, over the file's "inSession"
    std::int64_t nextGuest_ = 8000000001;
    std::int64_t nextAccount_ = 4294967401;
    std::int64_t nextStudent_ = 1001;
    std::int64_t nextApply_ = 9101;
    std::int64_t nextSeat_ = 5001;
    struct SentCode {
        std::string code;
        std::string token;
        std::string countryCode;
        std::chrono::steady_clock::time_point expires;
    };
    std::map<std::string, SentCode> codes_;  // by phone number or e-mail address
};

}  // namespace folimo::devserver
