/*
 * Sends the phone-number form in two stages. SendPhoneNumberToZoho asks the REST server to verify
 * the number, and only a code 200 answer lets OnPhoneVerified send the survey record and the lead
 * record, neither waiting for the other. The survey answer alone decides what the person sees
 * next, in OnSurveyAnswer; the lead answer is just logged. When a request gets no answer, its
 * callback does not run and the chain stops there.
 */
#include "accounts/input/PhoneCodeCountry.h"
#include "framework/log/PicBookDebug.h"
#include "framework/storage/LocalDataMgr.h"
#include "framework/tools/CommonSystemTool.h"
#include "framework/ui/ClassExtent.h"
#include "framework/ui/UILayoutConstants.h"
#include "framework/ui/toast/CommonToastTool.h"
#include "framework/ui/toast/ToastConstants.h"
#include "home/main/MainUI.h"
#include "net/api/URLConstants.h"
#include "net/request/NetWorkMgr.h"
#include "net/session/UserMgr.h"
#include "platform/resources/Resources.h"
#include "platform/runtime/Runtime.h"

namespace folimo {

namespace {
// Accepts the code as the number 200 or the text "200"; text that doesn't parse or is no object
// counts as a failure.
bool IsCode200(const std::string& text) {
    const auto answer = json::ParseJson(text);
    return answer && answer->is_object() && json::TextOf(*answer, "code") == "200";
}

// The country of a dial code, from the shipped list; "" for a code it lacks.
std::string CountryName(const std::string& countryCode) {
    // The list is loaded and parsed anew on each call. A missing or unreadable list gives "" just
    // like an unknown code, so the survey is still sent, with an empty country.
    const auto text = Resources::LoadText(PhoneCodeCountryList::Resource);
    const auto list = text ? json::ParseAs<PhoneCodeCountryList>(*text) : std::nullopt;
    if (!list) {
        PicBookDebug::LogError("the country list does not load: the survey names no country");
        return "";
    }
    // The first entry with the code wins when several share it, and the name is taken from its
    // city field.
    for (const auto& entry : list->data)
        if (entry.code == countryCode) return entry.city;
    return "";
}
}  // namespace

void NetWorkMgr::SendPhoneNumberToZoho(const std::string& phone, const std::string& countryCode) {
    // Both values are encoded, since a '+' or '&' left as it is would change how the query is
    // read.
    const std::string path = std::string(URLConstants::PhoneVerify) + "?identify=" + CommonSystemTool::UrlEncode(phone) +
                             "&countryCode=" + CommonSystemTool::UrlEncode(countryCode);
    // Phone and code are captured by value: the parameters are references and may be gone when the
    // answer arrives.
    const Callback verified = [phone, countryCode](const std::string& text) { OnPhoneVerified(text, phone, countryCode); };
    SendDataByGet(path, verified, UserMgr::Instance().Token(), "").Forget();
}

void NetWorkMgr::OnPhoneVerified(const std::string& text, const std::string& phone, const std::string& countryCode) {
    if (!IsCode200(text)) {
        CommonToastTool::ShowCommToastByKey(std::string(ToastConstants::PhoneError));
        return;
    }
    const UserMgr& user = UserMgr::Instance();
    const Settings& settings = Runtime::Require().settings();
    json::Json form = json::Json::object();
    form["phone"] = phone;
    form["email"] = user.Account();
    form["country"] = CountryName(countryCode);
    json::Json ext = json::Json::object();
    ext["UID"] = settings.GetInt("survey_form_uid");
    json::Json survey = json::Json::object();
    survey["user_id"] = user.UserID();
    survey["channel"] = settings.GetString("survey_channel");
    // The form and ext go in as JSON text inside string fields, not as nested objects, so the
    // receiver has to parse them a second time.
    survey["json"] = json::DumpCompact(form);
    survey["ext"] = json::DumpCompact(ext);
    survey["survey_type"] = 1;
    // The survey host is another party's: it never gets the session token.
    Instance()
        .SendDataByPost(json::DumpCompact(survey), std::string(URLConstants::ZoHoPhone), OnSurveyAnswer, "",
                        URLConstants::SERVER_URL())
        .Forget();

    // The second record goes to the REST host with the session token, whatever becomes of the
    // survey.
    json::Json lead = json::Json::object();
    lead["phone"] = phone;
    const Callback logged = [](const std::string& answer) {
        PicBookDebug::Log("retained lead answered, ", answer.size(), " bytes");
    };
    Instance().SendDataByPost(json::DumpCompact(lead), std::string(URLConstants::Retainedcapital), logged, user.Token(), "")
        .Forget();
}

void NetWorkMgr::OnSurveyAnswer(const std::string& text) {
    NetWorkMgr& self = Instance();
    // On a failure the toast shows and the method ends: the form stays open and nothing is saved.
    if (!IsCode200(text)) {
        CommonToastTool::ShowCommToastByKey(std::string(ToastConstants::LiuziFail));
        return;
    }
    ClassExtent::openUI(&self, UILayoutConstants::LiuziSuccessPath, UILayoutConstants::LiuziSuccessName);
    // The submission is stored under the user name of the session at the time of the answer.
    LocalDataMgr::Instance().LiuziDataSave(UserMgr::Instance().GetUserName());
    // The answer can arrive when the home screen is not open, so its panel may be null; the form
    // is closed below in both cases.
    if (auto* home = ClassExtent::getPanel<MainUI>(&self, UILayoutConstants::MainUIName))
        home->CloseLiuzi();
    else
        PicBookDebug::Log("no home screen open: its gift entry stays as it is");
    ClassExtent::closeUI(&self, UILayoutConstants::LiuZiUIName, false);
}

}  // namespace folimo
