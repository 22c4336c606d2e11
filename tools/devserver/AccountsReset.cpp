/*
 * Resets a forgotten password by phone or email in two steps. SendCode makes a code and a token
 * for a known account and keeps them in codes_ under the phone number or address; ResetPassword
 * then needs both back, before they expire, to store the new password. The code is not in the
 * reply, so LastCode is how the server's own code reads it. codes_ and accounts_ are shared under
 * mutex_, which each of these three methods takes itself.
 */
#include <random>

#include "Accounts.h"
#include "AccountFields.h"

namespace folimo::devserver {

namespace {
constexpr std::string_view kPhoneCode = "login/user/phone/verifyCode";
constexpr std::string_view kEmailCode = "login/user/email/verifyCode/";
constexpr std::string_view kPhoneReset = "login/user/phone/resetPassword";
constexpr std::string_view kEmailReset = "login/user/email/resetPassword";
constexpr int kNoSuchAccount = 10014;
constexpr int kResetRefused = 10011;
constexpr auto kCodeLife = std::chrono::minutes(10);

std::string RandomDigits(std::random_device& random, int count, std::string_view digits) {
    std::string out;
    for (int i = 0; i < count; ++i) out += digits[random() % digits.size()];
    return out;
}
}  // namespace

bool Accounts::AnswerReset(const httplib::Request& request, std::string_view path, httplib::Response& response) {
    if (request.method == "GET" && path == kPhoneCode) {
        SendCode(request, "phone", request.get_param_value("identify"), response);
    } else if (request.method == "GET" && path.starts_with(kEmailCode)) {
        SendCode(request, "email", std::string(path.substr(kEmailCode.size())), response);
    } else if (request.method == "POST" && path == kPhoneReset) {
        ResetPassword(request, "phone", response);
    } else if (request.method == "POST" && path == kEmailReset) {
        ResetPassword(request, "email", response);
    } else {
        return false;
    }
    return true;
}

// The field name is both the JSON key to compare and the kind of login: a phone number must match
// its country code too, while an email ignores it. The pointer leads into accounts_, so it is good
// only under the lock and until that container changes.
Accounts::Json* Accounts::AccountBy(std::string_view field, const std::string& identify, const std::string& countryCode) {
    if (identify.empty()) return nullptr;
    for (auto& account : accounts_) {
        // The copy into std::string gives the key a closing null, which a string_view does not
        // promise.
        if (Text(account, std::string(field).c_str()) != identify) continue;
        if (field == "phone" && Text(account, "countryCode") != countryCode) continue;
        return &account;
    }
    return nullptr;
}

void Accounts::SendCode(const httplib::Request& request, std::string_view field, const std::string& identify,
                        httplib::Response& response) {
    const std::string countryCode = field == "phone" ? request.get_param_value("countryCode") : "";
    const std::lock_guard lock(mutex_);
    const Json* account = AccountBy(field, identify, countryCode);
    if (!account) {
        Reply(response, kNoSuchAccount, "no such account");
        return;
    }
    std::random_device random;
    // A new code replaces the one sent before.
    SentCode& sent = codes_[identify];
    // codes_ is keyed by the number or address alone, so the country code is stored beside the
    // code and compared again at the reset. The steady clock keeps the ten minutes true even if
    // the system time is changed.
    sent = {RandomDigits(random, 6, "0123456789"), RandomDigits(random, 32, "0123456789abcdef"), countryCode,
            std::chrono::steady_clock::now() + kCodeLife};
    // Only the token goes back to the caller, who has to send it along with the code.
    Json data;
    data["verifyToken"] = sent.token;
    data["userId"] = Number(*account, "id");
    Reply(response, 200, "ok", std::move(data));
}

void Accounts::ResetPassword(const httplib::Request& request, std::string_view field, httplib::Response& response) {
    const Json body = Json::parse(request.body, nullptr, false);
    if (!body.is_object()) {
        Reply(response, 400, "the body is not a JSON object");
        return;
    }
    const std::string identify = Text(body, "identify");
    const std::string countryCode = field == "phone" ? Text(body, "countryCode") : "";
    const std::lock_guard lock(mutex_);
    const auto it = codes_.find(identify);
    Json* account = AccountBy(field, identify, countryCode);
    // The order matters: the tests for a found entry and account come first, so the later ones
    // never read through an end iterator.
    const bool holds = it != codes_.end() && account && it->second.countryCode == countryCode &&
                       std::chrono::steady_clock::now() < it->second.expires &&
                       it->second.code == Text(body, "verifyCode") && it->second.token == Text(body, "verifyToken");
    const std::string password = Text(body, "password");
    // Each failure gets the same answer, an empty password included, and leaves the stored code in
    // place for another try until it expires.
    if (!holds || password.empty()) {
        Reply(response, kResetRefused, "the code is wrong or has expired");
        return;
    }
    (*account)["password"] = password;
    // A code works once; a second reset with it finds no entry and is refused.
    codes_.erase(it);
    Reply(response, 200, "ok");
}

// Uses the same limit as ResetPassword: at the very moment of expiry the code is already gone.
std::optional<std::string> Accounts::LastCode(const std::string& identify) const {
    const std::lock_guard lock(mutex_);
    const auto it = codes_.find(identify);
    if (it == codes_.end() || std::chrono::steady_clock::now() >= it->second.expires) return std::nullopt;
    return it->second.code;
}

}  // namespace folimo::devserver
