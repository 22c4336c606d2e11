/*
 * Carries a sign-up from the account check through the registration to the follow-up, and serves
 * the dial-code table. CreatByPhone and CreatByEmail store the inputs and CreatType and ask the
 * server; CheckCall then either goes on to Register or ends the attempt, and RegisterCall stores
 * the new account and opens the account data page. The replies take the inputs from the members,
 * not from the request, and the password waits there between the two requests. CreatFollowup runs
 * apart from that chain and finishes by sending PostLoginOver.
 */
#include "accounts/login/CreatAccountLogic.h"

#include <charconv>
#include <string>

#include "accounts/classroom/StudentLoginLogic.h"
#include "accounts/profile/StudentLogic.h"
#include "accounts/profile/ui/AccountData.h"
#include "framework/core/LogicMgr.h"
#include "framework/event/BrenvikEventManager.h"
#include "framework/event/BrenvikEventName.h"
#include "framework/log/PicBookDebug.h"
#include "framework/records/CreatUserInfoNew.h"
#include "framework/records/UserAccountData.h"
#include "framework/tools/CommonSystemTool.h"
#include "framework/tools/WipeSecret.h"
#include "framework/ui/ClassExtent.h"
#include "framework/ui/UILayoutConstants.h"
#include "framework/ui/UIManager.h"
#include "framework/ui/toast/CommonToastTool.h"
#include "framework/ui/toast/ToastConstants.h"
#include "home/liuzi/LiwuHeLiuZi.h"
#include "home/main/MainUI.h"
#include "net/api/URLConstants.h"
#include "net/entities/CreatPhoneAccountResData.h"
#include "net/entities/UserRightData.h"
#include "net/login/LoginAccountLogic.h"
#include "net/request/BaseServerResponse.h"
#include "net/request/NetWorkMgr.h"
#include "net/session/UserMgr.h"
#include "platform/json/Json.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/resources/Resources.h"
#include "reading/controller/BrenvikBook.h"
#include "shell/analytics/AmplitudeEventName.h"
#include "shell/analytics/AmplitudeUtil.h"

namespace folimo {

namespace {
// CheckCall compares the answer's data with this whole string; it is the one answer that lets a
// registration start.
constexpr std::string_view kNoSuchAccount = "EMAIL_NUMBER_NOT_EXIST";
constexpr std::string_view kByPhone = "by phone";
constexpr std::string_view kByEmail = "by email";
constexpr std::string_view kFromAtlasShare = "Pokedex - Share Success";

// Closed by the follow-up when the new account lands on the home screen.
constexpr std::string_view kClosedOverHome[] = {UILayoutConstants::SettlementName, UILayoutConstants::HeartAwardName,
                                                UILayoutConstants::SettingsPanelUIName,
                                                UILayoutConstants::SetPasswordNewUIName,
                                                UILayoutConstants::CreatAccountNewName};

// Without a UI manager a page counts as closed.
bool IsOpen(std::string_view name) {
    UIManager* manager = UIManager::Instance();
    return manager && manager->CheckOpen(name);
}

// An empty text and one that cannot be parsed both give nullopt, so callers can handle them with
// one test.
std::optional<BaseServerResponse> Envelope(const std::string& text) {
    if (text.empty()) return std::nullopt;
    return json::ParseAs<BaseServerResponse>(text);
}

template <class T>
T* Logic() {
    return LogicMgr::Instance().GetLogicObjectByType<T>();
}

void SignUpFailed() {
    CommonToastTool::ShowCommToastByKey(std::string(ToastConstants::CreatError));
    BrenvikEventManager::Instance().SendEventMessage(BrenvikEventName::CreatAccountFailed);
}

// from_chars leaves the value alone when it finds no number or one out of range, so an empty id
// gives 0, while "123" gives 123.
std::int64_t SessionUserId() {
    const std::string id = UserMgr::Instance().UserID();
    std::int64_t value = 0;
    std::from_chars(id.data(), id.data() + id.size(), value);
    return value;
}
}  // namespace

std::vector<PhoneCodeItemInfo>& CreatAccountLogic::CodeList() {
    // Read once: a missing resource would otherwise be looked for, and logged, on every read.
    if (codeListRead_) return codeList_;
    codeListRead_ = true;
    // The reason for the log line below: "missing" stands when there is no resource, "no rows"
    // when the table reads well but is empty, and otherwise the JSON reader can put in its own
    // text.
    std::string why = "missing";
    if (const auto text = Resources::LoadText(PhoneCodeItemInfoList::Resource)) {
        why = "no rows";
        PhoneCodeItemInfoList table;
        if (const auto doc = json::ParseJson(*text, &why); doc && json::ReadValue(*doc, table, why))
            codeList_ = std::move(table.data);
    }
    if (codeList_.empty())
        PicBookDebug::LogError("dial codes: cannot read \"" + std::string(PhoneCodeItemInfoList::Resource) + "\": " + why);
    return codeList_;
}

// The member pointer picks the column to search, so both lookups share one loop and one fallback.
// The result points into codeList_ itself, not to a copy.
PhoneCodeItemInfo* CreatAccountLogic::FirstRowWhere(const std::string PhoneCodeItemInfo::*field, std::string_view value) {
    auto& rows = CodeList();
    for (auto& row : rows)
        if (row.*field == value) return &row;
    return rows.empty() ? nullptr : &rows.front();
}

PhoneCodeItemInfo* CreatAccountLogic::GetCodeInfoByCountryCode() {
    const BrenvikBook* book = BrenvikBook::Instance();
    // Without a book instance there is no device country to read, so "US" is looked up instead.
    return FirstRowWhere(&PhoneCodeItemInfo::code, book ? book->countryCodeString : "US");
}

PhoneCodeItemInfo* CreatAccountLogic::GetCodeInfobyCodeNumber(std::string_view codeNum) {
    return FirstRowWhere(&PhoneCodeItemInfo::dial_code, codeNum);
}

// Rows are matched by country code and not by address, so a copy of a row finds its position too.
// The dial code would not do, since countries can share one, as the United States and Canada share
// +1.
int CreatAccountLogic::GetCodeInfoIndex(const PhoneCodeItemInfo* codeItemInfo) {
    if (!codeItemInfo) return 0;
    const auto& rows = CodeList();
    for (std::size_t i = 0; i < rows.size(); ++i)
        if (rows[i].code == codeItemInfo->code) return static_cast<int>(i);
    return 0;
}

void CreatAccountLogic::CreatByPhone(std::string phone, std::string pass, std::string code) {
    InputPhone = std::move(phone);
    passWord = std::move(pass);
    codePhone = std::move(code);
    CreatType = ByPhone;
    // Both values are encoded because they go into a query string, where a bare "+" as in "+1" is
    // commonly read as a space.
    const std::string path = std::string(URLConstants::CheckPhone) + "?identify=" + CommonSystemTool::UrlEncode(InputPhone) +
                             "&countryCode=" + CommonSystemTool::UrlEncode(codePhone);
    const auto checkCall = [this](const std::string& text) { CheckCall(text); };
    NetWorkMgr::Instance().SendDataByGet(path, checkCall, "", "").Forget();
}

void CreatAccountLogic::CreatByEmail(std::string email, std::string pass) {
    InputEmail = std::move(email);
    passWord = std::move(pass);
    CreatType = ByEmail;
    const std::string path = std::string(URLConstants::CheckEmail) + "?identify=" + CommonSystemTool::UrlEncode(InputEmail);
    const auto checkCall = [this](const std::string& text) { CheckCall(text); };
    NetWorkMgr::Instance().SendDataByGet(path, checkCall, "", "").Forget();
}

// Registration needs code 200 and data that is exactly the expected string. The type is tested
// before get, which would throw on data of another type.
void CreatAccountLogic::CheckCall(const std::string& text) {
    const auto envelope = Envelope(text);
    if (envelope && envelope->code == 200 && envelope->data.is_string() &&
        envelope->data.get<std::string>() == kNoSuchAccount) {
        // Returns before the wipe below, because Register still has to put the password into its
        // request.
        Register();
        return;
    }
    // No registration follows from here on, so one wipe ahead of the branches covers all of them.
    WipeSecret(passWord);
    if (text.empty()) return;
    if (!envelope || envelope->code != 200) {
        CommonToastTool::ShowCommToastByKey(std::string(ToastConstants::PhoneError));
        return;
    }
    // A success that says nothing about the account cannot tell which way to go.
    if (envelope->data.is_null()) {
        PicBookDebug::LogError("sign-up: the account check answered without data");
        SignUpFailed();
        return;
    }
    // Code 200 with any other data is taken to mean that the account exists. The inputs travel to
    // the notice as a user record, built to match CreatType.
    CreatUserInfoNew known = CreatType == ByPhone ? CreatUserInfoNew::ForPhone(InputPhone, codePhone)
                                                  : CreatUserInfoNew::ForEmail(InputEmail);
    ClassExtent::openUI(this, UILayoutConstants::ExistsAccountTipPath, UILayoutConstants::ExistsAccountTipName,
                        MakeBox(std::move(known)));
}

// Both kinds send the phone number or the email under "identify"; only the phone body has a
// "countryCode".
void CreatAccountLogic::Register() {
    json::Json body = json::Json::object();
    std::string_view path = URLConstants::RegisterEmail;
    if (CreatType == ByPhone) {
        path = URLConstants::RegisterPhone;
        body["identify"] = InputPhone;
        body["countryCode"] = codePhone;
    } else {
        body["identify"] = InputEmail;
    }
    body["password"] = passWord;
    const auto registerCall = [this](const std::string& text) { RegisterCall(text); };
    NetWorkMgr::Instance().SendDataByPost(json::DumpCompact(body), std::string(path), registerCall, "", "").Forget();
}

void CreatAccountLogic::RegisterCall(const std::string& text) {
    // The request has been answered, so the password goes first, before any of the returns below.
    WipeSecret(passWord);
    const auto envelope = Envelope(text);
    if (!envelope || envelope->code != 200) {
        PicBookDebug::LogWarning("sign-up: the registration was refused");
        SignUpFailed();
        return;
    }
    CreatPhoneAccountResData data;
    // Without the account record there is no account to sign in to.
    if (!FromJson(envelope->data, data) || !data.userInfo) {
        PicBookDebug::LogError("sign-up: the registration answered without the account record");
        SignUpFailed();
        return;
    }
    // Stored before the page opens, so the session already holds the new account by then.
    StoreNewAccount(data);
    ClassExtent::openUI(this, UILayoutConstants::AccountDataUIPath, UILayoutConstants::AccountDataName,
                        std::make_shared<AccountData>(AccountData::EnterType::Register));
}

void CreatAccountLogic::StoreNewAccount(const CreatPhoneAccountResData& data) {
    if (auto* students = Logic<StudentLogic>()) students->SetUserBabyToNormal();
    const CreatUserInfoNew& info = *data.userInfo;
    const std::string email = info.email.value_or("");
    // The email identifies the account when there is one; a missing or empty email falls back to
    // the phone number. A missing token is stored as "".
    const UserAccountData account{email.empty() ? info.phone.value_or("") : email, std::to_string(info.id),
                                  data.jwtToken.value_or("")};
    auto& user = UserMgr::Instance();
    user.SetAccountData(account, &info);
    user.SetUserInfoNew(info);
    // Comes after both setters, so that preferences they may have changed are written too.
    PlayerPrefs::Save();
    if (auto* classroom = Logic<StudentLoginLogic>()) classroom->StudentAccountLogOut();
}

Task<> CreatAccountLogic::CreatFollowup() {
    if (auto* students = Logic<StudentLogic>()) {
        // The student list is awaited but the assignments are not: the login flow starts after the
        // list request has finished, perhaps while the assignments are still on their way.
        co_await students->GetStudentList(true);
        students->GetStudentAssignment(true).Forget();
    }
    if (auto* login = Logic<LoginAccountLogic>()) login->StartLoginFlow();

    AmplitudeUtil* analytics = AmplitudeUtil::Instance();
    // Read before the pages are closed below, since the settlement page is one of them. The value
    // also goes into the reward request later on.
    const bool fromReading = IsOpen(UILayoutConstants::SettlementName);
    if (analytics) {
        json::Json props = json::Json::object();
        props[std::string(AmplitudeEventName::Source)] = RegisterSource;
        props[std::string(AmplitudeEventName::Method)] = std::string(CreatType == ByPhone ? kByPhone : kByEmail);
        analytics->CustomAmplitudeEvent(AmplitudeEventName::CreateAccountSuccessfully, std::move(props));
        // The settlement page wins when both pages are open, so one sign-up reports at most one of
        // these two sources.
        if (fromReading)
            analytics->RegisterSuccess(AmplitudeEventName::RegisterSource1);
        else if (IsOpen(UILayoutConstants::AtlasUIName))
            analytics->RegisterSuccess(kFromAtlasShare);
    }

    // No reward record (a refused or failed request) leaves the session as it was.
    if (auto rights = co_await NetWorkMgr::Instance().UserRight<UserRightData>(SessionUserId(), fromReading))
        UserMgr::Instance().newRegisterRights = std::move(rights);
    UserMgr::Instance().GetUserData();

    // Decides between two endings: with no home page open only the analytics event is sent,
    // otherwise the pages over it are closed and the gift is tried.
    const bool homeOpen = IsOpen(UILayoutConstants::MainUIName);
    if (!homeOpen && analytics) analytics->EnterHome(AmplitudeEventName::ByLogin);
    if (homeOpen) {
        // The pages are closed before the gift is tried, so they do not cover it.
        for (std::string_view name : kClosedOverHome) ClassExtent::closeUI(this, name, false);
        if (MainUI* home = MainUI::Instance())
            if (LiwuHeLiuZi* gift = home->mLiwuHeLiuZi.get()) gift->TryOpenLiwu();
    }
    // Sent last and on both paths, so listeners find the session updated and the pages above
    // already asked to close.
    BrenvikEventManager::Instance().SendEventMessage(BrenvikEventName::PostLoginOver);
}

}  // namespace folimo
